/*
 * Runs the unit converter for one row of the practice's conversions table. It reads ASPECT and
 * VALUE, opens the chosen database, reads the table, finds the row for ASPECT and asks
 * ConversionTable::summary for the chosen direction, then prints the result. A database or table
 * that cannot be read exits 3; an unknown aspect, or a value the summary rejects, exits 1 with the
 * message on standard error.
 */
#include "ConvertCommand.h"

#include "CommonOptions.h"
#include "ExitCode.h"

#include "converter/ConversionTable.h"
#include "practice/Database.h"

namespace cli {

CommandSpec convertCommandSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("convert");
    spec.synopsis = QStringLiteral("vorlan convert ASPECT VALUE [--gravimetric-to-si] [--database LOCATION]");
    spec.summary = QStringLiteral("Prints the unit converter's summary for the row ASPECT of the conversions table: "
                                  "VALUE in the SI unit converted to the gravimetric unit, or the other way round. "
                                  "VALUE is read as the converter reads it (\"5abc\" converts as 5).");
    // The empty value name makes --gravimetric-to-si a flag that takes no value; only its presence
    // is tested below.
    spec.options = {
        OptionSpec{QStringLiteral("gravimetric-to-si"), QString(),
                   QStringLiteral("convert from the gravimetric unit to the SI unit"), false, false, false},
        CommonOptions::database(),
    };
    spec.positionalNames = {QStringLiteral("ASPECT"), QStringLiteral("VALUE")};
    spec.notes = CommonOptions::exitCodesHelp();
    return spec;
}

int runConvertCommand(const QStringList &args, const QString &storedDatabase, QTextStream &out, QTextStream &err)
{
    const CommandSpec spec = convertCommandSpec();
    const std::variant<ParsedOptions, int> read = CommonOptions::readOrAnswer(spec, args, out, err);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const ParsedOptions &options = std::get<ParsedOptions>(read);
    // at(0) and at(1) rely on the reader having delivered both positionals that the spec names.
    const QString aspect = options.positional.at(0);
    const QString value = options.positional.at(1);

    QString error;
    std::optional<practice::Database> database = practice::Database::open(
        CommonOptions::databaseOf(options, storedDatabase), QStringLiteral("vorlan convert"), &error);
    if (!database) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    const std::optional<converter::ConversionTable> table = converter::ConversionTable::read(*database, &error);
    if (!table) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    // A negative index means the table has no row for ASPECT; the command then refuses instead of
    // converting.
    const int row = table->find(aspect);
    if (row < 0) {
        err << QStringLiteral("The conversions table holds no aspect \"%1\".").arg(aspect) << '\n';
        return Refused;
    }
    // Without the flag, the direction is SI to gravimetric.
    const converter::Direction direction = options.isSet(QStringLiteral("gravimetric-to-si"))
                                               ? converter::Direction::GravimetricToSi
                                               : converter::Direction::SiToGravimetric;
    const std::optional<QString> summary =
        converter::ConversionTable::summary(table->rows().at(row), value, direction, &error);
    if (!summary) {
        err << error << '\n';
        return Refused;
    }
    out << *summary << '\n';
    return Done;
}

}  // namespace cli
