/*
 * Computes the amended insulin:glucose ratio from the two typed boxes, states whether it supports
 * an insulinoma, and builds the printed summary's body. calculate checks that both boxes are
 * nonzero, parses them, converts glucose to mg/dl and forms the ratio. When glucose is too low for
 * a positive divisor, it uses 1 instead and adds a note to the interpretation. summaryLines
 * repeats the page's captions, units and formula around the interpretation it is given.
 */
#include "Insulinoma.h"

#include "CalculatorReading.h"

namespace calculators::Insulinoma {

QString comment()
{
    return QStringLiteral("This test examines blood glucose and plasma insulin levels to determine whether or not an "
                          "insulinoma is present.");
}
QString glucoseCaption()
{
    return QStringLiteral("Blood glucose level =");
}
QString glucoseUnits()
{
    return QStringLiteral("(mmol/l)");
}
QString insulinCaption()
{
    return QStringLiteral("Plasma insulin level  =");
}
QString insulinUnits()
{
    return QStringLiteral("(uU/ml)");
}
QString formula()
{
    return QStringLiteral("Calculated from: ") + newLineIndent() +
           QStringLiteral("IGR = [I] * 100 / (([G] * 17.86)-30)") + newLineIndent() +
           QStringLiteral("Using the units specified above.");
}

// Only calculate appends this note, and only when the divisor was floored, so the summary shows it
// exactly when the page does.
QString flooredDivisorNote()
{
    return QStringLiteral("(Glucose at or below 30 mg/dl: the divisor is taken as 1.)");
}

Calculation calculate(const InsulinomaInputs &inputs)
{
    if (auto refused = checkNonZero(inputs.glucose, QStringLiteral("blood glucose."), QStringLiteral("Gluc")))
        return *refused;
    if (auto refused = checkNonZero(inputs.insulin, QStringLiteral("plasma insulin."), QStringLiteral("Insulin")))
        return *refused;
    QString error;
    // Insulin is parsed before glucose, although the zero checks ran glucose first. When both
    // texts are bad, the insulin message is the one returned.
    const std::optional<float> insulin = strictSingle(inputs.insulin, &error);
    if (!insulin)
        return Calculation::failed(error);
    const std::optional<float> glucose = strictSingle(inputs.glucose, &error);
    if (!glucose)
        return Calculation::failed(error);
    // 17.86 turns mmol/l of glucose into mg/dl. At 30 mg/dl or less the amended ratio's divisor is
    // zero or negative, which would make the most hypoglycaemic patient's ratio negative and read
    // as "does NOT SUPPORT" (or fail at exactly 30); as the amended ratio is used in practice, the
    // divisor is then taken as 1, and the interpretation says so.
    const double divisor = double(*glucose) * 17.86 - 30;
    // Worked example: glucose 2.0 gives 35.72 - 30 = 5.72, and insulin 20 gives 2000 / 5.72 =
    // 349.7. Glucose 1.5 gives -3.21, so the divisor becomes 1 and the ratio is 2000.
    const bool divisorFloored = divisor <= 0.0;
    const std::optional<float> igr = singleQuotient(double(*insulin) * 100, divisorFloored ? 1.0 : divisor, &error);
    if (!igr)
        return Calculation::failed(error);

    Calculation result;
    result.value = *igr;
    result.display = formatResult(*igr, 2);
    // The threshold is inclusive: a ratio of exactly 30 supports an insulinoma.
    result.verdict = *igr >= 30.0f ? QStringLiteral("This IGR SUPPORTS evidence for an insulinoma")
                                   : QStringLiteral("This IGR does NOT SUPPORT evidence for an insulinoma");
    result.interpretation = QStringLiteral("The IGR = ") + result.display + newLineIndent() + result.verdict;
    if (divisorFloored)
        result.interpretation += newLineIndent() + flooredDivisorNote();
    result.summaryLines = summaryLines(inputs, result.interpretation);
    return result;
}

QStringList summaryLines(const InsulinomaInputs &inputs, const QString &interpretation)
{
    return {comment(),
            QString(),
            glucoseCaption() + QLatin1Char(' ') + inputs.glucose + glucoseUnits(),
            insulinCaption() + QLatin1Char(' ') + inputs.insulin + insulinUnits(),
            QString(),
            QStringLiteral("INTERPRETATION: "),
            interpretation,
            QString(),
            formula()};
}

}  // namespace calculators::Insulinoma
