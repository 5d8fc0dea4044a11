#include "EndocrineCommand.h"

#include "CommandLine.h"
#include "RecordOutput.h"
#include "endocrine/EndocrineCatalogue.h"
#include "endocrine/EndocrinePageStart.h"
#include "endocrine/EndocrinePreview.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "reports/engine/TemplateLoader.h"
#include "reports/sheets/ReportCatalogue.h"
#include "reports/sheets/SheetRenderer.h"

#include <QFileInfo>
#include <optional>

namespace cli {

namespace {

const char *const kEndocrineUsage =
    "Usage: vorlan endocrine --species canine|feline --test N --weight TEXT [--prep TEXT] [--start HH:MM]\n"
    "                        [--name TEXT] [--vet TEXT] [--accept-late] [--accept-warnings] [--out FILE]\n"
    "N is the test button 0..13; --prep defaults to the test's usual preparation, --start to 9:00.\n"
    "--accept-late goes on past the finish-time warning; --accept-warnings past every warning.\n"
    "FILE ends in .pdf, .png or .txt.\n";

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
    QString outFile;
};

// Everything about reading the words of the command: `--x v` or `--x=v`, each option at most
// once. False with `problem` set on a usage error.
bool readEndocrineOptions(const QStringList &args, EndocrineOptions *options, QString *problem)
{
    const QStringList valued{"--species", "--test", "--weight", "--prep", "--start", "--name", "--vet", "--out"};
    const QStringList flags{"--accept-late", "--accept-warnings"};
    QStringList seen;
    std::optional<QString> species, test, weight, start;
    for (int i = 0; i < args.size(); ++i) {
        QString option = args[i];
        std::optional<QString> value;
        if (const qsizetype eq = option.indexOf(QLatin1Char('=')); option.startsWith(QLatin1String("--")) && eq > 0) {
            value = option.mid(eq + 1);
            option = option.left(eq);
        }
        if (flags.contains(option)) {
            if (value) {
                *problem = QStringLiteral("%1 takes no value").arg(option);
                return false;
            }
        } else if (valued.contains(option)) {
            if (!value) {
                if (i + 1 >= args.size()) {
                    *problem = QStringLiteral("%1 needs a value").arg(option);
                    return false;
                }
                value = args[++i];
            }
        } else {
            *problem = QStringLiteral("Unknown option: %1").arg(args[i]);
            return false;
        }
        if (seen.contains(option)) {
            *problem = QStringLiteral("%1 given twice").arg(option);
            return false;
        }
        seen << option;

        if (option == QLatin1String("--accept-late"))
            options->acceptLate = true;
        else if (option == QLatin1String("--accept-warnings"))
            options->acceptWarnings = true;
        else if (option == QLatin1String("--species"))
            species = *value;
        else if (option == QLatin1String("--test"))
            test = *value;
        else if (option == QLatin1String("--weight"))
            weight = *value;
        else if (option == QLatin1String("--prep"))
            options->prep = *value;
        else if (option == QLatin1String("--start"))
            start = *value;
        else if (option == QLatin1String("--name"))
            options->name = *value;
        else if (option == QLatin1String("--vet"))
            options->vet = *value;
        else if (option == QLatin1String("--out"))
            options->outFile = *value;
    }
    if (!species || !test || !weight) {
        *problem = QStringLiteral("--species, --test and --weight are required");
        return false;
    }
    if (*species == QLatin1String("canine"))
        options->species = endocrine::Species::Canine;
    else if (*species == QLatin1String("feline"))
        options->species = endocrine::Species::Feline;
    else {
        *problem = QStringLiteral("--species must be canine or feline, not '%1'").arg(*species);
        return false;
    }
    bool ok = false;
    options->test = test->toInt(&ok);
    if (!ok || !endocrine::EndocrineCatalogue::test(options->test)) {
        *problem = QStringLiteral("--test must be a number from 0 to 13, not '%1'").arg(*test);
        return false;
    }
    options->weight = *weight;
    if (start) {
        // The hour and the minute go on as the page's two boxes would hold them; whether they make
        // a time is the preview's check.
        const QStringList parts = start->split(QLatin1Char(':'));
        if (parts.size() != 2) {
            *problem = QStringLiteral("--start must be HH:MM, not '%1'").arg(*start);
            return false;
        }
        options->startHour = parts[0];
        options->startMinute = parts[1];
    }
    if (seen.contains(QStringLiteral("--out"))) {
        const QString suffix = QFileInfo(options->outFile).suffix().toLower();
        if (options->outFile.isEmpty() ||
            (suffix != QLatin1String("pdf") && suffix != QLatin1String("png") && suffix != QLatin1String("txt"))) {
            *problem =
                QStringLiteral("--out must name a file ending in .pdf, .png or .txt, not '%1'").arg(options->outFile);
            return false;
        }
    }
    return true;
}

// Checks made before anything is stored, so a sheet that cannot be written leaves the record as
// it was. Empty when the file can be written.
QString outputProblem(const EndocrineOptions &options, const QString &databasePath)
{
    const QFileInfo file(options.outFile);
    if (file.absoluteFilePath() == QFileInfo(databasePath).absoluteFilePath())
        return QStringLiteral("The output file %1 is the practice database itself").arg(options.outFile);
    const QFileInfo folder(file.absolutePath());
    if (!folder.isDir() || !folder.isWritable())
        return QStringLiteral("The folder of the output file %1 does not exist or cannot be written to")
            .arg(options.outFile);
    if (file.isDir())
        return QStringLiteral("The output file %1 is a folder").arg(options.outFile);
    const endocrine::TestVariant &variant = endocrine::EndocrineCatalogue::test(options.test)->variant(options.species);
    if (variant.barred())
        return QString();  // the preview refuses it before any sheet is wanted
    const std::optional<reports::CatalogueEntry> sheet =
        reports::ReportCatalogue::find(reports::ReportFamily::Endocrine, variant.code);
    if (!sheet)
        return QStringLiteral("There is no sheet for the test code %1").arg(variant.code);
    reports::Template tmpl;
    QString error;
    if (!reports::TemplateLoader::load(sheet->templateName, &tmpl, &error))
        return QStringLiteral("The sheet for the test code %1 cannot be made: %2").arg(variant.code, error);
    return QString();
}

}  // namespace

int runEndocrineCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err)
{
    if (args == QStringList{QStringLiteral("--help")}) {
        out << kEndocrineUsage;
        for (const endocrine::TestEntry &test : endocrine::EndocrineCatalogue::tests())
            out << "  " << test.index << "  " << test.caption << '\n';
        return Done;
    }
    EndocrineOptions options;
    QString problem;
    if (!readEndocrineOptions(args, &options, &problem)) {
        err << problem << '\n' << kEndocrineUsage;
        return WrongUsage;
    }
    if (!options.outFile.isEmpty()) {
        const QString cannotWrite = outputProblem(options, databasePath);
        if (!cannotWrite.isEmpty()) {
            err << cannotWrite << "; nothing was stored.\n";
            return DatabaseOrFileError;
        }
    }

    QString error;
    std::optional<practice::Database> database =
        practice::Database::open(databasePath, QStringLiteral("endocrine"), &error);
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
    page.weightUnits = start.weightUnits;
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
        err << "Nothing was stored: give "
            << "--accept-warnings" << (outcome.focusControl == QLatin1String("StartHr") ? " or --accept-late" : "")
            << " to go on.\n";
        return Refused;
    case endocrine::EndocrineOutcome::Status::Refused:
    case endocrine::EndocrineOutcome::Status::Barred: err << outcome.message << '\n'; return Refused;
    case endocrine::EndocrineOutcome::Status::DatabaseFailed:
        err << outcome.message << '\n';
        return DatabaseOrFileError;
    }

    writeStoredRecord(out, outcome.code, outcome.record, practice::protocolsLayout());

    if (!options.outFile.isEmpty()) {
        const std::optional<reports::CatalogueEntry> sheet =
            reports::ReportCatalogue::find(reports::ReportFamily::Endocrine, outcome.code);
        if (!sheet || !reports::renderSheet(sheet->templateName, outcome.record, options.outFile, &error)) {
            err << (sheet ? error : QStringLiteral("There is no sheet for the test code %1").arg(outcome.code)) << '\n';
            return DatabaseOrFileError;
        }
    }
    return Done;
}

}  // namespace cli
