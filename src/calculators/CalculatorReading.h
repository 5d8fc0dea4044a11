#pragma once

// How every calculator reads its boxes and shows its result: the lenient reading the non-zero
// checks use, the strict whole-text conversion the formulas use, and the "##.##" result display.

#include "Calculation.h"

#include <QString>
#include <optional>

namespace calculators {

// CR LF and ten spaces: every line break of an interpretation and of a printed summary.
QString newLineIndent();
// CR LF alone (the ammonia interpretation breaks its line without the indent).
QString plainLineBreak();

// The failure descriptions the error trap shows.
QString typeMismatch();
QString overflow();
QString divisionByZero();

// The leading number of a box's text, "." as the decimal point, 0 without one ("12abc" reads 12).
double lenientValue(const QString &text);

// A box whose lenient value is 0 refuses the calculation: the page's message names `subject`
// and the focus goes to `box`. A leading number beyond what a double holds is a failure
// (overflow), never read as 0; a number written "12,000" is refused as ambiguous, with the focus
// on `box`. Returns nothing when the box passes.
std::optional<Calculation> checkNonZero(const QString &text, const QString &subject, const QString &box);
// The same check with the wording for the animal's weight.
std::optional<Calculation> checkNonZeroWeight(const QString &text, const QString &subject, const QString &box);
// A check with a message of its own (the liver page's second value).
std::optional<Calculation> checkNonZeroWithMessage(const QString &text, const QString &message, const QString &box);

// The whole text (blanks around it allowed) as one single-precision number, "." as the decimal
// point, or one decimal comma ("12,5") as the number reader takes it. Anything else in the text
// ("12abc", "", "12,000", "1,2,3") fails with typeMismatch(); a number beyond single precision
// fails with overflow().
std::optional<float> strictSingle(const QString &text, QString *error);

// A quotient stored in single precision: a zero divisor or a result beyond single precision is a
// failure with its description.
std::optional<float> singleQuotient(double dividend, double divisor, QString *error);

// The result as the page shows it: its shortest text (seven significant digits) formatted with
// "##.##" (decimals 2) or "##.###" (decimals 3): rounded half away from zero, trailing zeros
// dropped, no leading zero, the point always written. 2 -> "2.", 0.456 -> ".46", 0 -> ".".
QString formatResult(float value, int decimals);

}  // namespace calculators
