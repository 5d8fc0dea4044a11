/*
 * Runs the endocrine page's Preview Report without the page. interpret turns the parsed words into
 * EndocrineOptions and refuses values that make no sense as wrong usage. With --out, the output
 * file and the sheet are checked before anything is stored. The database is then opened and the
 * page inputs are built from the page's fresh start plus the options. EndocrinePreview runs with a
 * callback that decides each warning, the stored record is printed, and with --out the sheet is
 * bound and exported.
 */
#include "EndocrineCommand.h"

#include "CommandLine.h"
#include "CommonOptions.h"
#include "ExitCode.h"
#include "OutputFileCheck.h"
#include "RecordOutput.h"
#include "endocrine/EndocrineCatalogue.h"
#include "endocrine/EndocrinePageStart.h"
#include "endocrine/EndocrinePreview.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "reports/engine/SheetExport.h"
#include "reports/engine/TemplateLoader.h"
#include "reports/sheets/ReportBinding.h"
#include "reports/sheets/ReportCatalogue.h"
#include "shell/AppState.h"

#include <optional>
#include <variant>

namespace cli {

namespace {

// Defaults match the option help: the start is 9:00, held as the two strings the page's hour and
// minute boxes would hold. An empty prep means no --prep was given, which differs from --prep "".
struct EndocrineOptions {
    endocrine::Species species = endocrine::Species::Canine;
    int test = endocrine::noTest;
    QString weight;
    std::optional<QString> prep;
    QString startHour = QStringLiteral("9");
    QString startMinute = QStringLiteral("0");
    QString name;
    QString vet;
    bool acceptLate = false;
    bool acceptWarnings = false;
    QString database;
    QString outFile;
};

QString testList()
{
    QString text = QStringLiteral("Tests (N, the test's button):\n");
    for (const endocrine::TestEntry &test : endocrine::EndocrineCatalogue::tests())
        text += QStringLiteral("  %1  %2\n").arg(test.index, 2).arg(test.caption);
    return text;
}

// The values of the command's options, checked one by one. A usage error when one does not
// make sense; whether the weight, preparation and start make a test is the preview's check.
std::variant<EndocrineOptions, OptionError> interpret(const ParsedOptions &parsed, const QString &storedDatabase)
{
    const auto wrong = [](const QString &message) { return OptionError{WrongUsage, message}; };
    EndocrineOptions options;
    const QString species = parsed.value(QStringLiteral("species"));
    // The match is exact and case-sensitive: "Canine" is refused.
    if (species == QLatin1String("canine"))
        options.species = endocrine::Species::Canine;
    else if (species == QLatin1String("feline"))
        options.species = endocrine::Species::Feline;
    else
        return wrong(QStringLiteral("--species must be canine or feline, not \"%1\"").arg(species));
    bool ok = false;
    // Text that is not a number, such as "x" or "", fails toInt; a number with no test in the
    // catalogue fails the catalogue lookup. Both are wrong usage.
    options.test = parsed.value(QStringLiteral("test")).toInt(&ok);
    if (!ok || !endocrine::EndocrineCatalogue::test(options.test))
        return wrong(QStringLiteral("--test must be a number from 0 to 13, not \"%1\"")
                         .arg(parsed.value(QStringLiteral("test"))));
    options.weight = parsed.value(QStringLiteral("weight"));
    if (parsed.isSet(QStringLiteral("prep")))
        options.prep = parsed.value(QStringLiteral("prep"));
    if (parsed.isSet(QStringLiteral("start"))) {
        // The hour and the minute go on as the page's two boxes would hold them.
        const QStringList parts = parsed.value(QStringLiteral("start")).split(QLatin1Char(':'));
        if (parts.size() != 2)
            return wrong(
                QStringLiteral("--start must be HH:MM, not \"%1\"").arg(parsed.value(QStringLiteral("start"))));
        options.startHour = parts[0];
        options.startMinute = parts[1];
    }
    options.name = parsed.value(QStringLiteral("name"));
    options.vet = parsed.value(QStringLiteral("vet"));
    options.acceptLate = parsed.isSet(QStringLiteral("accept-late"));
    options.acceptWarnings = parsed.isSet(QStringLiteral("accept-warnings"));
    options.database = CommonOptions::databaseOf(parsed, storedDatabase);
    // Empty when --out is not given, which is what run tests before exporting.
    options.outFile = parsed.value(QStringLiteral("out"));
    return options;
}

// A sheet asked for must be one the program can make before the record is stored. Empty when
// it can, or when the preview will refuse the test for the species anyway.
QString sheetProblem(const EndocrineOptions &options)
{
    // The catalogue lookup cannot miss here, because interpret has already refused an unknown
    // test.
    const endocrine::TestVariant &variant = endocrine::EndocrineCatalogue::test(options.test)->variant(options.species);
    if (variant.barred())
        return QString();
    const std::optional<reports::CatalogueEntry> sheet =
        reports::ReportCatalogue::find(reports::ReportFamily::Endocrine, variant.code);
    if (!sheet)
        return reports::ReportBinding::noSheetMessage(variant.code);
    reports::Template tmpl;
    QString error;
    // The template is loaded only to show that it can be; tmpl is discarded.
    if (!reports::TemplateLoader::load(sheet->templateName, &tmpl, &error))
        return QStringLiteral("The sheet for the test code %1 cannot be made: %2").arg(variant.code, error);
    return QString();
}

}  // namespace

CommandSpec endocrineCommandSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("endocrine");
    spec.synopsis = QStringLiteral("vorlan endocrine --species canine|feline --test N --weight TEXT [--prep TEXT] "
                                   "[--start HH:MM] [--name TEXT] [--vet TEXT] [--accept-late] [--accept-warnings] "
                                   "[--out FILE] [--database LOCATION]");
    spec.summary = QStringLiteral("The endocrine page's Preview Report: computes the amount to inject, checks the "
                                  "finish time against the practice's latest time for bloods, stores the record "
                                  "and prints CurrentReportCode=CODE, then Field=value for every field of the "
                                  "stored row; with --out, renders the sheet. A warning goes to standard error and "
                                  "refuses (exit 1) unless accepted.");
    spec.options = {
        {QStringLiteral("species"), QStringLiteral("canine|feline"), QStringLiteral("the patient's species"), false,
         true, true},
        {QStringLiteral("test"), QStringLiteral("N"), QStringLiteral("the test, 0 to 13 (listed below)"), false, true,
         true},
        {QStringLiteral("weight"), QStringLiteral("TEXT"), QStringLiteral("the weight, as typed into the Weight box"),
         false, true, false},
        {QStringLiteral("prep"), QStringLiteral("TEXT"),
         QStringLiteral("the preparation's strength (default: the test's usual one)"), false, false, false},
        {QStringLiteral("start"), QStringLiteral("HH:MM"), QStringLiteral("the start time (default 9:00)"), false,
         false, true},
        {QStringLiteral("name"), QStringLiteral("TEXT"), QStringLiteral("the patient's name (default \"No Name\")"),
         false, false, false},
        {QStringLiteral("vet"), QStringLiteral("TEXT"), QStringLiteral("the vet in charge (default \"Duty Vet\")"),
         false, false, false},
        {QStringLiteral("accept-late"), QString(),
         QStringLiteral("go on past the warning that the test finishes after the latest time for bloods"), false, false,
         false},
        {QStringLiteral("accept-warnings"), QString(), QStringLiteral("go on past every warning"), false, false, false},
        CommonOptions::out(false),
        CommonOptions::database(),
    };
    // fullHelp strips the exit codes again but keeps the test list.
    spec.notes = testList() + CommonOptions::exitCodesHelp();
    return spec;
}

int runEndocrineCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err)
{
    const CommandSpec spec = endocrineCommandSpec();
    const std::variant<ParsedOptions, int> read = CommonOptions::readOrAnswer(spec, args, out, err);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const ParsedOptions &parsed = std::get<ParsedOptions>(read);
    const std::variant<EndocrineOptions, OptionError> interpreted = interpret(parsed, databasePath);
    if (const auto *error = std::get_if<OptionError>(&interpreted))
        return CommonOptions::report(*error, spec, err);
    const EndocrineOptions &options = std::get<EndocrineOptions>(interpreted);

    // Both checks come before the database is opened, so an unusable --out refuses with nothing
    // stored.
    if (parsed.isSet(QStringLiteral("out"))) {
        if (const std::optional<OptionError> problem = OutputFileCheck::check(options.outFile, options.database))
            return CommonOptions::report(*problem, spec, err);
        if (const QString problem = sheetProblem(options); !problem.isEmpty()) {
            err << problem << " Nothing was stored.\n";
            return Refused;
        }
    }

    // The shared AppState is given the chosen database before it is opened.
    shell::AppState::instance().databasePath = options.database;
    QString error;
    std::optional<practice::Database> database =
        practice::Database::open(options.database, QStringLiteral("endocrine"), &error);
    if (!database) {
        err << error << '\n';
        return DatabaseOrFileError;
    }

    // The page as a fresh opening shows it, then the options typed into it. The name and the vet
    // are never taken over from the last stored patient.
    const endocrine::EndocrinePageStart start = endocrine::EndocrinePageStart::read(*database);
    endocrine::PageInputs page;
    page.species = options.species;
    page.test = options.test;
    page.weight = options.weight;
    // The weight units and the latest time for bloods come from the page's fresh start, not from
    // any option.
    page.weightUnits = start.weightUnits;
    // Only a missing --prep falls back to the test's usual preparation; --prep "" stays empty.
    page.preparation = options.prep.value_or(endocrine::EndocrineCatalogue::test(options.test)->preparation);
    page.startHour = options.startHour;
    page.startMinute = options.startMinute;
    page.name = options.name;
    page.vet = options.vet;
    page.latestBloods = start.latestBloods;

    // A warning goes to standard error either way; without its option it refuses, as Cancel does.
    endocrine::EndocrinePreview preview(*database, [&](const endocrine::PreviewWarning &warning) {
        err << warning.text << '\n';
        const bool late = warning.kind == endocrine::PreviewWarning::Kind::LateFinish;
        return options.acceptWarnings || (late && options.acceptLate);
    });
    const endocrine::EndocrineOutcome outcome = preview.run(page);
    switch (outcome.status) {
    case endocrine::EndocrineOutcome::Status::Stored: break;
    case endocrine::EndocrineOutcome::Status::Cancelled:
        err << "Nothing was stored: give --accept-warnings"
            << (outcome.focusControl == QLatin1String("StartHr") ? " or --accept-late" : "") << " to go on.\n";
        return Refused;
    case endocrine::EndocrineOutcome::Status::Refused:
    case endocrine::EndocrineOutcome::Status::Barred: err << outcome.message << '\n'; return Refused;
    case endocrine::EndocrineOutcome::Status::DatabaseFailed:
        err << outcome.message << '\n';
        return DatabaseOrFileError;
    }

    // The record is printed before any sheet is made, so a bind or export failure below still
    // leaves it stored and printed, with exit 1 or 3.
    writeStoredRecord(out, outcome.code, outcome.record, practice::protocolsLayout());

    if (!options.outFile.isEmpty()) {
        const std::optional<reports::BoundReport> bound =
            reports::ReportBinding::bind(reports::ReportFamily::Endocrine, outcome.code, outcome.record, &error);
        if (!bound) {
            err << error << '\n';
            return Refused;
        }
        if (!reports::exportDocument(bound->document, options.outFile, &error)) {
            err << error << '\n';
            return DatabaseOrFileError;
        }
    }
    return Done;
}

}  // namespace cli
