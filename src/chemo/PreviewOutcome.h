#pragma once

#include <QString>
#include <QVariantMap>

namespace chemo {

// What a chemotherapy preview came to. A refusal or failure carries the message to show (with
// the critical icon) and, for a refused input, the objectName of the control to put the focus on.
struct PreviewOutcome {
    enum class Status { Stored, Refused, DatabaseFailed };

    Status status = Status::Refused;
    QString message;
    QString focusControl;
    QString code;          // CurrentReportCode, when stored
    QVariantMap record;    // the row as this preview wrote it, read back in its own transaction
    qint64 historyId = 0;  // the preview history's entry, when stored

    bool stored() const { return status == Status::Stored; }
};

}  // namespace chemo
