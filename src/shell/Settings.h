#pragma once

#include <QString>

namespace shell {

// The per-user settings: string values addressed by section and key under the application name
// "Vorlan", in an INI file in the user's configuration folder. An absent key yields the default;
// the program never deletes a key.
namespace Settings {
QString read(const QString &section, const QString &key, const QString &defaultValue);
// Writes and syncs the value; when the file cannot be written, says so in a message (through
// Messages) and returns false.
bool write(const QString &section, const QString &key, const QString &value);
QString filePath();

// The defaults that stand for the installation folders on this platform, trailing '/'.
QString defaultAppFolder();
QString defaultDatabaseFolder();
}  // namespace Settings

}  // namespace shell
