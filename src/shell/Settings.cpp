/*
 * Reads and writes per-user string settings in a user-scope INI file, opening a new QSettings for
 * each call, and works out the default installation and database folders. A setting's name is
 * section and key joined by '/'. write syncs at once and reports any failure in a critical
 * message.
 */
#include "Settings.h"

#include "Messages.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace shell::Settings {

namespace {

// Each call returns a new QSettings on the same file, so no store object is kept between calls.
QSettings store()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Vorlan"), QStringLiteral("Vorlan"));
}

QString withTrailingSlash(QString folder)
{
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

}  // namespace

QString read(const QString &section, const QString &key, const QString &defaultValue)
{
    QSettings settings = store();
    const QVariant value = settings.value(section + QLatin1Char('/') + key);
    // A key absent from the file gives an invalid QVariant and so the default; a key that is
    // present with an empty value returns the empty string.
    return value.isValid() ? value.toString() : defaultValue;
}

bool write(const QString &section, const QString &key, const QString &value)
{
    QSettings settings = store();
    const QString name = section + QLatin1Char('/') + key;
    settings.setValue(name, value);
    // Syncing before status() is checked means the status reflects this write, not some later
    // flush.
    settings.sync();
    if (settings.status() == QSettings::NoError)
        return true;
    const QString problem = settings.status() == QSettings::AccessError
                                ? QStringLiteral("the file cannot be written")
                                : QStringLiteral("the file is not in a form the program can read");
    // With no parent, Messages places the box over the active window, if there is one.
    Messages::critical(
        nullptr,
        QStringLiteral("The setting %1 could not be saved in %2: %3.").arg(name, settings.fileName(), problem));
    return false;
}

QString filePath()
{
    return store().fileName();
}

QString defaultAppFolder()
{
    // An installed program keeps its files in share/vorlan beside bin/; a build tree has its
    // own copy of data/.
    const QString installed = QCoreApplication::applicationDirPath() + QStringLiteral("/../share/vorlan");
    // The presence of Tech_Support.htm marks an installed copy; without it, the data folder given
    // by the build (VORLAN_BUILD_DATA_DIR) is used as it stands.
    if (QFileInfo(installed + QStringLiteral("/Tech_Support.htm")).exists())
        return withTrailingSlash(QDir::cleanPath(installed));
    return QStringLiteral(VORLAN_BUILD_DATA_DIR);
}

QString defaultDatabaseFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    // writableLocation returns an empty string when no location can be found; the home-folder path
    // keeps the result non-empty.
    if (folder.isEmpty())
        folder = QDir::homePath() + QStringLiteral("/.local/share/Vorlan");
    return withTrailingSlash(folder);
}

}  // namespace shell::Settings
