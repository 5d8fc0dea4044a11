#pragma once

#include <QString>

namespace shell {

// The words of the splash window and the About box: the program's identity, its version line
// and its legal notice, written once for both.
namespace AboutTexts {

QString aboutCaption();   // "About " + the application title
QString splashVersion();  // "Version 1.2.1 "
QString aboutVersion();   // "Version 1.2.1 NW"
QString platform();       // the system the program is built for
QString description();    // the About box's description
QString legalNotice();    // the version information's notice (splash, © button)

}  // namespace AboutTexts

}  // namespace shell
