#include "app/AboutTexts.h"

#include "shell/AppState.h"

namespace shell::AboutTexts {

namespace {
QString versionNumbers()
{
    return QStringLiteral("%1.%2.%3")
        .arg(AppInfo::versionMajor)
        .arg(AppInfo::versionMinor)
        .arg(AppInfo::versionRevision);
}
}  // namespace

QString aboutCaption()
{
    return QStringLiteral("About ") + AppInfo::title();
}

QString splashVersion()
{
    return QStringLiteral("Version ") + versionNumbers() + QLatin1Char(' ');
}

QString aboutVersion()
{
    return QStringLiteral("Version ") + versionNumbers() + QLatin1Char(' ') + AppState::instance().editionCode;
}

QString platform()
{
    // The label names the system the program runs on; this build runs on Linux.
    return QStringLiteral("For Linux");
}

QString description()
{
    // The credit sentence ends with the word that begins the next one.
    return QStringLiteral("Vorlan is written and looked after by its own small team of developers for small-animal "
                          "practices. The") +
           QStringLiteral(" purpose of Vorlan is to provide full automation and encourage the use") +
           QStringLiteral(" of the often off-putting protocols of veterinary medicine.") +
           QStringLiteral(" It aims to promote better use of our professional and computer time.");
}

QString legalNotice()
{
    return QStringLiteral("Copyright \u00a9 2026 the Vorlan developers. All rights reserved. The protocols, doses and "
                          "calculations are a guide for the clinician, who remains responsible for every dose given.");
}

}  // namespace shell::AboutTexts
