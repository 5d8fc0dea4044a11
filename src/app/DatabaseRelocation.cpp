#include "app/DatabaseRelocation.h"

#include "practice/Database.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Messages.h"
#include "shell/Settings.h"

#include <QFileInfo>

namespace shell {

namespace {
const QString kDatabaseName = QStringLiteral("Vorlan.mdb");

void fileNotFound(QWidget *parent)
{
    Messages::critical(parent, QStringLiteral("Please try again, cannot locate the specified file"));
}
}  // namespace

QString DatabaseRelocation::PathFromLocn(const QString &locn)
{
    const qsizetype at = locn.indexOf(kDatabaseName, 0, Qt::CaseInsensitive);
    return at < 0 ? locn : locn.left(at);
}

bool DatabaseRelocation::apply(QWidget *parent, const QString &chosen)
{
    if (chosen.isEmpty()) {
        Messages::critical(parent, QStringLiteral("Cancel was selected."));
        return false;
    }
    if (!chosen.contains(kDatabaseName, Qt::CaseSensitive)) {
        Messages::critical(parent, QStringLiteral("You have failed to reset the location of 'Vorlan.mdb'.") +
                                       QStringLiteral(" the previous setting remains intact."));
        return false;
    }
    if (!QFileInfo(chosen).isFile()) {
        fileNotFound(parent);
        return false;
    }
    const QString folder = PathFromLocn(chosen);
    if (!QFileInfo(folder + kDatabaseName).isFile()) {
        fileNotFound(parent);
        return false;
    }
    // A file that does not open as a practice database would make every page fail later.
    QString problem;
    if (!practice::Database::isVorlanDatabase(chosen, &problem)) {
        Messages::critical(parent, problem + QStringLiteral(" The previous setting remains intact."));
        return false;
    }

    AppState &state = AppState::instance();
    state.databasePath = chosen;
    state.databaseFolder = folder;
    Settings::write("Paths", "DBFPath", state.databaseFolder);
    Messages::exclamation(parent,
                          QStringLiteral("You have successfully completed resetting the location of the database") +
                              QStringLiteral("'Vorlan.mdb' to the server at: ") + state.databasePath);
    return true;
}

bool DatabaseRelocation::run(QWidget *parent)
{
    Messages::information(parent, QStringLiteral("Please locate the file named 'Vorlan.mdb' on") +
                                      QStringLiteral(" your network server. The current setting is: ") +
                                      AppState::instance().databasePath);
    const QString chosen =
        Dialogs::openFile(parent, QStringLiteral("Network Vorlan"), QStringLiteral("Database Files (*.mdb)"));
    return apply(parent, chosen);
}

}  // namespace shell
