/*
 * Implements the history listing command and the rendering of one stored preview entry.
 * runHistoryCommand reads its options through CommonOptions, turns --family, --patient and --limit
 * into a PreviewHistoryFilter, opens the database and prints each entry as one tab-separated line.
 * renderHistoryEntry parses an id, loads that entry, picks the sheet family from the family
 * recorded in the entry, binds the entry's own code and record, and exports the document. Failures
 * map to ExitCode values: usage problems give 2, an absent entry or a record that cannot be bound
 * gives 1, and database or file problems give 3.
 */
#include "HistoryCommand.h"

#include "CommandLine.h"
#include "CommonOptions.h"
#include "ExitCode.h"

#include "practice/Database.h"
#include "practice/PreviewHistory.h"
#include "reports/engine/SheetExport.h"
#include "reports/sheets/ReportBinding.h"
#include "reports/sheets/ReportCatalogue.h"
#include "reports/sheets/SheetFamily.h"

#include <optional>

namespace cli {

namespace {

// One entry is one line whatever a stored name holds.
QString field(const QString &text)
{
    // Every character in the Other_Control category becomes a space, so a stored name holding a
    // tab or a newline cannot add a column or split an entry over two lines; "A\tB" prints as "A
    // B".
    QString flat = text;
    for (QChar &c : flat)
        if (c.category() == QChar::Other_Control)
            c = QLatin1Char(' ');
    return flat;
}

}  // namespace

CommandSpec historyCommandSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("history");
    spec.synopsis =
        QStringLiteral("vorlan history [--family chemo|endocrine] [--patient TEXT] [--limit N] [--database LOCATION]");
    spec.summary = QStringLiteral("Lists the preview history, newest first, one entry a line, tab-separated: id, time "
                                  "(ISO 8601, UTC), workstation, user, protocol code, patient. "
                                  "\"vorlan sheet --history ID\" renders an entry.");
    // The booleans are repeatable, required and nonEmpty, in that order: an empty --family or
    // --limit is wrong usage in the reader, while --patient accepts an empty text.
    spec.options = {
        {QStringLiteral("family"), QStringLiteral("chemo|endocrine"), QStringLiteral("only this family's previews"),
         false, false, true},
        {QStringLiteral("patient"), QStringLiteral("TEXT"),
         QStringLiteral("only patients whose name holds TEXT, in any letter case"), false, false, false},
        {QStringLiteral("limit"), QStringLiteral("N"), QStringLiteral("at most N entries (a whole number, 1 or more)"),
         false, false, true},
        CommonOptions::database(),
    };
    spec.notes = CommonOptions::exitCodesHelp();
    return spec;
}

int runHistoryCommand(const QStringList &args, const QString &storedDatabase, QTextStream &out, QTextStream &err)
{
    const CommandSpec spec = historyCommandSpec();
    // An int in the variant means the reader has already answered, with help or an error, and is
    // returned unchanged as the exit code.
    const std::variant<ParsedOptions, int> read = CommonOptions::readOrAnswer(spec, args, out, err);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const ParsedOptions &options = std::get<ParsedOptions>(read);
    practice::PreviewHistoryFilter filter;
    if (options.isSet(QStringLiteral("family"))) {
        const QString family = options.value(QStringLiteral("family"));
        // The family is checked before the database is opened, so a mistyped name is wrong usage
        // (exit 2) even when the database is unreachable.
        if (!practice::PreviewFamily::named(family))
            return CommonOptions::report(
                OptionError{WrongUsage, QStringLiteral("--family must be chemo or endocrine, not \"%1\"").arg(family)},
                spec, err);
        filter.family = family;
    }
    // When --patient is absent, value() falls back to an empty QString.
    filter.patientText = options.value(QStringLiteral("patient"));
    if (options.isSet(QStringLiteral("limit"))) {
        const QString limit = options.value(QStringLiteral("limit"));
        bool ok = false;
        // "abc" and a number too large for an int fail the conversion; "0" and "-3" convert but
        // fail the lower bound; both cases give exit 2.
        filter.limit = limit.toInt(&ok);
        if (!ok || filter.limit < 1)
            return CommonOptions::report(
                OptionError{WrongUsage,
                            QStringLiteral("--limit must be a whole number of at least 1, not \"%1\"").arg(limit)},
                spec, err);
    }
    const QString databasePath = CommonOptions::databaseOf(options, storedDatabase);

    QString error;
    std::optional<practice::Database> database =
        practice::Database::open(databasePath, QStringLiteral("vorlan history"), &error);
    if (!database) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    // Nothing in the optional means the query failed; an empty list is a success that prints
    // nothing and exits 0.
    const std::optional<QList<practice::PreviewHistoryEntry>> entries =
        practice::PreviewHistory::entries(*database, filter, &error);
    if (!entries) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    // The id and the time are printed as they are; only the stored texts pass through field().
    for (const practice::PreviewHistoryEntry &entry : *entries)
        out << entry.id << '\t' << entry.timeText() << '\t' << field(entry.stamp.workstation) << '\t'
            << field(entry.stamp.user) << '\t' << field(entry.code) << '\t' << field(entry.patient) << '\n';
    return Done;
}

int renderHistoryEntry(const QString &idText, const QString &outFile, const QString &databasePath, QTextStream &err)
{
    bool ok = false;
    // The id is read as a 64-bit number, and anything below 1 is refused before the database is
    // opened.
    const qint64 id = idText.toLongLong(&ok);
    if (!ok || id < 1) {
        err << "vorlan sheet: --history takes the id of a preview history entry, not \"" << idText << "\"\n";
        return WrongUsage;
    }
    QString error;
    std::optional<practice::Database> database =
        practice::Database::open(databasePath, QStringLiteral("vorlan sheet"), &error);
    if (!database) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    const std::optional<practice::PreviewHistoryEntry> entry = practice::PreviewHistory::entry(*database, id, &error);
    // An empty optional with an empty error means the id was not found, which is a refusal (1); an
    // error text means the lookup itself failed (3).
    if (!entry) {
        if (!error.isEmpty()) {
            err << error << '\n';
            return DatabaseOrFileError;
        }
        err << QStringLiteral("The preview history holds no entry %1.").arg(id) << '\n';
        return Refused;
    }
    // ofRecordFamily returns null for a recorded family that has no sheets, which is refused
    // rather than rendered.
    const reports::SheetFamily *sheets = reports::SheetFamily::ofRecordFamily(entry->family);
    if (!sheets) {
        err << QStringLiteral("The preview history entry %1 is of the family \"%2\", which this program has no sheets "
                              "for.")
                   .arg(id)
                   .arg(entry->family)
            << '\n';
        return Refused;
    }
    const reports::ReportFamily family = sheets->key;
    // The entry's own code is bound to its own record, so no mismatch check of the kind the --code
    // path makes is needed here.
    const std::optional<reports::BoundReport> bound =
        reports::ReportBinding::bind(family, entry->code, entry->record, &error);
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
