/*
 * Works out the bile acids challenge ratio, the T = 2 hr value over the T = 0 hr value, and words
 * the page's verdict, interpretation and printed summary from it. calculate refuses a zero,
 * out-of-range or ambiguous box before either value is converted strictly. summaryLines builds the
 * printed body from the raw box texts and the finished interpretation, so calculate passes its own
 * interpretation to it.
 */
#include "BileAcids.h"

#include "CalculatorReading.h"

namespace calculators::BileAcids {

QString comment()
{
    return QStringLiteral("Useful as a liver function test. The stability of bile acids in transport makes it "
                          "preferable as a routine clinical test.");
}
QString beforeCaption()
{
    return QStringLiteral("2. T = 0 hr serum sample. Value =");
}
QString afterCaption()
{
    return QStringLiteral("4. T = 2 hr serum sample. Value =");
}

Calculation calculate(const LiverChallengeInputs &inputs)
{
    if (auto refused = checkNonZero(inputs.before, QStringLiteral("the T = 0 hr bile acids."), QStringLiteral("BAi")))
        return *refused;
    if (auto refused = checkNonZeroWithMessage(
            inputs.after, QStringLiteral("You must enter the T = 2 hr bile acids result before printing."),
            QStringLiteral("BAf")))
        return *refused;
    QString error;
    // The T = 2 hr value is converted first, so when both boxes fail the strict conversion, the
    // error reported is the T = 2 hr one.
    const std::optional<float> after = strictSingle(inputs.after, &error);
    if (!after)
        return Calculation::failed(error);
    const std::optional<float> before = strictSingle(inputs.before, &error);
    if (!before)
        return Calculation::failed(error);
    const std::optional<float> ratio = singleQuotient(double(*after), double(*before), &error);
    if (!ratio)
        return Calculation::failed(error);
    Calculation result;
    result.value = *ratio;
    result.display = formatResult(*ratio, 2);
    // The verdict is chosen with the unrounded ratio, not the display: 3.996 shows as "4." after
    // rounding but is below 4.0, so it does not support dysfunction, while exactly 4.0 does.
    result.verdict =
        *ratio >= 4.0f
            ? QStringLiteral("the BILE ACIDS RATIO in this challenge test SUPPORTS evidence of liver dysfunction. ")
            : QStringLiteral("The BILE ACIDS RATIO in this challenge test does NOT SUPPORT evidence of liver "
                             "dysfunction. ");
    const QStringList items = {
        QStringLiteral("The Ratio BAf:BAi = ") + result.display,
        result.verdict,
        QStringLiteral("Normal ref. range for bile acids are:"),
        QStringLiteral("Dog: Fasting <30 umol/l, 2hr post prandial <50 umol/l"),
        QStringLiteral("Cat: Fasting <25 umol/l, 2hr post prandial <30 umol/l"),
        QStringLiteral(" Note that we are testing the RATIO. Some pathologists place more emphasis on the absolute "
                       "values."),
        QStringLiteral(" Some even demand post prandial values well in excess of the stated upper normal."),
    };
    result.interpretation = items.join(newLineIndent());
    result.summaryLines = summaryLines(inputs, result.interpretation);
    return result;
}

QStringList summaryLines(const LiverChallengeInputs &inputs, const QString &interpretation)
{
    // mid(3) drops the caption's "2. " or "4. " numbering, so the row reads "T = 0 hr serum
    // sample. Value =" followed by a space and the box text as typed.
    return {comment(),
            QString(),
            beforeCaption().mid(3) + QLatin1Char(' ') + inputs.before,
            afterCaption().mid(3) + QLatin1Char(' ') + inputs.after,
            QString(),
            QStringLiteral("INTERPRETATION: "),
            interpretation};
}

}  // namespace calculators::BileAcids
