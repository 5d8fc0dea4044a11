#include "NumberText.h"

#include <charconv>
#include <string>

namespace shell {

namespace {

// Length of the leading number in `s` starting at `pos` (sign, digits, one point, digits,
// optional exponent); 0 when no digit is found.
int leadingNumberLength(const QString &s, int pos)
{
    int i = pos;
    if (i < s.size() && (s[i] == QLatin1Char('+') || s[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
        ++i;
        ++digits;
    }
    if (i < s.size() && s[i] == QLatin1Char('.')) {
        ++i;
        while (i < s.size() && s[i].isDigit() && s[i].unicode() < 128) {
            ++i;
            ++digits;
        }
    }
    if (digits == 0)
        return 0;
    if (i < s.size() && (s[i] == QLatin1Char('e') || s[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < s.size() && (s[j] == QLatin1Char('+') || s[j] == QLatin1Char('-')))
            ++j;
        int expDigits = 0;
        while (j < s.size() && s[j].isDigit() && s[j].unicode() < 128) {
            ++j;
            ++expDigits;
        }
        if (expDigits > 0)
            i = j;
    }
    return i - pos;
}

int firstNonBlank(const QString &text)
{
    int pos = 0;
    while (pos < text.size() && (text[pos] == QLatin1Char(' ') || text[pos] == QLatin1Char('\t')))
        ++pos;
    return pos;
}

enum class DecimalComma { None, Decimal, Ambiguous };

// A typed "12,5" means twelve and a half wherever a comma is the decimal sign, so a single comma
// with no point anywhere, right after the leading digits and followed by digits, is read as the
// decimal point. Exactly three digits after it ("12,000") may as well be a thousands separator:
// that text is ambiguous and never read either way.
DecimalComma decimalCommaOf(const QString &text, int *commaAt)
{
    if (text.count(QLatin1Char(',')) != 1 || text.contains(QLatin1Char('.')))
        return DecimalComma::None;
    int i = firstNonBlank(text);
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    const int digitsFrom = i;
    while (i < text.size() && text[i].isDigit() && text[i].unicode() < 128)
        ++i;
    if (i == digitsFrom || i >= text.size() || text[i] != QLatin1Char(','))
        return DecimalComma::None;
    *commaAt = i;
    int fraction = 0;
    for (int j = i + 1; j < text.size() && text[j].isDigit() && text[j].unicode() < 128; ++j)
        ++fraction;
    if (fraction == 0)
        return DecimalComma::None;
    return fraction == 3 ? DecimalComma::Ambiguous : DecimalComma::Decimal;
}

// The text as the number reader sees it: a decimal comma becomes the point.
QString withDecimalPoint(const QString &text)
{
    int commaAt = -1;
    if (decimalCommaOf(text, &commaAt) != DecimalComma::Decimal)
        return text;
    QString read = text;
    read[commaAt] = QLatin1Char('.');
    return read;
}

// The leading number as a double; false when it lies beyond what a double holds.
bool readLeadingNumber(const QString &typed, double *value)
{
    *value = 0.0;
    const QString text = withDecimalPoint(typed);
    const int pos = firstNonBlank(text);
    const int length = leadingNumberLength(text, pos);
    if (length == 0)
        return true;
    const std::string number = text.mid(pos, length).toStdString();
    const char *begin = number.data();
    if (*begin == '+')
        ++begin;
    double read = 0.0;
    // Out of range both for a number that would be infinite and for one that would lose every
    // digit and become 0; a number that only loses precision reads as the nearest double.
    if (std::from_chars(begin, number.data() + number.size(), read).ec == std::errc::result_out_of_range)
        return false;
    *value = read;
    return true;
}

}  // namespace

double leadingNumber(const QString &text)
{
    double value = 0.0;
    readLeadingNumber(text, &value);
    return value;
}

bool leadingNumberOutOfRange(const QString &text)
{
    double value = 0.0;
    return !readLeadingNumber(text, &value);
}

bool leadingNumberAmbiguous(const QString &text)
{
    int commaAt = -1;
    return decimalCommaOf(text, &commaAt) == DecimalComma::Ambiguous;
}

QString outOfRangeNumberMessage(const QString &box)
{
    return QStringLiteral("The number in the %1 box is too large or too small to use").arg(box);
}

QString ambiguousNumberMessage(const QString &box)
{
    return QStringLiteral("The number in the %1 box is ambiguous: a comma followed by three digits may be a "
                          "decimal comma or a thousands separator. Type the number with a decimal point "
                          "(12.5) and no thousands separator.")
        .arg(box);
}

bool hasLeadingNumber(const QString &text)
{
    return leadingNumberLength(text, firstNonBlank(text)) > 0;
}

QString signSpaced(double value)
{
    const QString digits = shortestDouble(value);
    return value < 0 ? digits : QLatin1Char(' ') + digits;
}

QString shortestDouble(double value)
{
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return QString::fromLatin1(buffer, int(result.ptr - buffer));
}

}  // namespace shell
