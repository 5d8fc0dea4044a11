#pragma once

#include "shell/Version.h"

#include <QString>
#include <cstdint>

namespace shell {

// Application identity, fixed at build time. The version is the build's project version
// (shell/Version.h is generated from it), written nowhere else.
struct AppInfo {
    static QString title() { return QStringLiteral("Tessaly! NW"); }
    static constexpr int versionMajor = VORLAN_VERSION_MAJOR;
    static constexpr int versionMinor = VORLAN_VERSION_MINOR;
    static constexpr int versionRevision = VORLAN_VERSION_PATCH;
    static QString versionText() { return QStringLiteral(VORLAN_VERSION); }  // "1.2.1"
    static QString messageTitle() { return QStringLiteral("Message from Vorlan"); }
};

// The program-wide state: one instance for the whole run, reached through AppState::instance().
// Only the settings persist between runs; this state is formed anew at every start.
struct AppState {
    QString appFolder;       // installation files, trailing '/'
    QString databaseFolder;  // folder of the shared database, trailing separator
    QString databasePath;    // full path of Vorlan.mdb
    QString helpFilePath;    // AppFolder + "Vorlan.qhc", the help collection
    int16_t printReminder = 0;
    QString disclaimerSetting;
    QString editionCode;
    QString newLineIndent;  // CR LF + ten spaces
    QString printBanner;
    QString currentReportCode;

    static AppState &instance();
};

}  // namespace shell
