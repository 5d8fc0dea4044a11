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

// The leading number as a double; false when it lies beyond what a double holds.
bool readLeadingNumber(const QString &text, double *value)
{
    *value = 0.0;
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
