/*
 * Turns away outright any text that EndocrineRecord reports as holding a control character, and
 * accepts all other text.
 */
#include "ControlCharacterValidator.h"

#include "EndocrineRecord.h"

namespace endocrine {

QValidator::State ControlCharacterValidator::validate(QString &input, int &) const
{
    return EndocrineRecord::hasControlCharacter(input) ? Invalid : Acceptable;
}

}  // namespace endocrine
