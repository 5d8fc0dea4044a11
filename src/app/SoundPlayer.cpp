#include "app/SoundPlayer.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>

namespace shell::SoundPlayer {

namespace {

using PlaySound = void (*)(const QString &absolutePath);

// The sound module, beside the program in the build or in lib/vorlan of the installation; loaded
// once, the first time a sound plays. Nothing when it is missing or will not load.
PlaySound soundModule()
{
    static const PlaySound play = []() -> PlaySound {
        const QString folder = QCoreApplication::applicationDirPath();
        for (const QString &path :
             {folder + QStringLiteral("/vorlan-sound.so"), folder + QStringLiteral("/../lib/vorlan/vorlan-sound.so")}) {
            if (!QFileInfo(path).isFile())
                continue;
            QLibrary module(path);
            if (const auto function = reinterpret_cast<PlaySound>(module.resolve("vorlanPlaySound")))
                return function;  // the module stays loaded for the rest of the run
        }
        return nullptr;
    }();
    return play;
}

}  // namespace

void play(const QString &filePath)
{
    if (!QFileInfo(filePath).isFile())
        return;
    if (const PlaySound playSound = soundModule())
        playSound(QFileInfo(filePath).absoluteFilePath());
}

bool available()
{
    return soundModule() != nullptr;
}

}  // namespace shell::SoundPlayer
