#include "CalculatorReading.h"

#include "shell/NumberText.h"

#include <QHash>
#include <QLocale>
#include <cfloat>
#include <cmath>

namespace calculators {

namespace {

const QString nonZeroValue = QStringLiteral("For the analysis to proceed you must enter a none zero value for ");
const QString nonZeroWeight = QStringLiteral("For the analysis to proceed you must enter a none zero weight for ");

// Adds one to the last digit of a string of decimal digits; true when it carried out of the front.
bool incrementDigits(QString &digits)
{
    for (qsizetype i = digits.size() - 1; i >= 0; --i) {
        if (digits[i] != QLatin1Char('9')) {
            digits[i] = QChar(digits[i].unicode() + 1);
            return false;
        }
        digits[i] = QLatin1Char('0');
    }
    return true;
}

}  // namespace

QString newLineIndent()
{
    return QStringLiteral("\r\n") + QString(10, QLatin1Char(' '));
}

QString plainLineBreak()
{
    return QStringLiteral("\r\n");
}

QString typeMismatch()
{
    return QStringLiteral("Type mismatch");
}

QString overflow()
{
    return QStringLiteral("Overflow");
}

QString divisionByZero()
{
    return QStringLiteral("Division by zero");
}

double lenientValue(const QString &text)
{
    return shell::leadingNumber(text);
}

namespace {

// The words the ambiguity message names a box by.
QString boxLabel(const QString &box)
{
    static const QHash<QString, QString> labels{
        {QStringLiteral("Gluc"), QStringLiteral("blood glucose")},
        {QStringLiteral("Insulin"), QStringLiteral("plasma insulin")},
        {QStringLiteral("ECCWt"), QStringLiteral("weight")},
        {QStringLiteral("ECCCrS"), QStringLiteral("serum creatinine")},
        {QStringLiteral("ECCCrU"), QStringLiteral("urine creatinine")},
        {QStringLiteral("ECCVol"), QStringLiteral("urine volume")},
        {QStringLiteral("FECeU"), QStringLiteral("electrolyte in urine")},
        {QStringLiteral("FECeP"), QStringLiteral("electrolyte in plasma")},
        {QStringLiteral("FECCrU"), QStringLiteral("creatinine in urine")},
        {QStringLiteral("FECCrP"), QStringLiteral("creatinine in plasma")},
        {QStringLiteral("PCRP"), QStringLiteral("urinary protein")},
        {QStringLiteral("PCRC"), QStringLiteral("urinary creatinine")},
        {QStringLiteral("NH3i"), QStringLiteral("T = 0 hr NH3")},
        {QStringLiteral("NH3f"), QStringLiteral("T = 2 hr NH3")},
        {QStringLiteral("BAi"), QStringLiteral("T = 0 hr bile acids")},
        {QStringLiteral("BAf"), QStringLiteral("T = 2 hr bile acids")},
    };
    return labels.value(box, box);
}

}  // namespace

std::optional<Calculation> checkNonZeroWithMessage(const QString &text, const QString &message, const QString &box)
{
    if (shell::leadingNumberOutOfRange(text))
        return Calculation::failed(overflow());
    // "12,000" is twelve or twelve thousand: a urine creatinine read either way would be a
    // thousandfold wrong, so the box is refused before anything is computed.
    if (shell::leadingNumberAmbiguous(text))
        return Calculation::failed(shell::ambiguousNumberMessage(boxLabel(box)), box);
    if (lenientValue(text) == 0.0)
        return Calculation::missing(message, box);
    return std::nullopt;
}

std::optional<Calculation> checkNonZero(const QString &text, const QString &subject, const QString &box)
{
    return checkNonZeroWithMessage(text, nonZeroValue + subject, box);
}

std::optional<Calculation> checkNonZeroWeight(const QString &text, const QString &subject, const QString &box)
{
    return checkNonZeroWithMessage(text, nonZeroWeight + subject, box);
}

std::optional<float> strictSingle(const QString &text, QString *error)
{
    QString trimmed = text.trimmed();
    // A decimal comma ("12,5") reads as the point it stands for; a comma followed by exactly
    // three digits is ambiguous and stays a mismatch here (the non-zero check refuses it first
    // with its own message).
    if (trimmed.count(QLatin1Char(',')) == 1 && !trimmed.contains(QLatin1Char('.')) &&
        !shell::leadingNumberAmbiguous(trimmed))
        trimmed.replace(QLatin1Char(','), QLatin1Char('.'));
    // Only plain decimal numbers: the C locale would also take "inf" and "nan", which no box
    // means; a comma is either a decimal comma or a thousands separator, and a box is never
    // guessed at.
    for (QChar c : trimmed) {
        const bool numeric = (c.unicode() < 128 && c.isDigit()) || c == QLatin1Char('.') || c == QLatin1Char('-') ||
                             c == QLatin1Char('+') || c == QLatin1Char('e') || c == QLatin1Char('E');
        if (!numeric) {
            *error = typeMismatch();
            return std::nullopt;
        }
    }
    QLocale c = QLocale::c();
    c.setNumberOptions(QLocale::RejectGroupSeparator);
    bool ok = false;
    const double value = c.toDouble(trimmed, &ok);
    if (!ok) {
        // A well-formed number beyond a double is an overflow, not a mismatch.
        if (shell::hasLeadingNumber(trimmed) && shell::leadingNumberOutOfRange(trimmed)) {
            *error = overflow();
            return std::nullopt;
        }
        *error = typeMismatch();
        return std::nullopt;
    }
    if (!std::isfinite(value) || std::fabs(value) > double(FLT_MAX)) {
        *error = overflow();
        return std::nullopt;
    }
    return float(value);
}

std::optional<float> singleQuotient(double dividend, double divisor, QString *error)
{
    if (divisor == 0.0) {
        *error = divisionByZero();
        return std::nullopt;
    }
    const double quotient = dividend / divisor;
    if (!std::isfinite(quotient) || std::fabs(quotient) > double(FLT_MAX)) {
        *error = overflow();
        return std::nullopt;
    }
    return float(quotient);
}

QString formatResult(float value, int decimals)
{
    // Seven significant digits, as a single-precision number is written as text.
    const QString scientific = QString::number(double(value), 'e', 6);  // "-4.560000e-01"
    const bool negative = scientific.startsWith(QLatin1Char('-'));
    const QString unsigned_ = negative ? scientific.mid(1) : scientific;
    const qsizetype e = unsigned_.indexOf(QLatin1Char('e'));
    QString digits = unsigned_.left(e);
    digits.remove(QLatin1Char('.'));
    const int exponent = unsigned_.mid(e + 1).toInt();

    QString integerPart;
    QString fraction;
    const int integerDigits = exponent + 1;
    if (integerDigits <= 0) {
        fraction = QString(-integerDigits, QLatin1Char('0')) + digits;
    } else if (integerDigits >= digits.size()) {
        integerPart = digits + QString(integerDigits - digits.size(), QLatin1Char('0'));
    } else {
        integerPart = digits.left(integerDigits);
        fraction = digits.mid(integerDigits);
    }

    if (fraction.size() > decimals) {
        const bool roundUp = fraction[decimals] >= QLatin1Char('5');
        fraction.truncate(decimals);
        if (roundUp) {
            QString all = integerPart + fraction;
            if (incrementDigits(all))
                all.prepend(QLatin1Char('1'));
            integerPart = all.left(all.size() - fraction.size());
            fraction = all.right(fraction.size());
        }
    }
    while (fraction.endsWith(QLatin1Char('0')))
        fraction.chop(1);
    while (integerPart.startsWith(QLatin1Char('0')))
        integerPart.remove(0, 1);
    // A value that rounds to nothing is written without its sign.
    const QString sign = negative && !(integerPart.isEmpty() && fraction.isEmpty()) ? QStringLiteral("-") : QString();
    return sign + integerPart + QLatin1Char('.') + fraction;
}

}  // namespace calculators
