#pragma once

#include <QString>

namespace shell {

// Line breaks, tabs, NUL and the other characters below U+0020, and U+007F. Typed into a name or
// an option they would forge lines of the printed record ("Rex\nWeight=999") or break the sheet,
// so every box and option that reaches a record or a sheet refuses them.
bool hasControlCharacter(const QString &text);

// The one wording of that refusal; `what` names the box or the option ("The Animal's Name box",
// "--name").
QString controlCharacterMessage(const QString &what);

}  // namespace shell
