/*
 * Copies one practice database to a new location. After the options are read, empty FROM or TO
 * words are refused as wrong usage. DatabaseCopy::copy does the work and fills the per-table row
 * counts, which are printed one table per line; a failed copy prints only the message on standard
 * error and exits 3.
 */
#include "CopyDbCommand.h"

#include "CommonOptions.h"
#include "ExitCode.h"
#include "practice/DatabaseCopy.h"

namespace cli {

CommandSpec copyDbCommandSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("copy-db");
    spec.synopsis = QStringLiteral("vorlan copy-db FROM TO");
    spec.summary = QStringLiteral(
        "Copies a whole practice database (practice details, both protocol records, vets, conversions and the "
        "preview history) from FROM to TO, each a file path or postgresql://[user@]host[:port]/database. TO must "
        "be a file that does not exist yet, or a server database that holds none of the practice's tables. The "
        "rows of every table are counted on both sides afterwards and printed, tab-separated: table, rows.");
    spec.positionalNames = {QStringLiteral("FROM"), QStringLiteral("TO")};
    spec.notes = CommonOptions::exitCodesHelp();
    return spec;
}

int runCopyDbCommand(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const CommandSpec spec = copyDbCommandSpec();
    const std::variant<ParsedOptions, int> read = CommonOptions::readOrAnswer(spec, arguments, out, err);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const ParsedOptions &options = std::get<ParsedOptions>(read);
    // value() gives an empty string for a missing position, so a missing word and an empty one are
    // refused alike below.
    const QString from = options.positional.value(0);
    const QString to = options.positional.value(1);
    if (from.isEmpty() || to.isEmpty())
        return CommonOptions::report(OptionError{WrongUsage, QStringLiteral("FROM and TO must not be empty")}, spec,
                                     err);
    practice::DatabaseCopy::TableCounts counts;
    QString error;
    if (!practice::DatabaseCopy::copy(from, to, &counts, &error)) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    // One line per table, "table<TAB>rows", in the order that TableCounts iterates.
    for (const auto &[table, rows] : counts)
        out << table << '\t' << rows << '\n';
    return Done;
}

}  // namespace cli
