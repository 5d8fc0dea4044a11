#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace shell {

// What a support call needs to know about this installation, as label and value pairs: the
// program and Qt versions, the operating system, where the database is and which driver reads
// it, and where the settings are kept. Shown by the About box's System Info window.
namespace SystemInformation {
QList<QPair<QString, QString>> items();
// The same as plain text, one "label: value" line each, for copying into an e-mail.
QString asText();
}  // namespace SystemInformation

}  // namespace shell
