/*
 * Supplies the wording for each summary kind: titles, file names, which kinds ask for
 * confirmation, the messages and focus targets for refusals, and the banner. It also composes the
 * full printed text. The checks return a PrintRefusal holding a message and a control's object
 * name, and SummaryPrintProcedure shows that message and focuses that control. compose joins the
 * title, name, date, rule, body lines and banner with the shared indented line break.
 */
#include "SummaryText.h"

#include "CalculatorReading.h"

#include "shell/AppState.h"
#include "shell/NumberText.h"

#include <QLocale>

namespace calculators::SummaryText {

QString title(SummaryKind kind)
{
    switch (kind) {
    // Titles that end in "FOR " are followed directly by the animal's name in compose, as are
    // those ending in ": ".
    case SummaryKind::Insulinoma: return QStringLiteral("IGR TEST FOR INSULINOMA: ");
    case SummaryKind::TliFolateB12: return QStringLiteral("TLI / Folate / B12 ANALYSIS FOR ");
    case SummaryKind::CreatinineClearance: return QStringLiteral("ENDOGENOUS CREATININE CLEARANCE (GFR): ");
    case SummaryKind::FractionalClearance: return QStringLiteral("FRACTIONAL ELECTROLYTE CLEARANCE (FEC): ");
    case SummaryKind::ProteinCreatinine: return QStringLiteral("Protein Creatinine Ratio (PCR): ");
    case SummaryKind::AmmoniaTolerance: return QStringLiteral("NH3 TOLERANCE TEST ANALYSIS FOR ");
    case SummaryKind::BileAcids: return QStringLiteral("BILE ACIDS CHALLENGE TEST ANALYSIS FOR ");
    }
    return QString();
}

QString fileName(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::Insulinoma: return QStringLiteral("IGR summary");
    case SummaryKind::TliFolateB12: return QStringLiteral("TLI Folate B12 summary");
    case SummaryKind::CreatinineClearance: return QStringLiteral("GFR summary");
    case SummaryKind::FractionalClearance: return QStringLiteral("FEC summary");
    case SummaryKind::ProteinCreatinine: return QStringLiteral("PCR summary");
    case SummaryKind::AmmoniaTolerance: return QStringLiteral("NH3 summary");
    case SummaryKind::BileAcids: return QStringLiteral("Bile acids summary");
    }
    return QString();
}

// Only these four of the seven kinds ask before printing; the two liver challenges and the TLI
// analysis print without a question.
bool asksConfirmation(SummaryKind kind)
{
    return kind == SummaryKind::Insulinoma || kind == SummaryKind::CreatinineClearance ||
           kind == SummaryKind::FractionalClearance || kind == SummaryKind::ProteinCreatinine;
}

// The three wordings differ per group of kinds, and each group's text is returned exactly as the
// page shows it.
QString missingInterpretation(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::Insulinoma:
    case SummaryKind::TliFolateB12:
        return QStringLiteral("You must click upon the calculate button to generate an interpretation.");
    case SummaryKind::CreatinineClearance:
    case SummaryKind::FractionalClearance:
    case SummaryKind::ProteinCreatinine:
        return QStringLiteral("You must first click upon the calculate button to generate the Interpetation.");
    case SummaryKind::AmmoniaTolerance:
    case SummaryKind::BileAcids:
        return QStringLiteral("You must click upon the calculate button to generate an Interpretation.");
    }
    return QString();
}

// These are object names of the calculate buttons, used by the print procedure to move focus there
// after a refusal.
QString calculateButton(SummaryKind kind)
{
    switch (kind) {
    case SummaryKind::Insulinoma: return QStringLiteral("CalcIGR");
    case SummaryKind::TliFolateB12: return QStringLiteral("CalcTLIFolB12");
    case SummaryKind::CreatinineClearance: return QStringLiteral("CalcEndCreatClear");
    case SummaryKind::FractionalClearance: return QStringLiteral("CalcFEC");
    case SummaryKind::ProteinCreatinine: return QStringLiteral("CalcPC");
    case SummaryKind::AmmoniaTolerance: return QStringLiteral("CalcNH3");
    case SummaryKind::BileAcids: return QStringLiteral("CalcBA");
    }
    return QString();
}

QString missingName()
{
    return QStringLiteral("Please enter the animal's name at the cursor before printing.");
}

// The checks run in a fixed order: name first, then the insulinoma's glucose and insulin boxes,
// then the interpretation. The user therefore sees one message at a time, for the earliest gap.
// Only emptiness is tested here, not whether the text parses.
std::optional<PrintRefusal> checkBeforePrinting(SummaryKind kind, const QString &name, const QString &interpretation,
                                                const QString &glucose, const QString &insulin)
{
    if (name.isEmpty())
        return PrintRefusal{missingName(), QStringLiteral("AnName")};
    if (kind == SummaryKind::Insulinoma) {
        if (glucose.isEmpty())
            return PrintRefusal{QStringLiteral("You must enter the blood glucose level before printing."),
                                QStringLiteral("Gluc")};
        if (insulin.isEmpty())
            return PrintRefusal{QStringLiteral("You must enter the plasma insulin level before printing."),
                                QStringLiteral("Insulin")};
    }
    if (interpretation.isEmpty())
        return PrintRefusal{missingInterpretation(kind), calculateButton(kind)};
    return std::nullopt;
}

std::optional<PrintRefusal> checkStillCurrent(SummaryKind kind, const QString &interpretation,
                                              const QString &recalculated)
{
    // The comparison is exact text equality. An empty recalculated string matches only an empty
    // interpretation, which checkBeforePrinting has already refused.
    if (interpretation == recalculated)
        return std::nullopt;
    return PrintRefusal{QStringLiteral("The values on the page have changed since the interpretation was "
                                       "calculated. Click the calculate button again before printing, so that the "
                                       "summary shows the values its interpretation comes from."),
                        calculateButton(kind)};
}

QString banner()
{
    // The main window forms the same banner for the program-wide state; a headless run has none.
    const QString &formed = shell::AppState::instance().printBanner;
    if (!formed.isEmpty())
        return formed;
    // With no banner from the main window, a fallback is built: a 77-star rule, the program line
    // with the version numbers, and another rule.
    const QString stars(77, QLatin1Char('*'));
    return stars + newLineIndent() + QStringLiteral("Report by Quillon. Generated by Tessaly! ") +
           shell::signSpaced(shell::AppInfo::versionMajor) + QLatin1Char('.') +
           shell::signSpaced(shell::AppInfo::versionMinor) + newLineIndent() + stars;
}

QString compose(SummaryKind kind, const QString &name, const QDate &date, const QStringList &bodyLines)
{
    const QString nl = newLineIndent();
    // The date uses a two-digit day, the locale's abbreviated month name and a four-digit year.
    // The heading is followed by a 109-dash rule and a blank line, the body lines are joined with
    // the indented break, and five breaks separate the body from the banner.
    return title(kind) + name + QStringLiteral(" (") + QLocale().toString(date, QStringLiteral("dd MMM yyyy")) +
           QLatin1Char(')') + nl + QString(109, QLatin1Char('-')) + nl + nl + bodyLines.join(nl) + nl.repeated(5) +
           banner();
}

}  // namespace calculators::SummaryText
