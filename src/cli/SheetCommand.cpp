/*
 * Implements the sheet command, which renders a stored record or a preview-history entry to a
 * file. runSheetCommand requires exactly one of --code and --history and checks --out through
 * OutputFileCheck before anything else; --history then goes to renderHistoryEntry. For --code it
 * resolves the family, reads that family's stored record, refuses a record whose protocol CODE's
 * sheet does not print, then binds and exports. The help notes list every family's codes and mark
 * those whose template resource is absent.
 */
#include "SheetCommand.h"

#include "CommonOptions.h"
#include "ExitCode.h"
#include "HistoryCommand.h"
#include "OutputFileCheck.h"

#include "chemo/ChemoCatalogue.h"
#include "chemo/ChemoRecord.h"
#include "endocrine/EndocrineCatalogue.h"
#include "reports/engine/SheetExport.h"
#include "reports/engine/TemplateLoader.h"
#include "reports/sheets/ReportBinding.h"
#include "reports/sheets/ReportCatalogue.h"
#include "reports/sheets/SheetFamily.h"
#include "shell/AppState.h"

#include <QFile>
#include <QHash>
#include <QTextStream>

namespace cli {

namespace {

QString codeList()
{
    QString text = QStringLiteral("Sheet codes (CODE, the sheet's title):\n");
    for (const reports::SheetFamily &family : reports::SheetFamily::all()) {
        text += QStringLiteral("  %1:\n").arg(family.name);
        for (const reports::CatalogueEntry &entry : family.codes) {
            // A code is listed as built only when its template resource exists; otherwise " (no
            // sheet yet)" follows its caption.
            const bool built = QFile::exists(reports::TemplateLoader::resourcePath(entry.templateName));
            // A field width of -14 left-aligns the code and pads it to 14 characters, so "ABC"
            // gets 11 spaces; a longer code is not cut.
            text += QStringLiteral("    %1 %2%3\n")
                        .arg(entry.code, -14)
                        .arg(entry.caption, built ? QString() : QStringLiteral(" (no sheet yet)"));
        }
    }
    return text;
}

// Empty when the stored record is one that CODE's sheet prints; otherwise the refusal. The code
// is the user's choice here, not the preview's: drawing one protocol's doses under another
// protocol's sheet would put the right numbers on the wrong sheet.
QString recordMismatch(reports::ReportFamily family, const QString &code, const QVariantMap &record)
{
    // Which protocol names each family's record holds under a code.
    static const QHash<reports::ReportFamily, QStringList (*)(const QString &)> namesOf{
        {reports::ReportFamily::Chemotherapy, &chemo::ChemoRecord::protocolNamesOf},
        {reports::ReportFamily::Endocrine, &endocrine::EndocrineCatalogue::testNamesOf},
    };
    // The protocol name is read from the field that ReportBinding names for this family; the
    // record matches when that name is among the names CODE maps to.
    const QString stored = record.value(reports::ReportBinding::protocolField(family)).toString();
    if (namesOf.value(family)(code).contains(stored))
        return QString();
    return QStringLiteral("The stored record holds the protocol \"%1\", which the sheet for the protocol code \"%2\" "
                          "does not print. Preview that protocol first.")
        .arg(stored, code);
}

}  // namespace

CommandSpec sheetCommandSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("sheet");
    spec.synopsis = QStringLiteral("vorlan sheet --code CODE --out FILE [--database LOCATION]\n"
                                   "       vorlan sheet --history ID --out FILE [--database LOCATION]");
    spec.summary = QStringLiteral("With --code, renders the stored record of CODE's family with CODE's sheet, as the "
                                  "report window shows it; refuses a stored record of another protocol. With "
                                  "--history, renders one entry of the preview history (\"vorlan history\" lists "
                                  "them) with its own sheet. Prints nothing on success.");
    spec.options = {
        {QStringLiteral("code"), QStringLiteral("CODE"), QStringLiteral("the sheet's code (listed below)"), false,
         false, false},
        {QStringLiteral("history"), QStringLiteral("ID"), QStringLiteral("the id of a preview history entry"), false,
         false, true},
        CommonOptions::out(true),
        CommonOptions::database(),
    };
    // The spec is built on every run, so the resource check in codeList runs even when no help is
    // printed.
    spec.notes = codeList() + CommonOptions::exitCodesHelp();
    return spec;
}

int runSheetCommand(const QStringList &args, const QString &databasePath, QTextStream &out, QTextStream &err)
{
    const CommandSpec spec = sheetCommandSpec();
    const std::variant<ParsedOptions, int> read = CommonOptions::readOrAnswer(spec, args, out, err);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const ParsedOptions &options = std::get<ParsedOptions>(read);

    // Comparing the two isSet results catches both cases at once: neither option given, and both
    // given.
    if (options.isSet(QStringLiteral("code")) == options.isSet(QStringLiteral("history")))
        return CommonOptions::report(OptionError{WrongUsage, QStringLiteral("give either --code or --history")}, spec,
                                     err);
    const QString code = options.value(QStringLiteral("code"));
    const QString outFile = options.value(QStringLiteral("out"));
    const QString database = CommonOptions::databaseOf(options, databasePath);
    // The output check precedes the history path and any database read, so a file that cannot be
    // written fails before the stored record is touched.
    if (const std::optional<OptionError> problem = OutputFileCheck::check(outFile, database))
        return CommonOptions::report(*problem, spec, err);
    if (options.isSet(QStringLiteral("history")))
        return renderHistoryEntry(options.value(QStringLiteral("history")), outFile, database, err);

    // Refused before the database is touched, so a missing database does not hide the reason.
    const std::optional<reports::ReportFamily> family = reports::ReportCatalogue::familyOf(code);
    if (!family) {
        err << reports::ReportBinding::noSheetMessage(code) << '\n';
        return Refused;
    }

    // The process-wide AppState is pointed at the same location that readStoredRecord receives,
    // before the record is read.
    shell::AppState::instance().databasePath = database;
    QString error;
    const std::optional<QVariantMap> record =
        reports::ReportBinding::readStoredRecord(*family, database, QStringLiteral("vorlan sheet"), &error);
    if (!record) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    // A mismatch is a refusal (1): drawing the stored doses under a sheet for another protocol is
    // never attempted.
    if (const QString mismatch = recordMismatch(*family, code, *record); !mismatch.isEmpty()) {
        err << mismatch << '\n';
        return Refused;
    }
    // A bind failure is a refusal (1), while a failed export is a file error (3).
    const std::optional<reports::BoundReport> bound = reports::ReportBinding::bind(*family, code, *record, &error);
    if (!bound) {
        err << error << '\n';
        return Refused;
    }
    if (!reports::exportDocument(bound->document, outFile, &error)) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    return Done;
}

}  // namespace cli
