/*
 * Computes the urine protein:creatinine ratio from two typed boxes and grades it against
 * species-specific limits. calculate checks both boxes for zero, parses them, scales protein so
 * the two units cancel, and picks one of three verdicts. The cat and the dog differ only in the
 * lower limit. summaryLines rebuilds the summary body from the page's captions and units around
 * the given interpretation.
 */
#include "ProteinCreatinineRatio.h"

#include "CalculatorReading.h"

namespace calculators::ProteinCreatinineRatio {

QString comment()
{
    return QStringLiteral("Potential indicator of glomerular disease (see help file)");
}
QString proteinCaption()
{
    return QStringLiteral("Urinary protein =");
}
QString proteinUnits()
{
    return QStringLiteral("(g/l)");
}
QString creatinineCaption()
{
    return QStringLiteral("Urinary creatinine =");
}
QString creatinineUnits()
{
    return QStringLiteral("(umol/l)");
}
QString formula()
{
    return QStringLiteral("Calculated from: ") + newLineIndent() +
           QStringLiteral("PCR = 8850 * [Protein(Urine)] /[Cr(Urine)])") + newLineIndent() +
           QStringLiteral("when expressed in the above units.");
}

Calculation calculate(const ProteinCreatinineInputs &inputs)
{
    if (auto refused = checkNonZero(inputs.protein, QStringLiteral("urinary protein."), QStringLiteral("PCRP")))
        return *refused;
    if (auto refused = checkNonZero(inputs.creatinine, QStringLiteral("urinary creatinine"), QStringLiteral("PCRC")))
        return *refused;
    QString error;
    const std::optional<float> protein = strictSingle(inputs.protein, &error);
    if (!protein)
        return Calculation::failed(error);
    const std::optional<float> creatinine = strictSingle(inputs.creatinine, &error);
    if (!creatinine)
        return Calculation::failed(error);
    // 8850: 100 for g/l to mg/dl of protein times 88.5 for umol/l to mg/dl of creatinine.
    const std::optional<float> pcr = singleQuotient(double(*protein) * 8850, double(*creatinine), &error);
    if (!pcr)
        return Calculation::failed(error);

    // The upper limit of 1.0 is shared by both species. Only the normal band's edge moves, from
    // 0.2 for the dog to 0.6 for the cat.
    const bool cat = inputs.species == Species::Cat;
    const float lower = cat ? 0.6f : 0.2f;
    const float upper = 1.0f;
    Calculation result;
    result.value = *pcr;
    result.display = formatResult(*pcr, 3);
    const QString prefix = cat ? QStringLiteral("This PCR in the cat is ") : QStringLiteral("This PCR in the dog is ");
    // The normal band excludes its limit, and the questionable band includes 1.0. So 0.885 is
    // questionable for either species, and exactly 1.0 is still questionable rather than high.
    if (*pcr < lower)
        result.verdict = prefix + QStringLiteral("normal. It does NOT SUPPORT evidence of glomerular disease");
    else if (*pcr <= upper)
        result.verdict = prefix + QStringLiteral("questionable. It COULD SUPPORT evidence of glomerular disease");
    else
        result.verdict = prefix + QStringLiteral("high. It DOES SUPPORT evidence of glomerular disease");
    result.interpretation = QStringLiteral("Protein:Creatinine = ") + result.display + newLineIndent() + result.verdict;
    result.summaryLines = summaryLines(inputs, result.interpretation);
    return result;
}

QStringList summaryLines(const ProteinCreatinineInputs &inputs, const QString &interpretation)
{
    return {comment(),
            QString(),
            proteinCaption() + QLatin1Char(' ') + inputs.protein + proteinUnits(),
            creatinineCaption() + QLatin1Char(' ') + inputs.creatinine + creatinineUnits(),
            QString(),
            QStringLiteral("INTERPRETATION: "),
            interpretation,
            QString(),
            formula()};
}

}  // namespace calculators::ProteinCreatinineRatio
