#pragma once

#include "shell/Messages.h"

#include <QString>
#include <QVariantMap>

namespace endocrine {

// What an endocrine preview came to. Every status but Stored leaves the stored row and
// CurrentReportCode as they were; `message` is then what to show (with `icon`), and
// `focusControl` the objectName of the control to put the focus on.
struct EndocrineOutcome {
    enum class Status {
        Stored,
        Refused,         // input the preview does not go on with
        Cancelled,       // a warning was answered with Cancel; nothing more to say
        Barred,          // the test is not for this species
        DatabaseFailed,  // the row could not be stored or read back
    };

    Status status = Status::Refused;
    QString message;
    shell::MsgIcon icon = shell::MsgIcon::Critical;
    QString focusControl;
    QString code;        // CurrentReportCode, when stored
    QVariantMap record;  // the row as read back in the same transaction, when stored

    bool stored() const { return status == Status::Stored; }
};

}  // namespace endocrine
