/*
 * Computes the glomerular filtration rate from a timed creatinine clearance test and words it for
 * the chosen species. calculate checks the four boxes for zero, overflow or ambiguity, converts
 * them strictly, divides, and then grades the rate against the dog or cat limits. summaryLines
 * lays out the printed body from the typed box texts, the interpretation calculate produced and
 * the formula text.
 */
#include "CreatinineClearance.h"

#include "CalculatorReading.h"

namespace calculators::CreatinineClearance {

QString comment()
{
    return QStringLiteral("An early warning of < renal function by measuring the glomerular filtration rate.");
}
QString weightCaption()
{
    return QStringLiteral("T = 0 hr: Empty the bladder then weigh. Wt =");
}
QString serumCaption()
{
    return QStringLiteral("T = 4 hr: Take a blood sample. [Cr(Serum)] = ");
}
QString urineCaption()
{
    return QStringLiteral("T = 8 hr: Catheterise and empty the bladder. [Cr(Urine)] = ");
}
QString volumeCaption()
{
    return QStringLiteral("T = 8 hr: Measure volume of urine produced. Vol(Urine) =");
}
QString formula()
{
    return QStringLiteral("Calculated from: ") + newLineIndent() +
           QStringLiteral("GFR(ml/min/kg) = [Cr(Urine)] * Vol(Urine) / ([Cr(Serum)] * 480 * Wt)") + newLineIndent() +
           QStringLiteral("Using the units specified above.");
}

Calculation calculate(const CreatinineClearanceInputs &inputs)
{
    // The refusals come in the order weight, urine creatinine, serum creatinine, urine volume, so
    // with several empty boxes the message and the focus go to the first of these.
    if (auto refused = checkNonZeroWeight(inputs.weight, QStringLiteral("this animal."), QStringLiteral("ECCWt")))
        return *refused;
    if (auto refused = checkNonZero(inputs.urineCreatinine, QStringLiteral("the urinary creatinine at 4 hours."),
                                    QStringLiteral("ECCCrU")))
        return *refused;
    if (auto refused = checkNonZero(inputs.serumCreatinine, QStringLiteral("the serum creatinine at 4 hours."),
                                    QStringLiteral("ECCCrS")))
        return *refused;
    if (auto refused =
            checkNonZero(inputs.urineVolume, QStringLiteral("the urinary volume produced over the 8 hour test period."),
                         QStringLiteral("ECCVol")))
        return *refused;
    QString error;
    std::optional<float> values[4];
    // The array order fixes the formula's operands below and which strict failure is reported
    // first: urine creatinine, then volume, weight and serum creatinine.
    const QString *texts[4] = {&inputs.urineCreatinine, &inputs.urineVolume, &inputs.weight, &inputs.serumCreatinine};
    for (int i = 0; i < 4; ++i) {
        values[i] = strictSingle(*texts[i], &error);
        if (!values[i])
            return Calculation::failed(error);
    }
    // 480 minutes: the eight hours of the collection.
    const std::optional<float> gfr =
        singleQuotient(double(*values[0]) * double(*values[1]), double(*values[2]) * double(*values[3]) * 480, &error);
    // Worked case: urine Cr 20, volume 500, weight 10, serum Cr 0.7 give 20*500 / (10*0.7*480) =
    // 10000/3360 ≈ 2.976, shown as "2.98". The products are taken in double, so only the final
    // quotient must fit single precision.
    if (!gfr)
        return Calculation::failed(error);

    const bool cat = inputs.species == Species::Cat;
    // The limits are dog 2.8 and 3.7, cat 2.0 and 3.0. The unrounded gfr is compared, so the
    // worked 2.976 is NORMAL for both species, and a value exactly at the upper limit still counts
    // as NORMAL.
    const float low = cat ? 2.0f : 2.8f;
    const float high = cat ? 3.0f : 3.7f;
    Calculation result;
    result.value = *gfr;
    result.display = formatResult(*gfr, 2);
    if (*gfr < low)
        result.verdict = cat ? QStringLiteral("This GFR is evidence of REDUCED renal function in the cat.")
                             : QStringLiteral("This GFR is evidence of REDUCED renal function in the dog.");
    else if (*gfr <= high)
        result.verdict = cat ? QStringLiteral("This GFR indicates NORMAL renal function in the cat.")
                             : QStringLiteral("This GFR indicates NORMAL renal function in the dog.");
    else
        result.verdict =
            cat ? QStringLiteral("This GFR is evidence of abnormally INCREASED creatinine excretion in the "
                                 "cat.")
                : QStringLiteral("This GFR is evidence of abnormally INCREASED renal excretion in the dog.");
    result.interpretation = QStringLiteral("The GFR = ") + result.display + newLineIndent() + result.verdict;
    result.summaryLines = summaryLines(inputs, result.interpretation);
    return result;
}

// Weight and volume are printed as typed with "kg" and "ml" appended, so the printout repeats
// whatever text was in each box.
QStringList summaryLines(const CreatinineClearanceInputs &inputs, const QString &interpretation)
{
    // The two creatinine rows print without units: any unit will do, as long as both share it.
    return {comment(),
            QString(),
            weightCaption() + QLatin1Char(' ') + inputs.weight + QStringLiteral("kg"),
            serumCaption() + QLatin1Char(' ') + inputs.serumCreatinine,
            urineCaption() + QLatin1Char(' ') + inputs.urineCreatinine,
            volumeCaption() + QLatin1Char(' ') + inputs.urineVolume + QStringLiteral("ml"),
            QString(),
            QStringLiteral("INTERPRETATION: "),
            interpretation,
            QString(),
            formula()};
}

}  // namespace calculators::CreatinineClearance
