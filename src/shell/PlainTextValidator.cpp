/*
 * Refuses, as Invalid, any box text that holds a control character.
 */
#include "PlainTextValidator.h"

#include "ControlCharacters.h"

namespace shell {

QValidator::State PlainTextValidator::validate(QString &input, int &pos) const
{
    Q_UNUSED(pos);
    return hasControlCharacter(input) ? Invalid : Acceptable;
}

}  // namespace shell
