/*
 * Checks and applies a new practice database location for this workstation, either a file picked
 * in a dialog or a database on a server. run shows the current setting, asks for a file and passes
 * it to apply, which runs its checks from the cheapest to a full open. Only when all of them pass
 * does it change the shared AppState paths and the stored settings. applyServer does the same for
 * a server through testServer. Each refusal is shown in a critical box and returns false with
 * nothing changed.
 */
#include "app/DatabaseRelocation.h"

#include "practice/Database.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Messages.h"
#include "shell/Settings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace shell {

namespace {
const QString kDatabaseName = QStringLiteral("Vorlan.mdb");

// Every database file begins with these 16 bytes; anything else (a document renamed, a damaged
// copy) is no database at all, and the database driver's own words for that are no help to a user.
bool hasDatabaseHeader(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return true;  // unreadable files are reported by the full check below
    // A zero-length file has no header to compare, so it is passed on to isVorlanDatabase to be
    // named there.
    if (file.size() == 0)
        return true;  // an empty file is an empty database to the driver; the full check names it
    // The first 16 bytes must equal the SQLite file header, the terminating zero byte included; a
    // shorter file reads fewer bytes and fails the comparison.
    return file.read(16) == QByteArray("SQLite format 3\0", 16);
}

void fileNotFound(QWidget *parent)
{
    Messages::critical(parent, QStringLiteral("Please try again, cannot locate the specified file"));
}
}  // namespace

QString DatabaseRelocation::PathFromLocn(const QString &locn)
{
    // For "/srv/share/VORLAN.MDB" the match is at 11, giving "/srv/share/"; with no match the
    // whole string is returned unchanged.
    const qsizetype at = locn.indexOf(kDatabaseName, 0, Qt::CaseInsensitive);
    return at < 0 ? locn : locn.left(at);
}

bool DatabaseRelocation::apply(QWidget *parent, const QString &chosen)
{
    if (chosen.isEmpty()) {
        Messages::critical(parent, QStringLiteral("Cancel was selected."));
        return false;
    }
    // This test is case-sensitive while PathFromLocn is not, so "vorlan.mdb" is refused here even
    // though PathFromLocn would find it.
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
    // The chosen file may only contain the name, as in "/a/Vorlan.mdb.bak"; the folder "/a/" must
    // then also hold "/a/Vorlan.mdb" itself.
    if (!QFileInfo(folder + kDatabaseName).isFile()) {
        fileNotFound(parent);
        return false;
    }
    // A file that does not open as a practice database would make every page fail later.
    if (!hasDatabaseHeader(chosen)) {
        Messages::critical(parent,
                           QStringLiteral("The file %1 is not a Vorlan database: it is not a database file at all. "
                                          "It may be another kind of file given the database's name, or a "
                                          "damaged copy. The previous setting remains intact.")
                               .arg(QDir::toNativeSeparators(chosen)));
        return false;
    }
    QString problem;
    // The full open runs last because it is the slowest check, and its own message names the
    // problem.
    if (!practice::Database::isVorlanDatabase(chosen, &problem)) {
        Messages::critical(parent, problem + QStringLiteral(" The previous setting remains intact."));
        return false;
    }

    AppState &state = AppState::instance();
    state.databasePath = chosen;
    state.databaseFolder = folder;
    Settings::write("Paths", "DBFPath", state.databaseFolder);
    // A stored DatabaseURL would still be chosen over DBFPath, so it is cleared, but only when one
    // is present.
    if (!Settings::read("Paths", "DatabaseURL", QString()).isEmpty())
        Settings::write("Paths", "DatabaseURL", QString());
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

QString DatabaseRelocation::testServer(const practice::DatabaseLocation &location)
{
    // The checks run in order and return the first problem found, so an empty host is reported
    // before a missing database name.
    if (!location.isServer())
        return QStringLiteral("That is not the location of a database server.");
    if (location.host().isEmpty())
        return QStringLiteral("Please enter the name or address of the practice database server.");
    if (location.databaseName().isEmpty())
        return QStringLiteral("Please enter the name of the practice database on the server.");
    QString problem;
    if (!practice::Database::isVorlanDatabase(location.text(), &problem))
        return problem;
    return QString();
}

bool DatabaseRelocation::applyServer(QWidget *parent, const practice::DatabaseLocation &location)
{
    const QString problem = testServer(location);
    if (!problem.isEmpty()) {
        Messages::critical(parent, problem + QStringLiteral(" The previous setting remains intact."));
        return false;
    }
    // When the setting cannot be stored, false is returned before DatabasePath changes, so the
    // stored and in-memory locations still agree; databaseFolder is left as it was.
    if (!Settings::write("Paths", "DatabaseURL", location.text()))
        return false;
    AppState::instance().databasePath = location.text();
    Messages::exclamation(parent, QStringLiteral("This workstation now uses the practice database on %1, at %2. "
                                                 "Pages opened from now on use it.")
                                      .arg(location.serverDescription(), location.text()));
    return true;
}

}  // namespace shell
