#pragma once

#include <QString>

namespace shell {

// Plays one of the installation's short sounds without waiting for it, through the sound module
// that is loaded the first time. A sound that is missing or cannot be played, or a missing
// module, plays nothing and says nothing: a sound is never worth a message.
namespace SoundPlayer {
void play(const QString &filePath);
// Whether the sound module was found and loaded.
bool available();
}  // namespace SoundPlayer

}  // namespace shell
