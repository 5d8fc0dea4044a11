#include "CommandLine.h"

#include "ChemoCommand.h"
#include "EndocrineCommand.h"
#include "SheetCommand.h"
#include "app/StartUp.h"
#include "practice/Database.h"
#include "shell/AppState.h"

namespace cli {

namespace {

const char *const kUsage = "Usage: vorlan [--database PATH] [COMMAND [OPTIONS]]\n"
                           "With no command the desktop program starts.\n"
                           "Commands:\n"
                           "  --version           print the application title and version\n"
                           "  init-db PATH        create a practice database with its starting content\n"
                           "  chemo ...           prepare a chemotherapy record (see design notes)\n"
                           "  endocrine ...       prepare an endocrine test record (vorlan endocrine --help)\n"
                           "  sheet --code CODE --out FILE\n"
                           "                      render the stored record of CODE's family\n";

}  // namespace

bool isCommand(const QStringList &arguments)
{
    for (int i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QLatin1String("--database")) {
            ++i;
            continue;
        }
        return true;
    }
    return false;
}

int run(const QStringList &arguments, QTextStream &out, QTextStream &err)
{
    QStringList args = arguments;
    QString database;
    for (int i = 0; i < args.size();) {
        if (args[i] == QLatin1String("--database")) {
            if (i + 1 >= args.size()) {
                err << "--database needs a file path\n" << kUsage;
                return WrongUsage;
            }
            database = args[i + 1];
            args.remove(i, 2);
        } else {
            ++i;
        }
    }
    if (args.isEmpty()) {
        err << kUsage;
        return WrongUsage;
    }
    const QString command = args.takeFirst();
    if (command == QLatin1String("--version")) {
        out << shell::AppInfo::title() << ' ' << shell::AppInfo::versionMajor << '.' << shell::AppInfo::versionMinor
            << '.' << shell::AppInfo::versionRevision << '\n';
        return Done;
    }
    if (command == QLatin1String("--help") || command == QLatin1String("-h")) {
        out << kUsage;
        return Done;
    }
    if (command == QLatin1String("init-db")) {
        if (args.size() != 1) {
            err << "init-db needs exactly one PATH\n";
            return WrongUsage;
        }
        QString error;
        if (!practice::Database::create(args.first(), &error)) {
            err << error << '\n';
            return DatabaseOrFileError;
        }
        out << "Created " << args.first() << '\n';
        return Done;
    }

    // The other commands work on the stored database unless --database names another.
    if (database.isEmpty()) {
        shell::AppState &state = shell::AppState::instance();
        shell::StartUp::formState(state, [&err](const QString &description) { err << description << '\n'; });
        database = state.databasePath;
    }
    shell::AppState::instance().databasePath = database;
    if (command == QLatin1String("chemo"))
        return runChemoCommand(args, database, out, err);
    if (command == QLatin1String("endocrine"))
        return runEndocrineCommand(args, database, out, err);
    if (command == QLatin1String("sheet"))
        return runSheetCommand(args, database, out, err);
    err << "Unknown command: " << command << '\n' << kUsage;
    return WrongUsage;
}

}  // namespace cli
