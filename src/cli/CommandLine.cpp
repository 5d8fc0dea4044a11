/*
 * Turns the program's words into one command run and builds the full help. commandIndex finds the
 * command word by skipping --database and its value wherever they stand, so isCommand, needsFonts
 * and run agree on the command and pass on the remaining words with that word removed. run handles
 * help and --version itself, hands init-db, copy-db and calc to their runners, and sends the
 * database commands through a table of runners together with the practice's stored database path.
 * That path is read from the settings only when no --database is given. needsFonts reads the
 * options of chemo, endocrine and sheet ahead of run, to tell whether the GUI stack must start.
 */
#include "CommandLine.h"

#include "CalcCommand.h"
#include "ChemoCommand.h"
#include "CommonOptions.h"
#include "ConvertCommand.h"
#include "CopyDbCommand.h"
#include "EndocrineCommand.h"
#include "HistoryCommand.h"
#include "OptionReader.h"
#include "SheetCommand.h"
#include "app/StartUp.h"
#include "practice/Database.h"
#include "shell/AppState.h"

#include <QHash>

#include <algorithm>

namespace cli {

namespace {

const QString kDatabase = QStringLiteral("--database");

// Matches both spellings: "--database" alone, whose value is the next word, and "--database=LOC",
// whose value is in the same word. A word such as "--databases" matches neither.
bool isDatabaseOption(const QString &arg)
{
    return arg == kDatabase || arg.startsWith(kDatabase + QLatin1Char('='));
}

// The index of the command word: the first word that is not --database or its value; -1 when
// there is none.
int commandIndex(const QStringList &arguments)
{
    // Trace for ["--database", "x.db", "chemo"]: i=0 is the bare option, ++i steps over "x.db",
    // and the loop returns 2. A bare --database as the last word steps past the end and gives -1,
    // and ["--database", "chemo"] also gives -1, because "chemo" is taken as the value.
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == kDatabase) {
            ++i;
            continue;
        }
        if (isDatabaseOption(arguments[i]))
            continue;
        // Any other word is the command, even one starting with "--": this is how "--help", "-h"
        // and "--version" reach run as commands, and an unknown option is reported there as an
        // unknown command.
        return i;
    }
    return -1;
}

// Describes --version like any other command so that its words go through OptionReader. Beyond the
// reader's own help, its only option is --database.
CommandSpec versionSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("--version");
    spec.synopsis = QStringLiteral("vorlan --version");
    spec.summary = QStringLiteral("Prints the application title and version.");
    spec.options = {CommonOptions::database()};  // accepted and unused, as scripts pass it to every command
    return spec;
}

CommandSpec initDbSpec()
{
    CommandSpec spec;
    spec.name = QStringLiteral("init-db");
    spec.synopsis = QStringLiteral("vorlan init-db LOCATION");
    spec.summary = QStringLiteral("Creates a practice database with its starting content at LOCATION, a file path "
                                  "or postgresql://[user@]host[:port]/database (an existing, empty database on the "
                                  "server); refuses a file that already exists, or a server database that already "
                                  "holds the practice's tables.");
    spec.positionalNames = {QStringLiteral("LOCATION")};
    spec.notes = CommonOptions::exitCodesHelp();
    return spec;
}

QString programUsage()
{
    return QStringLiteral("Usage: vorlan [--database LOCATION] [COMMAND [OPTIONS]]\n"
                          "\"vorlan --help\" describes every command and option.\n");
}

// Only LOCATION is read, since the command has no options. An empty LOCATION is wrong usage (exit
// 2), a failed create prints the database's message and exits 3, and success prints "Created
// LOCATION" on standard output.
int runInitDb(const QStringList &args, QTextStream &out, QTextStream &err)
{
    const CommandSpec spec = initDbSpec();
    const std::variant<ParsedOptions, int> read = CommonOptions::readOrAnswer(spec, args, out, err);
    if (const int *exitCode = std::get_if<int>(&read))
        return *exitCode;
    const ParsedOptions &options = std::get<ParsedOptions>(read);
    // constFirst relies on the reader having delivered the one positional that the spec names. An
    // empty word such as "" still gets past the reader, which is why it is checked next.
    const QString path = options.positional.constFirst();
    if (path.isEmpty())
        return CommonOptions::report(OptionError{WrongUsage, QStringLiteral("LOCATION is empty")}, spec, err);
    QString error;
    if (!practice::Database::create(path, &error)) {
        err << error << '\n';
        return DatabaseOrFileError;
    }
    out << "Created " << path << '\n';
    return Done;
}

}  // namespace

QString fullHelp()
{
    QString text =
        OptionReader::wrapped(
            QStringLiteral("Usage: vorlan [--database LOCATION] [COMMAND [OPTIONS]]\n"
                           "With no command the desktop program starts (on LOCATION when --database is given).\n"
                           "Options are written --name VALUE or --name=VALUE; an unknown option, or an option that "
                           "takes one value given twice, is wrong usage. --database may stand before or after the "
                           "command.\n"
                           "Standard output carries the command's result, standard error only its messages."),
            0, 0) +
        QStringLiteral("\n\n");
    for (const CommandSpec &spec : {versionSpec(), initDbSpec(), copyDbCommandSpec()})
        text += OptionReader::help(spec) + QLatin1Char('\n');
    // The exit codes once, at the end.
    const QString codes = CommonOptions::exitCodesHelp();
    // Each spec is taken by value so that its notes can be edited. Removing the exit-code block
    // keeps any other notes, such as endocrine's list of tests, and leaves the codes to be
    // appended after the loop.
    for (CommandSpec spec : {chemoCommandSpec(), endocrineCommandSpec(), sheetCommandSpec(), historyCommandSpec(),
                             calcCommandSpec(), convertCommandSpec()}) {
        spec.notes.remove(codes);
        text += OptionReader::help(spec) + QLatin1Char('\n');
    }
    text += codes;
    return text;
}

bool isCommand(const QStringList &arguments)
{
    return commandIndex(arguments) >= 0;
}

// Works on the same words run would see, with the command word removed. Unknown commands and
// commands other than chemo, endocrine and sheet return false.
bool needsFonts(const QStringList &arguments)
{
    const int index = commandIndex(arguments);
    if (index < 0)
        return false;
    const QString command = arguments.at(index);
    QStringList args = arguments;
    args.removeAt(index);
    CommandSpec spec;
    if (command == QLatin1String("chemo"))
        spec = chemoCommandSpec();
    else if (command == QLatin1String("endocrine"))
        spec = endocrineCommandSpec();
    else if (command == QLatin1String("sheet"))
        spec = sheetCommandSpec();
    else
        return false;
    // Words the reader refuses, or a request for help, lead to no sheet work, so the GUI stack is
    // not needed.
    const std::variant<ParsedOptions, OptionError> read = OptionReader::read(spec, args);
    const auto *options = std::get_if<ParsedOptions>(&read);
    if (!options || options->help)
        return false;
    // Example: "chemo --name Rex" needs fonts, while plain "chemo" and "endocrine --name Rex" do
    // not.
    if (!options->value(QStringLiteral("out")).isEmpty())
        return true;
    // A chemotherapy preview warns when a name will not fit on its sheet, which only the sheet's
    // own layout can tell.
    return command == QLatin1String("chemo") &&
           (!options->value(QStringLiteral("name")).isEmpty() || !options->value(QStringLiteral("vet")).isEmpty());
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    const int index = commandIndex(arguments);
    // Reached with no words at all, or with nothing but --database and its value.
    if (index < 0) {
        err << "vorlan: no command given\n" << programUsage();
        return WrongUsage;
    }
    const QString command = arguments.at(index);
    QStringList args = arguments;
    args.removeAt(index);

    // The help words ignore whatever other words follow them.
    if (command == QLatin1String("--help") || command == QLatin1String("-h") || command == QLatin1String("help")) {
        out << fullHelp();
        return Done;
    }
    if (command == QLatin1String("--version")) {
        const CommandSpec spec = versionSpec();
        // Reads the words directly rather than through readOrAnswer, because --version's help has
        // to add the exit codes, which its spec does not carry in its notes.
        const std::variant<ParsedOptions, OptionError> read = OptionReader::read(spec, args);
        if (const auto *error = std::get_if<OptionError>(&read))
            return CommonOptions::report(*error, spec, err);
        if (std::get<ParsedOptions>(read).help) {
            out << OptionReader::help(spec) << CommonOptions::exitCodesHelp();
            return Done;
        }
        out << shell::AppInfo::title() << ' ' << shell::AppInfo::versionMajor << '.' << shell::AppInfo::versionMinor
            << '.' << shell::AppInfo::versionRevision << '\n';
        return Done;
    }
    // init-db, copy-db and calc are given no stored database: the first two take their locations
    // as positionals, and calc is given no database at all.
    if (command == QLatin1String("init-db"))
        return runInitDb(args, out, err);
    if (command == QLatin1String("copy-db"))
        return runCopyDbCommand(args, out, err);

    if (command == QLatin1String("calc"))
        return runCalcCommand(args, out, err);

    // The commands that work on a practice database, by their word.
    using DatabaseCommand = int (*)(const QStringList &, const QString &, QTextStream &, QTextStream &);
    // Built once, on the first call that gets this far.
    static const QHash<QString, DatabaseCommand> databaseCommands{
        {QStringLiteral("chemo"), &runChemoCommand},     {QStringLiteral("endocrine"), &runEndocrineCommand},
        {QStringLiteral("sheet"), &runSheetCommand},     {QStringLiteral("history"), &runHistoryCommand},
        {QStringLiteral("convert"), &runConvertCommand},
    };
    // For an unknown word value() returns a null pointer, which is the test below.
    const DatabaseCommand runCommand = databaseCommands.value(command);
    if (!runCommand) {
        err << QStringLiteral("vorlan: unknown command \"%1\"").arg(command) << '\n' << programUsage();
        return WrongUsage;
    }
    // The practice's stored database, unless --database names another; the settings are read
    // only when they are needed.
    QString stored;
    // When any remaining word is a --database option, stored stays empty and the command's
    // databaseOf picks the option. Otherwise formState fills the shared AppState and writes each
    // description it reports to standard error, one per line.
    if (std::none_of(args.cbegin(), args.cend(), isDatabaseOption)) {
        shell::AppState &state = shell::AppState::instance();
        shell::StartUp::formState(state, [&err](const QString &description) { err << description << '\n'; });
        stored = state.databasePath;
    }
    return runCommand(args, stored, out, err);
}

}  // namespace cli
