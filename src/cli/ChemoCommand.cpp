#include "ChemoCommand.h"

#include "CommandLine.h"
#include "RecordOutput.h"
#include "chemo/ChemoCatalogue.h"
#include "chemo/ChemoPageStart.h"
#include "chemo/ChemoPreview.h"
#include "chemo/ProtocolSelection.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "reports/sheets/ReportCatalogue.h"
#include "reports/sheets/SheetRenderer.h"

#include <QList>
#include <optional>

namespace cli {

namespace {

const char *const kChemoUsage = "Usage: vorlan chemo --species canine|feline --protocol N --weight TEXT [--name TEXT]\n"
                                "                    [--vet TEXT] [--start-day TEXT] [--strength R=TEXT]\n"
                                "                    [--induction R=TEXT] [--maintenance R=TEXT] [--out FILE]\n"
                                "N is the protocol button 0..12; R is the drug row 1..5.\n";

enum class RowPart { Strength, Induction, Maintenance };

struct RowOverride {
    RowPart part;
    int row;  // 1..5
    QString text;
};

struct ChemoOptions {
    std::optional<chemo::Species> species;
    std::optional<int> protocol;
    std::optional<QString> weight;
    QString name;
    QString vet;
    QString startDay = QStringLiteral("Monday");  // what a freshly opened page shows
    QList<RowOverride> overrides;
    QString outFile;
};

// "R=TEXT" with R a drug row 1..5.
std::optional<RowOverride> parseOverride(RowPart part, const QString &value)
{
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    bool ok = false;
    const int row = value.left(equals).toInt(&ok);
    if (!ok || row < 1 || row > chemo::drugRowCount)
        return std::nullopt;
    return RowOverride{part, row, value.mid(equals + 1)};
}

// False with `problem` set on a usage error.
bool parse(const QStringList &args, ChemoOptions *options, QString *problem)
{
    for (int i = 0; i < args.size(); ++i) {
        const QString &option = args[i];
        if (i + 1 >= args.size()) {
            *problem = QStringLiteral("%1 needs a value").arg(option);
            return false;
        }
        const QString value = args[++i];
        if (option == QLatin1String("--species")) {
            if (value == QLatin1String("canine"))
                options->species = chemo::Species::Canine;
            else if (value == QLatin1String("feline"))
                options->species = chemo::Species::Feline;
            else {
                *problem = QStringLiteral("--species must be canine or feline, not '%1'").arg(value);
                return false;
            }
        } else if (option == QLatin1String("--protocol")) {
            bool ok = false;
            const int index = value.toInt(&ok);
            if (!ok || !chemo::ChemoCatalogue::protocol(index)) {
                *problem = QStringLiteral("--protocol must be a number from 0 to 12, not '%1'").arg(value);
                return false;
            }
            options->protocol = index;
        } else if (option == QLatin1String("--weight")) {
            options->weight = value;
        } else if (option == QLatin1String("--name")) {
            options->name = value;
        } else if (option == QLatin1String("--vet")) {
            options->vet = value;
        } else if (option == QLatin1String("--start-day")) {
            options->startDay = value;
        } else if (option == QLatin1String("--out")) {
            options->outFile = value;
        } else if (option == QLatin1String("--strength") || option == QLatin1String("--induction") ||
                   option == QLatin1String("--maintenance")) {
            const RowPart part = option == QLatin1String("--strength")    ? RowPart::Strength
                                 : option == QLatin1String("--induction") ? RowPart::Induction
                                                                          : RowPart::Maintenance;
            const std::optional<RowOverride> parsed = parseOverride(part, value);
            if (!parsed) {
                *problem = QStringLiteral("%1 takes R=TEXT with R a drug row from 1 to 5, not '%2'").arg(option, value);
                return false;
            }
            options->overrides << *parsed;
        } else {
            *problem = QStringLiteral("Unknown option: %1").arg(option);
            return false;
        }
    }
    if (!options->species || !options->protocol || !options->weight) {
        *problem = QStringLiteral("--species, --protocol and --weight are required");
        return false;
    }
    return true;
}

}  // namespace

int runChemoCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err)
{
    ChemoOptions options;
    QString problem;
    if (!parse(args, &options, &problem)) {
        err << problem << '\n' << kChemoUsage;
        return WrongUsage;
    }

    // The page first: the species, then the protocol's defaults, exactly as a click would.
    chemo::PageInputs page;
    chemo::ProtocolSelection::selectSpecies(page, *options.species);
    const QString refusal = chemo::ProtocolSelection::selectProtocol(page, *options.protocol);
    if (!refusal.isEmpty()) {
        err << refusal << '\n';
        return Refused;
    }
    for (const RowOverride &change : options.overrides) {
        chemo::DrugRowTexts &row = page.rows[change.row - 1];
        switch (change.part) {
        case RowPart::Strength: row.strength = change.text; break;
        case RowPart::Induction: row.induction = change.text; break;
        case RowPart::Maintenance: row.maintenance = change.text; break;
        }
    }
    // The name and the vet are never taken over from the last stored patient: a script that
    // leaves them out gets them empty rather than someone else's.
    page.animalName = options.name;
    page.vet = options.vet;
    page.weight = *options.weight;
    page.startDay = options.startDay;

    QString error;
    std::optional<practice::Database> database =
        practice::Database::open(databasePath, QStringLiteral("chemo"), &error);
    if (!database) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    // The weight unit is the practice's, kept in the stored row.
    page.weightUnits = chemo::ChemoPageStart::read(*database).weightUnits;

    const chemo::PreviewOutcome outcome = chemo::ChemoPreview(*database).run(page);
    if (!outcome.stored()) {
        err << outcome.message << '\n';
        return outcome.status == chemo::PreviewOutcome::Status::Refused ? Refused : DatabaseOrFileError;
    }

    writeStoredRecord(out, outcome.code, outcome.record, practice::neoProtocolsLayout());

    if (!options.outFile.isEmpty()) {
        const std::optional<reports::CatalogueEntry> sheet =
            reports::ReportCatalogue::find(reports::ReportFamily::Chemotherapy, outcome.code);
        if (!sheet) {
            err << "There is no sheet for the protocol code " << outcome.code << '\n';
            return DatabaseOrFileError;
        }
        if (!reports::renderSheet(sheet->templateName, outcome.record, options.outFile, &error)) {
            err << error << '\n';
            return DatabaseOrFileError;
        }
    }
    return Done;
}

}  // namespace cli
