#pragma once

#include <QString>
#include <cstdint>

namespace shell {

// Application identity, fixed at build time.
struct AppInfo {
    static QString title() { return QStringLiteral("Tessaly! NW"); }
    static constexpr int versionMajor = 1;
    static constexpr int versionMinor = 2;
    static constexpr int versionRevision = 1;
    static QString messageTitle() { return QStringLiteral("Message from Vorlan"); }
};

// The program-wide state: one instance for the whole run, reached through AppState::instance().
// Only the settings persist between runs; this state is formed anew at every start.
struct AppState {
    QString appFolder;       // installation files, trailing '/'
    QString databaseFolder;  // folder of the shared database, trailing separator
    QString databasePath;    // full path of Vorlan.mdb
    QString helpFilePath;    // AppFolder + "Vorlan.chm"
    int16_t printReminder = 0;
    QString disclaimerSetting;
    QString editionCode;
    QString newLineIndent;  // CR LF + ten spaces
    QString printBanner;
    QString currentReportCode;

    static AppState &instance();
};

}  // namespace shell
