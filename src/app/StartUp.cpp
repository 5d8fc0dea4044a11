#include "app/StartUp.h"

#include "app/Disclaimer.h"
#include "app/DisclaimerRules.h"
#include "app/HelpKey.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "app/PageRegistry.h"
#include "app/frmSplash.h"
#include "practice/Database.h"
#include "shell/Help.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/Settings.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <cmath>
#include <limits>

namespace shell {

void StartUp::formState(AppState &state, const ErrorReporter &reportError)
{
    state.editionCode = QStringLiteral("NW");
    state.appFolder = Settings::read("Paths", "AppPath", Settings::defaultAppFolder());
    // Any folder is taken as it stands, a network share included; no separator is added.
    state.databaseFolder = Settings::read("Paths", "DBFPath", Settings::defaultDatabaseFolder());

    QString error;
    const auto reminder = parsePrintCalc(Settings::read("Options", "PrintCalc", "1"), &error);
    if (reminder)
        state.printReminder = *reminder;
    else
        reportError(error);

    state.databasePath = state.databaseFolder + QStringLiteral("Vorlan.mdb");
    // A practice database on a server is kept under its own key and wins over the folder, which
    // stays what it is for the file it names.
    const QString serverLocation = Settings::read("Paths", "DatabaseURL", QString()).trimmed();
    if (!serverLocation.isEmpty())
        state.databasePath = serverLocation;
    state.helpFilePath = state.appFolder + QStringLiteral("Vorlan.qhc");
}

std::optional<int16_t> StartUp::parsePrintCalc(const QString &text, QString *error)
{
    const double value = std::nearbyint(leadingNumber(text));  // the default mode: halves to even
    // "1e400" reads as 0 but is no more a whole number in range than 40000 is.
    if (leadingNumberOutOfRange(text) || leadingNumberAmbiguous(text) || value < std::numeric_limits<int16_t>::min() ||
        value > std::numeric_limits<int16_t>::max()) {
        if (error)
            *error = QStringLiteral("Overflow: the stored print reminder setting \"%1\" is not a whole number "
                                    "between -32768 and 32767; the reminder stays off.")
                         .arg(text);
        return std::nullopt;
    }
    return int16_t(value);
}

bool StartUp::createFirstRunDatabase(const AppState &state, QString *error)
{
    const bool folderStored = !Settings::read("Paths", "DBFPath", QString()).isEmpty();
    const bool serverStored = !Settings::read("Paths", "DatabaseURL", QString()).trimmed().isEmpty();
    if (folderStored || serverStored || state.databaseFolder != Settings::defaultDatabaseFolder())
        return true;
    if (QFileInfo::exists(state.databasePath))
        return true;
    if (!QDir().mkpath(state.databaseFolder)) {
        if (error)
            *error = QStringLiteral("The folder %1 for the practice database could not be created.")
                         .arg(state.databaseFolder);
        return false;
    }
    return practice::Database::create(state.databasePath, error);
}

int StartUp::runDesktop(const QString &databaseOverride)
{
    AppState &state = AppState::instance();
    // Start-up errors are shown without an icon under the application title, and start-up goes on.
    const ErrorReporter trap = [](const QString &description) {
        Messages::show(nullptr, description, MsgIcon::None, MsgButtons::Ok, AppInfo::title());
    };
    formState(state, trap);
    QString error;
    if (!databaseOverride.isEmpty())
        state.databasePath = databaseOverride;
    else if (!createFirstRunDatabase(state, &error))
        trap(error);

    // Help from any window goes to the one help window; F1 anywhere opens that window's page.
    Help::install([](QWidget *owner, const QString &topic) {
        HelpWindow::showTopic(owner, AppState::instance().helpFilePath, topic);
    });
    qApp->installEventFilter(new HelpKey(qApp));

    auto *mainWindow = new frmMain;
    mainWindow->setAttribute(Qt::WA_DeleteOnClose);
    registerPages(*mainWindow);

    // The splash decides what comes after it: the disclaimer (with the main window loaded but
    // not shown until I Agree) or the main window itself. The splash stands over either.
    state.disclaimerSetting =
        Settings::read(QStringLiteral("Options"), QStringLiteral("Disclaimer"), QStringLiteral("1"));
    bool exitChosen = false;
    Disclaimer *disclaimer = nullptr;
    if (DisclaimerRules::firstWindow(state.disclaimerSetting) == DisclaimerRules::FirstWindow::Disclaimer) {
        disclaimer = new Disclaimer(Disclaimer::Mode::StartUp);
        disclaimer->setAttribute(Qt::WA_DeleteOnClose);
        QObject::connect(disclaimer, &Disclaimer::agreed, mainWindow, [mainWindow] { mainWindow->showMaximized(); });
        // Exit ends the program at once: no exit question, no window's unload step, no placement saved.
        QObject::connect(disclaimer, &Disclaimer::exitChosen, mainWindow, [&exitChosen] {
            exitChosen = true;
            QCoreApplication::exit(0);
        });
        disclaimer->show();
    } else {
        mainWindow->showMaximized();
    }
    {
        frmSplash splash;
        splash.exec();
    }
    if (exitChosen)
        return 0;
    return QApplication::exec();
}

}  // namespace shell
