// Fuzzes the command-line option reader: any argument list gives an exit code of the program's
// own (0 to 3) and never a crash, a hang or a sanitizer report.
//
// Input: the arguments, one a line (a line may hold any bytes but a newline).

#include "FuzzSupport.h"

#include "cli/CommandLine.h"

#include <QStringList>
#include <QTextStream>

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

// ---------------------------------------------------------------------------------------------
// THE OPTION READER UNDER TEST. This is the one place to change when the command line gets its
// shared, pure option reader (argument list in, parsed options or a usage error out): call it here
// and check its result instead of running the command. Until then the options are read by running
// the command against a database that does not exist.
// ---------------------------------------------------------------------------------------------
int readOptions(const QStringList &arguments)
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int code = cli::run(QStringList{QStringLiteral("--database"), kNoDatabase} + arguments, out, err);
    out.flush();
    err.flush();
    // A command that does not finish says why.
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
    const int code = readOptions(arguments);
    fuzz::require(code >= cli::Done && code <= cli::DatabaseOrFileError, "the exit code is one of the program's");
    return 0;
}
