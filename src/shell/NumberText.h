#pragma once

#include <QString>

namespace shell {

// The program's reading of a number from typed text: the leading decimal number, leading blanks
// skipped, "." as the decimal point whatever the locale; text without a leading number reads 0.
// "5abc" reads 5, "-" reads 0.
// A single comma in a text without a point, right after the leading digits and followed by one,
// two, or four or more digits, is a decimal comma: "12,5" reads 12.5, "0,0565" reads 0.0565.
// With exactly three digits after it ("12,000") the text is ambiguous (see
// leadingNumberAmbiguous()); whoever reads a box refuses it first. Any other comma ends the
// number as any other text does: "1,5.2" reads 1, "1,2,3" reads 1.
// A number beyond what a double holds ("1e400", "1e-400") also reads 0 here: whoever reads a
// box must refuse it first with leadingNumberOutOfRange().
double leadingNumber(const QString &text);

// True when the text starts with a number that would read as infinity, or as 0 although its
// digits are not all zero. Such a box is refused like a number that does not read, never taken
// as 0.
bool leadingNumberOutOfRange(const QString &text);
// "The number in the <box> box is too large or too small to use"
QString outOfRangeNumberMessage(const QString &box);

// True when the text's number is written with a comma followed by exactly three digits and no
// point ("12,000", "1,500 kg"): twelve or twelve thousand. leadingNumber() reads only the digits
// before the comma; a box holding such a text is refused with ambiguousNumberMessage().
bool leadingNumberAmbiguous(const QString &text);
// "The number in the <box> box is ambiguous: …"
QString ambiguousNumberMessage(const QString &box);

// True when the text starts (after blanks) with something leadingNumber() takes as a number.
bool hasLeadingNumber(const QString &text);

// A number written with one leading blank when it is not negative (" 1", "-3"), as stored
// settings, captions and the printed banner write numbers.
QString signSpaced(double value);

// The shortest text that reads back to the same double ("0.469", "12.5", "2").
QString shortestDouble(double value);

}  // namespace shell
