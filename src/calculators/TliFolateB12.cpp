/*
 * Turns three Low, Normal or High choices for TLI, folate and B12 into an interpretation and the
 * lines of a printed summary. calculate takes the folate and B12 sentence as the verdict, puts the
 * TLI sentence before it, and hands that text to summaryLines. B12 is folded to Low or Normal in
 * both calculate and summaryLines, so the screen and the print show the same B12 level.
 */
#include "TliFolateB12.h"

#include "CalculatorReading.h"

namespace calculators::TliFolateB12 {

namespace {

using Level = TliFolateB12Inputs::Level;

// One fixed sentence per TLI level; the empty string is reached only by a value outside the three
// enumerators.
QString tliSentence(Level tli)
{
    switch (tli) {
    case Level::Low: return QStringLiteral("A low TLI suggests EPI.");
    case Level::Normal: return QStringLiteral("TLI normal - no comment.");
    case Level::High: return QStringLiteral("A high TLI suggests pancreatitis.");
    }
    return QString();
}

// Six outcomes: folate level crossed with whether B12 is Low. Any B12 that is not Low, High
// included, takes the normal-B12 sentence; for example High folate with Low B12 gives the
// bacterial overgrowth sentence.
QString folateB12Sentence(Level folate, Level b12)
{
    const bool b12Low = b12 == Level::Low;
    switch (folate) {
    case Level::Low:
        return b12Low ? QStringLiteral("Low folate and B12 suggests severe SI mucosal disease.")
                      : QStringLiteral("Low folate and normal B12 suggests proximal SI disease.");
    case Level::Normal:
        return b12Low ? QStringLiteral("Normal folate and low B12 suggests EPI, SI bacterial overgrowth or distal SI "
                                       "disease.")
                      : QStringLiteral("Normal folate and normal B12 does not rule out SI disease.");
    case Level::High:
        return b12Low ? QStringLiteral("High folate and low B12 consistent with SI bacterial overgrowth.")
                      : QStringLiteral("High folate and normal B12 could indicate a developing SI bacterial "
                                       "overgrowth.");
    }
    return QString();
}

QString levelWord(Level level)
{
    switch (level) {
    case Level::Low: return QStringLiteral("Low");
    case Level::Normal: return QStringLiteral("Normal");
    case Level::High: return QStringLiteral("High");
    }
    return QString();
}

}  // namespace

QString comment()
{
    return QStringLiteral("Useful for differentiating maldigestions and causes of / location of malabsorptions");
}

// On no match *level is left as it was and false comes back; level must point somewhere valid
// whenever the name matches.
bool levelNamed(const QString &name, TliFolateB12Inputs::Level *level)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("low"))
        *level = Level::Low;
    else if (lower == QLatin1String("normal"))
        *level = Level::Normal;
    else if (lower == QLatin1String("high"))
        *level = Level::High;
    else
        return false;
    return true;
}

Calculation calculate(const TliFolateB12Inputs &inputs)
{
    Calculation result;
    // B12 has no High choice; anything but Low counts as Normal.
    const Level b12 = inputs.b12 == Level::Low ? Level::Low : Level::Normal;
    // The verdict holds only the folate and B12 sentence; the TLI sentence goes into the
    // interpretation alone.
    result.verdict = folateB12Sentence(inputs.folate, b12);
    result.interpretation = tliSentence(inputs.tli) + newLineIndent() + result.verdict;
    result.summaryLines = summaryLines(inputs, result.interpretation);
    return result;
}

QStringList summaryLines(const TliFolateB12Inputs &inputs, const QString &interpretation)
{
    const Level b12 = inputs.b12 == Level::Low ? Level::Low : Level::Normal;
    // Order: comment, blank, TLI, folate, B12, blank, heading, then the interpretation exactly as
    // passed in, which the page's print takes from the screen rather than recomputing.
    return {comment(),
            QString(),
            QStringLiteral("TLI: ") + levelWord(inputs.tli) + QLatin1Char(' '),
            QStringLiteral("Folate: ") + levelWord(inputs.folate),
            QStringLiteral("B12: ") + levelWord(b12),
            QString(),
            QStringLiteral("INTERPRETATION: "),
            interpretation};
}

}  // namespace calculators::TliFolateB12
