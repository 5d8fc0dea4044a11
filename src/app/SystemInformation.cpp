/*
 * Gathers installation details as label and value pairs from the shared AppState, Qt, QSysInfo and
 * Settings, and joins them into plain text for copying. items reads the state afresh on each call,
 * so both the window and asText show what holds at the moment they ask.
 */
#include "app/SystemInformation.h"

#include "shell/AppState.h"
#include "shell/Settings.h"

#include <QFileInfo>
#include <QStringList>
#include <QSysInfo>
#include <QtGlobal>

namespace shell::SystemInformation {

namespace {
QString databaseDriver(const QString &location)
{
    if (location.startsWith(QLatin1String("postgresql://")) || location.startsWith(QLatin1String("postgres://")))
        return QStringLiteral("PostgreSQL server (QPSQL)");
    return QStringLiteral("SQLite file (QSQLITE)");
}
}  // namespace

QList<QPair<QString, QString>> items()
{
    const AppState &state = AppState::instance();
    const QString database = state.databasePath;
    QString databaseState = database.isEmpty() ? QStringLiteral("not set") : database;
    // The "(missing)" note is added only for a non-empty SQLite path that does not exist on disk;
    // a server URL is never checked.
    if (!database.isEmpty() && databaseDriver(database).startsWith(QLatin1String("SQLite")) &&
        !QFileInfo::exists(database))
        databaseState += QStringLiteral(" (missing)");
    return {
        {QStringLiteral("Program"), AppInfo::title() + QStringLiteral(" (Vorlan) ") + AppInfo::versionText()},
        {QStringLiteral("Qt"),
         QStringLiteral("%1 (built with %2)").arg(QString::fromLatin1(qVersion()), QStringLiteral(QT_VERSION_STR))},
        {QStringLiteral("Operating system"), QSysInfo::prettyProductName()},
        {QStringLiteral("Kernel"), QSysInfo::kernelType() + QLatin1Char(' ') + QSysInfo::kernelVersion()},
        {QStringLiteral("Processor"), QSysInfo::currentCpuArchitecture()},
        {QStringLiteral("Database"), databaseState},
        {QStringLiteral("Database driver"), databaseDriver(database)},
        {QStringLiteral("Program files"), state.appFolder},
        {QStringLiteral("Settings file"), Settings::filePath()},
    };
}

QString asText()
{
    QStringList lines;
    for (const auto &[label, value] : items())
        lines << label + QStringLiteral(": ") + value;
    // Lines are joined with '\n', and no newline follows the last one.
    return lines.join(QLatin1Char('\n'));
}

}  // namespace shell::SystemInformation
