#include "app/StartUp.h"
#include "cli/CommandLine.h"
#include "shell/AppState.h"

#include <QApplication>
#include <QTextStream>
#include <cstdio>

int main(int argc, char *argv[])
{
    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool command = cli::isCommand(arguments);

    // Without a command only --database options are left: the desktop program on that file.
    QString database;
    if (!command) {
        for (int i = 0; i < arguments.size(); i += 2) {
            if (i + 1 >= arguments.size()) {
                QTextStream(stderr) << "--database needs a file path\n";
                return cli::WrongUsage;
            }
            database = arguments[i + 1];
        }
    }

    // Commands run headless: they measure and paint sheets, but never open a window.
    if (command && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QApplication app(argc, argv);
    QApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QApplication::setApplicationName(QStringLiteral("Vorlan"));
    QApplication::setApplicationVersion(shell::AppInfo::versionText());

    if (command) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return cli::run(arguments, out, err);
    }
    return shell::StartUp::runDesktop(database);
}
