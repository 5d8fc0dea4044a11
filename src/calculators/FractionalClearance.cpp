/*
 * Computes the fractional electrolyte clearance from four typed concentrations, grades it against
 * limits for the chosen species and electrolyte, and builds the page's interpretation and the
 * printed summary's body. calculate refuses a zero box first, then parses each box, divides in
 * double precision and keeps the result as a single, and picks the verdict from the band that
 * limits returns. The captions, comment and formula are reused by summaryLines, so the summary
 * repeats the page's own wording. The electrolyte enum drives both the captions and the limits.
 */
#include "FractionalClearance.h"

#include "CalculatorReading.h"

namespace calculators::FractionalClearance {

namespace {

// An electrolyte value outside the four enumerators falls through the switch and gets an empty
// name, so its captions start with the bare text.
QString electrolyteName(Electrolyte electrolyte)
{
    switch (electrolyte) {
    case Electrolyte::Sodium: return QStringLiteral("Na+");
    case Electrolyte::Chloride: return QStringLiteral("Cl-");
    case Electrolyte::Potassium: return QStringLiteral("K+");
    case Electrolyte::Phosphate: return QStringLiteral("Phos.");
    }
    return QString();
}

}  // namespace

QString comment()
{
    return QStringLiteral("Simple test to  differentiate pre-renal and primary renal azotaemia");
}
QString urineElectrolyteCaption(Electrolyte electrolyte)
{
    return electrolyteName(electrolyte) + QStringLiteral(" conc. in urine =");
}
QString plasmaElectrolyteCaption(Electrolyte electrolyte)
{
    return electrolyteName(electrolyte) + QStringLiteral(" conc. in plasma =");
}
QString urineCreatinineCaption()
{
    return QStringLiteral("Creatinine's conc. in urine =");
}
QString plasmaCreatinineCaption()
{
    return QStringLiteral("Creatinine's conc. in plasma =");
}
QString formula()
{
    return QStringLiteral("Calculated from: ") + newLineIndent() +
           QStringLiteral("FEC(%) = 100 * [E(Urine)] * [Cr(Plasma)] / ([Cr(Urine)] * [E(Plasma)])") + newLineIndent() +
           QStringLiteral("Units as above. E is the chosen electrolyte.");
}

// On a false return the electrolyte is left as it was, so the caller's default stands. "Sodium" or
// "phosphate" spelt out is not read.
bool electrolyteNamed(const QString &name, Electrolyte *electrolyte)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("na"))
        *electrolyte = Electrolyte::Sodium;
    else if (lower == QLatin1String("cl"))
        *electrolyte = Electrolyte::Chloride;
    else if (lower == QLatin1String("k"))
        *electrolyte = Electrolyte::Potassium;
    else if (lower == QLatin1String("phos"))
        *electrolyte = Electrolyte::Phosphate;
    else
        return false;
    return true;
}

// The cat rows have a nonzero lower limit for every electrolyte. For the dog's sodium, chloride
// and potassium the lower limit is 0, so the "confirms" verdict is reached only by a result at or
// below zero. The last return covers an out-of-range electrolyte with both limits at 0.
Limits limits(Species species, Electrolyte electrolyte)
{
    const bool cat = species == Species::Cat;
    const QString subject =
        electrolyteName(electrolyte) + (cat ? QStringLiteral(" in the CAT") : QStringLiteral(" in the DOG"));
    switch (electrolyte) {
    case Electrolyte::Sodium: return cat ? Limits{0.96f, 0.24f, subject} : Limits{0.7f, 0.0f, subject};
    case Electrolyte::Chloride: return cat ? Limits{1.33f, 0.41f, subject} : Limits{0.8f, 0.0f, subject};
    case Electrolyte::Potassium: return cat ? Limits{23.9f, 6.7f, subject} : Limits{20.0f, 0.0f, subject};
    case Electrolyte::Phosphate: return cat ? Limits{73.0f, 17.0f, subject} : Limits{39.0f, 3.0f, subject};
    }
    return Limits{0.0f, 0.0f, subject};
}

Calculation calculate(const FractionalClearanceInputs &inputs)
{
    // The four zero checks run in the page's box order, and the first refusal is the whole result,
    // so later boxes are not looked at.
    if (auto refused = checkNonZero(inputs.urineElectrolyte, QStringLiteral("the electrolyte's urinary concentration."),
                                    QStringLiteral("FECeU")))
        return *refused;
    if (auto refused = checkNonZero(inputs.plasmaElectrolyte, QStringLiteral("the electrolyte's plasma concentration."),
                                    QStringLiteral("FECeP")))
        return *refused;
    if (auto refused = checkNonZero(inputs.urineCreatinine, QStringLiteral("creatinine's urinary concentration."),
                                    QStringLiteral("FECCrU")))
        return *refused;
    if (auto refused = checkNonZero(inputs.plasmaCreatinine, QStringLiteral("creatinine's plasma concentration."),
                                    QStringLiteral("FECCrP")))
        return *refused;
    QString error;
    std::optional<float> values[4];
    // The order of this array is set by the quotient below: the first two texts form the numerator
    // and the last two the divisor. Reordering it changes the formula.
    const QString *texts[4] = {&inputs.urineElectrolyte, &inputs.plasmaCreatinine, &inputs.urineCreatinine,
                               &inputs.plasmaElectrolyte};
    for (int i = 0; i < 4; ++i) {
        // error is shared across the loop, and the first text that does not parse stops it with
        // that text's message.
        values[i] = strictSingle(*texts[i], &error);
        if (!values[i])
            return Calculation::failed(error);
    }
    // The products are formed in double before narrowing. For example, E(Urine) 50, Cr(Plasma)
    // 200, Cr(Urine) 10000 and E(Plasma) 150 give 1000000 / 1500000 = 0.667, which for the dog's
    // sodium (upper 0.7, lower 0) is above the lower limit and not above the upper, so it
    // "suggests a PRE-RENAL origin".
    const std::optional<float> fec =
        singleQuotient(double(*values[0]) * double(*values[1]) * 100, double(*values[2]) * double(*values[3]), &error);
    if (!fec)
        return Calculation::failed(error);

    const Limits band = limits(inputs.species, inputs.electrolyte);
    Calculation result;
    result.value = *fec;
    result.display = formatResult(*fec, 2);
    // A value on a limit belongs to the band below it.
    if (*fec > band.upper)
        result.verdict = QStringLiteral("In the presence of an azotaemia this FEC suggests PRIMARY RENAL FAILURE.");
    else if (*fec > band.lower)
        result.verdict = QStringLiteral("In the presence of an azotaemia this FEC suggests a PRE-RENAL origin.");
    else
        result.verdict = QStringLiteral("In the presence of an azotaemia this FEC confirms a PRE-RENAL origin.");
    // band.subject names the electrolyte and species, so the interpretation reads like "The FEC
    // for Na+ in the DOG = " followed by the two-decimal display and a percent sign.
    result.interpretation = QStringLiteral("The FEC for ") + band.subject + QStringLiteral(" = ") + result.display +
                            QLatin1Char('%') + newLineIndent() + result.verdict;
    result.summaryLines = summaryLines(inputs, result.interpretation);
    return result;
}

QStringList summaryLines(const FractionalClearanceInputs &inputs, const QString &interpretation)
{
    // The units shown in the summary are fixed here and are not taken from the inputs.
    const QString electrolyteUnits = QStringLiteral("(mmol/l)");
    const QString creatinineUnits = QStringLiteral("(umol/l)");
    return {comment(),
            QString(),
            urineElectrolyteCaption(inputs.electrolyte) + QLatin1Char(' ') + inputs.urineElectrolyte + electrolyteUnits,
            plasmaElectrolyteCaption(inputs.electrolyte) + QLatin1Char(' ') + inputs.plasmaElectrolyte +
                electrolyteUnits,
            urineCreatinineCaption() + QLatin1Char(' ') + inputs.urineCreatinine + creatinineUnits,
            plasmaCreatinineCaption() + QLatin1Char(' ') + inputs.plasmaCreatinine + creatinineUnits,
            QString(),
            QStringLiteral("INTERPRETATION: "),
            interpretation,
            QString(),
            formula()};
}

}  // namespace calculators::FractionalClearance
