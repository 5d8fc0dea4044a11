#pragma once

#include <QString>

namespace shell {

// Plays one of the installation's short sounds without waiting for it. A sound that is missing
// or cannot be played plays nothing and says nothing: a sound is never worth a message.
namespace SoundPlayer {
void play(const QString &filePath);
}

}  // namespace shell
