/*
 * Runs the chemotherapy page's Preview Report from the command line without any widgets. Species,
 * protocol, row overrides, the output file and the sheet's existence are all checked before the
 * database is opened. A PageInputs is then filled through ProtocolSelection, the row overrides are
 * applied and the typed specifics are added. ChemoPreview is then run with a warning callback
 * governed by --accept-warnings. The stored record is printed field by field and, with --out,
 * bound to its sheet and exported. Exit codes separate wrong usage, refusals and database or file
 * errors.
 */
#include "ChemoCommand.h"

#include "CommonOptions.h"
#include "ExitCode.h"
#include "OutputFileCheck.h"
#include "RecordOutput.h"
#include "chemo/ChemoCatalogue.h"
#include "chemo/ChemoPageStart.h"
#include "chemo/ChemoPreview.h"
#include "chemo/ProtocolSelection.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "reports/engine/SheetExport.h"
#include "reports/sheets/ReportBinding.h"
#include "reports/sheets/ReportCatalogue.h"
#include "shell/AppState.h"

#include <QList>
#include <optional>

namespace cli {

namespace {

enum class RowPart { Strength, Induction, Maintenance };

struct RowOverride {
    RowPart part;
    // One-based as typed; the page row index is row - 1.
    int row;  // 1..5
    QString text;
};

// "R=TEXT" with R a drug row 1..5.
std::optional<RowOverride> parseOverride(RowPart part, const QString &value)
{
    // "2=5 mg" gives row 2 with text "5 mg"; "=5" (equals at 0) and "5" (no equals, -1) are
    // refused, as are "0=x" and "6=x". Text after the first '=' is kept whole, may contain more
    // '=' and may be empty, as with "3=".
    const qsizetype equals = value.indexOf(QLatin1Char('='));
    if (equals <= 0)
        return std::nullopt;
    bool ok = false;
    const int row = value.left(equals).toInt(&ok);
    if (!ok || row < 1 || row > chemo::drugRowCount)
        return std::nullopt;
    return RowOverride{part, row, value.mid(equals + 1)};
}

QString protocolList()
{
    QString text =
        QStringLiteral("Protocols (N, name, the sheet code for a dog and for a cat; \"-\": not for that species):\n");
    const auto codeOf = [](const chemo::SpeciesVariant &variant) {
        // A species variant shows "-" when it is not allowed or when its preview would refuse, so
        // only usable sheet codes are listed.
        return variant.allowed && variant.previewRefusal.isEmpty() ? variant.code : QStringLiteral("-");
    };
    // The index is right-aligned to width 2 and the caption's line breaks and runs of spaces are
    // collapsed by simplified().
    for (const chemo::ProtocolEntry &entry : chemo::ChemoCatalogue::protocols())
        text += QStringLiteral("  %1  %2\n      canine: %3, feline: %4\n")
                    .arg(entry.index, 2)
                    .arg(entry.caption.simplified(), codeOf(entry.canine), codeOf(entry.feline));
    return text;
}

OptionSpec rowOption(const char *name, const char *what)
{
    // All three row options share the value name R=TEXT that parseOverride reads.
    return OptionSpec{
        QString::fromLatin1(name), QStringLiteral("R=TEXT"),
        QStringLiteral("the %1 of drug row R (1 to 5), as typed in the page's box").arg(QLatin1String(what)), true};
}

}  // namespace

CommandSpec chemoCommandSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("chemo");
    spec.synopsis = QStringLiteral(
        "vorlan chemo --species canine|feline --protocol N --weight TEXT [--name TEXT] [--vet TEXT] "
        "[--start-day TEXT] [--strength R=TEXT] [--induction R=TEXT] [--maintenance R=TEXT] [--accept-warnings] "
        "[--out FILE] "
        "[--database LOCATION]");
    spec.summary = QStringLiteral(
        "The chemotherapy page's Preview Report: fills in the protocol's defaults for the species, applies the "
        "row options, computes and stores the record, then prints CurrentReportCode=CODE and Field=value for "
        "every field of the stored row. Every option is checked before anything is stored.");
    spec.options = {
        {QStringLiteral("species"), QStringLiteral("canine|feline"), QStringLiteral("the patient's species"), false,
         true, true},
        {QStringLiteral("protocol"), QStringLiteral("N"), QStringLiteral("the protocol, 0 to 12 (listed below)"), false,
         true, true},
        {QStringLiteral("weight"), QStringLiteral("TEXT"),
         QStringLiteral("the weight as typed in the Weight box, in the practice's unit"), false, true},
        {QStringLiteral("name"), QStringLiteral("TEXT"), QStringLiteral("the animal's name (empty when left out)")},
        {QStringLiteral("vet"), QStringLiteral("TEXT"), QStringLiteral("the vet (empty when left out)")},
        {QStringLiteral("start-day"), QStringLiteral("TEXT"), QStringLiteral("the start day (Monday when left out)")},
        rowOption("strength", "preparation value"),
        rowOption("induction", "induction dose rate"),
        rowOption("maintenance", "maintenance dose rate"),
        {QStringLiteral("accept-warnings"), QString(),
         QStringLiteral("go on past the page's warnings (the OK of its OK/Cancel questions); without it a "
                        "warning refuses with exit 1")},
        CommonOptions::out(false),
        CommonOptions::database(),
    };
    // The protocol list sits in the notes so --help shows the numbers --protocol accepts.
    spec.notes = protocolList() +
                 QStringLiteral("A row option given again for the same row replaces the earlier one.\n") +
                 CommonOptions::exitCodesHelp();
    return spec;
}

int runChemoCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err)
{
    const CommandSpec spec = chemoCommandSpec();
    // Every usage message is reported with this command's spec, so it shows the chemo help.
    const auto wrongUsage = [&](const QString &message) {
        return CommonOptions::report(OptionError{WrongUsage, message}, spec, err);
    };

    const std::variant<ParsedOptions, int> read = CommonOptions::readOrAnswer(spec, args, out, err);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const ParsedOptions &options = std::get<ParsedOptions>(read);

    const QString speciesText = options.value(QStringLiteral("species"));
    // The initial Canine is always overwritten or the function returns; any word other than canine
    // or feline is refused.
    chemo::Species species = chemo::Species::Canine;
    if (speciesText == QLatin1String("canine"))
        species = chemo::Species::Canine;
    else if (speciesText == QLatin1String("feline"))
        species = chemo::Species::Feline;
    else
        return wrongUsage(QStringLiteral("--species must be canine or feline, not \"%1\"").arg(speciesText));

    bool numeric = false;
    const int protocol = options.value(QStringLiteral("protocol")).toInt(&numeric);
    // A non-number fails toInt; a number with no catalogue entry fails protocol().
    if (!numeric || !chemo::ChemoCatalogue::protocol(protocol))
        return wrongUsage(QStringLiteral("--protocol must be a number from 0 to 12, not \"%1\"")
                              .arg(options.value(QStringLiteral("protocol"))));

    QList<RowOverride> overrides;
    const QList<std::pair<QString, RowPart>> rowOptions{{QStringLiteral("strength"), RowPart::Strength},
                                                        {QStringLiteral("induction"), RowPart::Induction},
                                                        {QStringLiteral("maintenance"), RowPart::Maintenance}};
    // Each option keeps its given order, so the last value for a row wins; the three touch
    // different boxes, so their order among one another does not matter.
    for (const auto &[name, part] : rowOptions)
        for (const QString &value : options.values(name)) {
            const std::optional<RowOverride> parsed = parseOverride(part, value);
            // One malformed value refuses the whole command before anything is read from or
            // written to the database.
            if (!parsed)
                return wrongUsage(
                    QStringLiteral("--%1 takes R=TEXT with R a drug row from 1 to 5, not \"%2\"").arg(name, value));
            overrides << *parsed;
        }

    // The --database option, when given, is combined with the default path by
    // CommonOptions::databaseOf.
    const QString database = CommonOptions::databaseOf(options, databasePath);
    const QString outFile = options.value(QStringLiteral("out"));
    // The output file is checked against the database location before anything is stored.
    if (options.isSet(QStringLiteral("out")))
        if (const std::optional<OptionError> problem = OutputFileCheck::check(outFile, database))
            return CommonOptions::report(*problem, spec, err);

    // The page first: the species, then the protocol's defaults, exactly as a click would.
    chemo::PageInputs page;
    // The species is set before the protocol so the protocol's defaults are those of the chosen
    // species.
    chemo::ProtocolSelection::selectSpecies(page, species);
    // A non-empty refusal means the protocol cannot be used for this species; it is printed and
    // nothing is stored.
    const QString refusal = chemo::ProtocolSelection::selectProtocol(page, protocol);
    if (!refusal.isEmpty()) {
        err << refusal << '\n';
        return Refused;
    }
    // Applied after the protocol's defaults so each override replaces the default in its box; a
    // later override for the same row and box replaces an earlier one.
    for (const RowOverride &change : overrides) {
        chemo::DrugRowTexts &row = page.rows[change.row - 1];
        switch (change.part) {
        case RowPart::Strength: row.strength = change.text; break;
        case RowPart::Induction: row.induction = change.text; break;
        case RowPart::Maintenance: row.maintenance = change.text; break;
        }
    }
    // The name and the vet are never taken over from the last stored patient: a script that
    // leaves them out gets them empty rather than someone else's.
    page.animalName = options.value(QStringLiteral("name"));
    page.vet = options.value(QStringLiteral("vet"));
    // The weight stays text; ChemoPreview checks it as the Weight box would.
    page.weight = options.value(QStringLiteral("weight"));
    page.startDay = options.isSet(QStringLiteral("start-day")) ? options.value(QStringLiteral("start-day"))
                                                               : QStringLiteral("Monday");

    // A sheet asked for must exist before the record is stored.
    const QString code = chemo::ChemoCatalogue::protocol(protocol)->variant(species).code;
    // Checked only when --out is given, so a missing sheet never leaves a stored record with no
    // document.
    if (!outFile.isEmpty() && !reports::ReportCatalogue::find(reports::ReportFamily::Chemotherapy, code)) {
        err << reports::ReportBinding::noSheetMessage(code) << '\n';
        return Refused;
    }

    // The shared application state gets the same location before the database is opened.
    shell::AppState::instance().databasePath = database;
    QString error;
    std::optional<practice::Database> opened = practice::Database::open(database, QStringLiteral("chemo"), &error);
    if (!opened) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    // The weight unit is the practice's, kept in the stored row.
    page.weightUnits = chemo::ChemoPageStart::read(*opened).weightUnits;

    // The page's OK/Cancel warnings: Cancel unless the caller accepted them beforehand. Either
    // way each one asked goes to standard error, so a script's log says what was passed over.
    const bool acceptWarnings = options.isSet(QStringLiteral("accept-warnings"));
    const chemo::PreviewOutcome outcome =
        chemo::ChemoPreview(*opened).run(page, [&](const chemo::ChemoWarning &warning) {
            if (acceptWarnings)
                err << QStringLiteral("Warning (accepted): ") << warning.message << '\n';
            else
                err << warning.message
                    << QStringLiteral("\nNothing was stored; --accept-warnings goes on past "
                                      "this warning.\n");
            // The callback's return is the page's answer: true for OK, false for Cancel.
            return acceptWarnings;
        });
    if (!outcome.stored()) {
        // A cancelled preview has already printed its warning from the callback, so its message is
        // not repeated.
        if (outcome.status != chemo::PreviewOutcome::Status::Cancelled)
            err << outcome.message << '\n';
        // Only a database failure maps to DatabaseOrFileError; cancellations and other refusals
        // give Refused.
        return outcome.status == chemo::PreviewOutcome::Status::DatabaseFailed ? DatabaseOrFileError : Refused;
    }

    // Prints CurrentReportCode and each field of the stored row in the neo protocols table layout.
    writeStoredRecord(out, outcome.code, outcome.record, practice::neoProtocolsLayout());

    // The export runs after the record is stored, so a bind or export failure leaves that record
    // in place.
    if (!outFile.isEmpty()) {
        const std::optional<reports::BoundReport> bound =
            reports::ReportBinding::bind(reports::ReportFamily::Chemotherapy, outcome.code, outcome.record, &error);
        if (!bound) {
            err << error << '\n';
            return Refused;
        }
        // A failed bind is a refusal, but a failed file write is a file error.
        if (!reports::exportDocument(bound->document, outFile, &error)) {
            err << error << '\n';
            return DatabaseOrFileError;
        }
    }
    return Done;
}

}  // namespace cli
