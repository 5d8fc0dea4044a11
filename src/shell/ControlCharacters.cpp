/*
 * Checks text for control characters and gives the single wording used to refuse them.
 */
#include "ControlCharacters.h"

#include <algorithm>

namespace shell {

bool hasControlCharacter(const QString &text)
{
    // Compares UTF-16 code units, so an empty text returns false and a surrogate half is never
    // counted as a control character.
    return std::any_of(text.cbegin(), text.cend(), [](QChar c) { return c.unicode() < 0x20 || c.unicode() == 0x7f; });
}

QString controlCharacterMessage(const QString &what)
{
    return QStringLiteral("%1 holds a line break, tab or other control character, which cannot go into the record "
                          "or on a sheet")
        .arg(what);
}

}  // namespace shell
