/*
 * Supplies the captions and comment of the ammonia tolerance calculator, and computes the
 * NH3f:NH3i ratio from the T = 2 hr and T = 0 hr entries, with its verdict and printable summary.
 * calculate checks both inputs, forms the quotient through singleQuotient, formats it to two
 * places and builds the summary through summaryLines.
 */
#include "AmmoniaTolerance.h"

#include "CalculatorReading.h"

namespace calculators::AmmoniaTolerance {

QString comment()
{
    return QStringLiteral("Useful as a liver function test. Also useful for diagnosing hepatic encephalopathy.");
}
QString beforeCaption()
{
    return QStringLiteral("1. T = 0 hr EDTA sample. Value = ");
}
QString afterCaption()
{
    return QStringLiteral("3. T = 2 hr EDTA sample. Value =");
}

Calculation calculate(const LiverChallengeInputs &inputs)
{
    // The T = 0 hr value is checked first, so when both entries are empty only its refusal comes
    // back.
    if (auto refused = checkNonZero(inputs.before, QStringLiteral("the T = 0 hr NH3 level"), QStringLiteral("NH3i")))
        return *refused;
    if (auto refused = checkNonZeroWithMessage(
            inputs.after, QStringLiteral("You must enter the T = 2 hr NH3 result before printing."),
            QStringLiteral("NH3f")))
        return *refused;
    QString error;
    const std::optional<float> ratio = singleQuotient(lenientValue(inputs.after), lenientValue(inputs.before), &error);
    // When the quotient cannot be formed, the result is a failed Calculation that carries
    // singleQuotient's message.
    if (!ratio)
        return Calculation::failed(error);
    Calculation result;
    result.value = *ratio;
    result.display = formatResult(*ratio, 2);
    // A ratio of 2.0 or more counts as supporting: 2.00 does, and 1.99 does not.
    result.verdict = *ratio >= 2.0f
                         ? QStringLiteral("This NH3 tolerance test SUPPORTS evidence of liver dysfunction")
                         : QStringLiteral("This NH3 tolerance test DOES NOT SUPPORT evidence of liver dysfunction");
    result.interpretation =
        QStringLiteral("The Ratio NH3f:NH3i = ") + result.display + plainLineBreak() + result.verdict;
    result.summaryLines = summaryLines(inputs, result.interpretation);
    return result;
}

// mid(3) removes the three characters "1. ", so an entry of "85" prints as "T = 2 hr EDTA sample.
// Value = 85".
QStringList summaryLines(const LiverChallengeInputs &inputs, const QString &interpretation)
{
    // The captions print without their step number ("1. ").
    return {comment(),
            QString(),
            beforeCaption().mid(3) + QLatin1Char(' ') + inputs.before,
            afterCaption().mid(3) + QLatin1Char(' ') + inputs.after,
            QString(),
            QStringLiteral("INTERPRETATION: "),
            interpretation};
}

}  // namespace calculators::AmmoniaTolerance
