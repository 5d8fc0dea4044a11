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

Calculation calculate(const InsulinomaInputs &inputs)
{
    if (auto refused = checkNonZero(inputs.glucose, QStringLiteral("blood glucose."), QStringLiteral("Gluc")))
        return *refused;
    if (auto refused = checkNonZero(inputs.insulin, QStringLiteral("plasma insulin."), QStringLiteral("Insulin")))
        return *refused;
    QString error;
    const std::optional<float> insulin = strictSingle(inputs.insulin, &error);
    if (!insulin)
        return Calculation::failed(error);
    const std::optional<float> glucose = strictSingle(inputs.glucose, &error);
    if (!glucose)
        return Calculation::failed(error);
    // 17.86 turns mmol/l of glucose into mg/dl.
    const std::optional<float> igr = singleQuotient(double(*insulin) * 100, double(*glucose) * 17.86 - 30, &error);
    if (!igr)
        return Calculation::failed(error);

    Calculation result;
    result.value = *igr;
    result.display = formatResult(*igr, 2);
    result.verdict = *igr >= 30.0f ? QStringLiteral("This IGR SUPPORTS evidence for an insulinoma")
                                   : QStringLiteral("This IGR does NOT SUPPORT evidence for an insulinoma");
    result.interpretation = QStringLiteral("The IGR = ") + result.display + newLineIndent() + result.verdict;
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
