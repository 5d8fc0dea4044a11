#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

namespace chemo {

// What a chemotherapy preview came to. A refusal or failure carries the message to show (with
// the critical icon) and, for a refused input, the objectName of the control to put the focus on.
struct PreviewOutcome {
    // Cancelled: the user answered a warning with Cancel; nothing was stored and the message is
    // that warning's.
    enum class Status { Stored, Refused, Cancelled, DatabaseFailed };

    Status status = Status::Refused;
    QString message;
    QString focusControl;
    QString code;          // CurrentReportCode, when stored
    QVariantMap record;    // the row as this preview wrote it, read back in its own transaction
    qint64 historyId = 0;  // the preview history's entry, when stored
    QStringList warnings;  // the warnings the user went on past, in the order asked

    bool stored() const { return status == Status::Stored; }
};

}  // namespace chemo
