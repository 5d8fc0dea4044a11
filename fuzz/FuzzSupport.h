#pragma once

// What every fuzz target shares: the application object the program's code expects, set up once
// on the offscreen platform with settings and data folders of its own, so a fuzz run never reads
// or writes the user's settings or practice database.

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QString>
#include <QTemporaryDir>
#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline void startApplication(int *argc, char ***argv)
{
    static QTemporaryDir home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("XDG_CONFIG_HOME", QDir(home.path()).filePath(QStringLiteral("config")).toLocal8Bit());
    qputenv("XDG_DATA_HOME", QDir(home.path()).filePath(QStringLiteral("data")).toLocal8Bit());
    qputenv("QT_LOGGING_RULES", "*.debug=false;*.warning=false");
    static QApplication app(*argc, *argv);
    QApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QApplication::setApplicationName(QStringLiteral("VorlanFuzz"));
}

inline QByteArray bytes(const uint8_t *data, size_t size)
{
    return QByteArray(reinterpret_cast<const char *>(data), qsizetype(size));
}

// A property every input must keep; a broken one stops the run like a crash, with the input.
inline void require(bool holds, const char *what)
{
    if (!holds) {
        fprintf(stderr, "fuzz property broken: %s\n", what);
        abort();
    }
}

}  // namespace fuzz
