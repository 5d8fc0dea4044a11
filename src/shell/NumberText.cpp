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

}  // namespace

double leadingNumber(const QString &text)
{
    const int pos = firstNonBlank(text);
    const int length = leadingNumberLength(text, pos);
    if (length == 0)
        return 0.0;
    const std::string number = text.mid(pos, length).toStdString();
    double value = 0.0;
    const char *begin = number.data();
    if (*begin == '+')
        ++begin;
    std::from_chars(begin, number.data() + number.size(), value);
    return value;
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
