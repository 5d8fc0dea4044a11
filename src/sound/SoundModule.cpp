// The module that plays the installation's sounds, loaded by the program when it first plays one.

#include <QCoreApplication>
#include <QFileInfo>
#include <QSoundEffect>
#include <QUrl>

// Plays the WAV file at `absolutePath` without waiting for it; plays nothing if it cannot.
extern "C" Q_DECL_EXPORT void vorlanPlaySound(const QString &absolutePath)
{
    // The effect lives until it has played (or failed to), then removes itself.
    auto *effect = new QSoundEffect(QCoreApplication::instance());
    QObject::connect(effect, &QSoundEffect::playingChanged, effect, [effect] {
        if (!effect->isPlaying() && effect->status() != QSoundEffect::Loading)
            effect->deleteLater();
    });
    QObject::connect(effect, &QSoundEffect::statusChanged, effect, [effect] {
        if (effect->status() == QSoundEffect::Error)
            effect->deleteLater();
        else if (effect->status() == QSoundEffect::Ready)
            effect->play();
    });
    effect->setSource(QUrl::fromLocalFile(absolutePath));
}
