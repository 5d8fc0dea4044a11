// Fuzzes the command-line option reader, on its own and as every command runs it: any argument
// list gives an exit code of the program's own (0 to 3) and never a crash, a hang or a sanitizer
// report.
//
// Input: the arguments, one a line (a line may hold any bytes but a newline).

#include "FuzzSupport.h"

#include "cli/ChemoCommand.h"
#include "cli/CommandLine.h"
#include "cli/EndocrineCommand.h"
#include "cli/HistoryCommand.h"
#include "cli/OptionReader.h"
#include "cli/SheetCommand.h"

#include <QStringList>
#include <QTextStream>
#include <algorithm>
#include <optional>

namespace {

// No command may reach a practice database or write a file: every run is pointed at a database
// file that does not exist, so a command stops with "database or file error" right after its
// options are read (nothing is opened, created or written). Inputs naming another database or
// creating one are passed over.
const QString kNoDatabase = QStringLiteral("/nonexistent/vorlan-fuzz/Vorlan.mdb");

bool reachesFiles(const QStringList &arguments)
{
    for (const QString &argument : arguments)
        if (argument.startsWith(QLatin1String("--database")) || argument == QLatin1String("init-db"))
            return true;
    return false;
}

// The shared option reader on its own: every command's words are read by it, so whatever it
// accepts must hold together (only options the command declares, one value for a single-valued
// option, every required option present), and whatever it refuses must say why.
void checkReader(const QStringList &arguments)
{
    if (arguments.isEmpty())
        return;
    const QString command = arguments.constFirst();
    std::optional<cli::CommandSpec> spec;
    if (command == QLatin1String("chemo"))
        spec = cli::chemoCommandSpec();
    else if (command == QLatin1String("sheet"))
        spec = cli::sheetCommandSpec();
    else if (command == QLatin1String("history"))
        spec = cli::historyCommandSpec();
    else if (command == QLatin1String("endocrine"))
        spec = cli::endocrineCommandSpec();
    if (!spec)
        return;
    const auto read = cli::OptionReader::read(*spec, arguments.mid(1));
    if (const auto *error = std::get_if<cli::OptionError>(&read)) {
        fuzz::require(!error->message.isEmpty(), "a refusal of the options says why");
        fuzz::require(error->exitCode == cli::WrongUsage || error->exitCode == cli::Refused,
                      "a refusal of the options is wrong usage or a refusal");
        return;
    }
    const cli::ParsedOptions &options = std::get<cli::ParsedOptions>(read);
    if (options.help)
        return;
    for (auto it = options.given.cbegin(); it != options.given.cend(); ++it) {
        const auto declared = std::find_if(spec->options.cbegin(), spec->options.cend(),
                                           [&](const cli::OptionSpec &o) { return o.name == it.key(); });
        fuzz::require(declared != spec->options.cend(), "only declared options are accepted");
        fuzz::require(declared->repeatable || it.value().size() == 1, "a single-valued option has one value");
        for (const QString &value : it.value())
            fuzz::require(!declared->nonEmpty || !value.isEmpty(), "an option that needs a value has one");
    }
    for (const cli::OptionSpec &o : spec->options)
        fuzz::require(!o.required || options.isSet(o.name), "every required option is given");
}

// The whole command, as a user runs it: any argument list ends in one of the program's exit
// codes, and a command that does not finish says why.
int runCommand(const QStringList &arguments)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int code = cli::run(QStringList{QStringLiteral("--database"), kNoDatabase} + arguments, out, err);
    out.flush();
    err.flush();
    fuzz::require(code == cli::Done || !errText.isEmpty(), "a refused command says why on standard error");
    return code;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = QString::fromUtf8(fuzz::bytes(data, size));
    const QStringList arguments = text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
    if (reachesFiles(arguments))
        return 0;
    checkReader(arguments);
    const int code = runCommand(arguments);
    fuzz::require(code >= cli::Done && code <= cli::DatabaseOrFileError, "the exit code is one of the program's");
    return 0;
}
