#include "app/StartUp.h"
#include "cli/CommandLine.h"
#include "cli/CommonOptions.h"
#include "cli/OptionReader.h"
#include "shell/AppState.h"

#include <QApplication>
#include <QGuiApplication>
#include <QTextStream>
#include <cstdio>
#include <memory>

namespace {

QtMessageHandler platformHandler = nullptr;

// Standard error is the program's own: a command's messages are its contract with a script. Qt
// warns that XDG_RUNTIME_DIR is not set whenever a program runs without a login session (su,
// cron, containers); nobody running a command can act on that, so that one warning is dropped
// and every other message goes on as before.
void withoutRuntimeFolderChatter(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (message.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set")))
        return;
    platformHandler(type, context, message);
}

}  // namespace

int main(int argc, char *argv[])
{
    platformHandler = qInstallMessageHandler(withoutRuntimeFolderChatter);

    QStringList arguments;
    for (int i = 1; i < argc; ++i)
        arguments << QString::fromLocal8Bit(argv[i]);
    const bool command = cli::isCommand(arguments);

    // Without a command only --database is left: the desktop program on that database.
    QString database;
    if (!command) {
        cli::CommandSpec desktop;
        desktop.synopsis = QStringLiteral("vorlan [--database LOCATION] [COMMAND [OPTIONS]]");
        desktop.options = {cli::CommonOptions::database()};
        const std::variant<cli::ParsedOptions, cli::OptionError> read = cli::OptionReader::read(desktop, arguments);
        if (const auto *error = std::get_if<cli::OptionError>(&read)) {
            QTextStream err(stderr);
            return cli::CommonOptions::report(*error, desktop, err);
        }
        database = std::get<cli::ParsedOptions>(read).value(QStringLiteral("database"));
    }

    // Commands run headless: they measure and paint sheets, but never open a window. A command
    // that lays out no sheet needs neither the windowing platform nor the fonts, whose set-up
    // costs more than the rest of such a command, so it runs on the bare core application.
    // Without a display Qt would stop the program with advice about reinstalling it; the user
    // needs to hear what is missing and what to do instead.
    if (!command && qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        QTextStream err(stderr);
        err << "vorlan: there is no display to show the desktop program on (neither DISPLAY nor WAYLAND_DISPLAY "
               "is set). Start it from a desktop session, or with scripts/run.sh, which gives it a virtual "
               "display; commands need none (vorlan --help lists them).\n";
        return 1;
    }
    std::unique_ptr<QCoreApplication> app;
    if (!command) {
        app = std::make_unique<QApplication>(argc, argv);
    } else if (cli::needsFonts(arguments)) {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    QCoreApplication::setOrganizationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationName(QStringLiteral("Vorlan"));
    QCoreApplication::setApplicationVersion(shell::AppInfo::versionText());

    if (command) {
        QTextStream out(stdout);
        QTextStream err(stderr);
        return cli::run(arguments, out, err);
    }
    return shell::StartUp::runDesktop(database);
}
