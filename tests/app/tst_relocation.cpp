/*
 * Tests the moving of the practice database, both to a file and to a server. Each test drives the
 * code through messages captured by ScriptedMessages. They cover how a folder is cut from a chosen
 * path, the checks `DatabaseRelocation::apply` makes on a chosen file, the opening prompt of
 * `run`, and the Test and OK buttons of ServerConnectionWindow. The tests share the AppState
 * singleton and the settings file. `init` resets both to an "/old/" folder, so each refusal can
 * check that neither has moved. The last test also runs `StartUp::formState` to see which location
 * the next start reads.
 */
#include "app/DatabaseRelocation.h"
#include "app/ServerConnectionWindow.h"
#include "app/StartUp.h"
#include "practice/Database.h"
#include "shell/AppState.h"
#include "shell/Dialogs.h"
#include "shell/Settings.h"
#include "support/BackendDatabase.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using namespace shell;

class tst_Relocation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void pathFromLocn_data();
    void pathFromLocn();
    void relocationChecks_data();
    void relocationChecks();
    void commandShowsCurrentSettingFirst();
    void serverIsTestedBeforeAnythingChanges_data();
    void serverIsTestedBeforeAnythingChanges();
    void serverLocationWinsUntilAFileIsChosen();
};

// The settings file is deleted, and the singleton is pointed at "/old/Vorlan.mdb". A refused
// relocation must leave exactly this state behind.
void tst_Relocation::init()
{
    QFile::remove(Settings::filePath());
    AppState &state = AppState::instance();
    state.databaseFolder = "/old/";
    state.databasePath = "/old/Vorlan.mdb";
}

// `PathFromLocn` cuts the path at the first "Vorlan.mdb", in any case, and keeps the separator
// before it. For example, "/a/Vorlan.mdb/b/Vorlan.mdb" gives "/a/". Backslash network paths keep
// their trailing backslash.
void tst_Relocation::pathFromLocn_data()
{
    QTest::addColumn<QString>("locn");
    QTest::addColumn<QString>("folder");
    QTest::newRow("folder and name") << "/srv/vorlan/Vorlan.mdb"
                                     << "/srv/vorlan/";
    QTest::newRow("other case") << "/srv/vorlan/VORLAN.MDB"
                                << "/srv/vorlan/";
    QTest::newRow("first occurrence") << "/a/Vorlan.mdb/b/Vorlan.mdb"
                                      << "/a/";
    QTest::newRow("network share") << "\\\\server\\share\\Vorlan.mdb"
                                   << "\\\\server\\share\\";
}

void tst_Relocation::pathFromLocn()
{
    QFETCH(QString, locn);
    QFETCH(QString, folder);
    QCOMPARE(DatabaseRelocation::PathFromLocn(locn), folder);
}

void tst_Relocation::relocationChecks_data()
{
    // Each case sets up a folder, then chooses a file in it.
    QTest::addColumn<QStringList>("files");  // files made in the folder; "db:" ones are real databases
    // An empty name is passed on as a null path, which `apply` treats as a cancelled dialog.
    QTest::addColumn<QString>("chosen");     // the name picked in the dialog; "" = cancel
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("message");
    QTest::newRow("good database")
        << QStringList{"db:Vorlan.mdb"} << "Vorlan.mdb" << true
        << "You have successfully completed resetting the location of the database'Vorlan.mdb' to the server at: ";
    // A real database whose name differs only in case is refused, and the previous setting is
    // kept.
    QTest::newRow("wrong case")
        << QStringList{"db:vorlan.mdb"} << "vorlan.mdb" << false
        << "You have failed to reset the location of 'Vorlan.mdb'. the previous setting remains intact.";
    QTest::newRow("missing file") << QStringList{} << "Vorlan.mdb" << false
                                  << "Please try again, cannot locate the specified file";
    // A real database saved under another name is refused with the same message as a missing file.
    QTest::newRow("copy without original") << QStringList{"db:Vorlan.mdb.bak"} << "Vorlan.mdb.bak" << false
                                           << "Please try again, cannot locate the specified file";
    // A file with text in it and a zero-byte file both fail the database check. Only the text file
    // gets the "not a database file at all" wording.
    QTest::newRow("not a database") << QStringList{"junk:Vorlan.mdb"} << "Vorlan.mdb" << false
                                    << "is not a Vorlan database: it is not a database file at all";
    QTest::newRow("empty file") << QStringList{"empty:Vorlan.mdb"} << "Vorlan.mdb" << false
                                << "is not a Vorlan database";
    QTest::newRow("cancelled") << QStringList{"db:Vorlan.mdb"} << "" << false << "Cancel was selected.";
}

void tst_Relocation::relocationChecks()
{
    QFETCH(QStringList, files);
    QFETCH(QString, chosen);
    QFETCH(bool, accepted);
    QFETCH(QString, message);
    QTemporaryDir dir;
    const QString folder = dir.path() + "/";
    // The part before ':' picks what is made, and `section(':', 1)` gives the file name. "db:"
    // creates a real database. Any other prefix creates a plain file, and only "junk:" writes text
    // into it, so "empty:" leaves zero bytes.
    for (const QString &entry : files) {
        const QString name = entry.section(':', 1);
        if (entry.startsWith("db:")) {
            QString error;
            QVERIFY2(practice::Database::create(folder + name, &error), qPrintable(error));
        } else {
            QFile junk(folder + name);
            QVERIFY(junk.open(QIODevice::WriteOnly));
            if (entry.startsWith("junk:"))
                junk.write("not a database at all, just some text that fills the file up");
        }
    }
    // The stored folder starts as "/old/", so every refusal can be checked against an unchanged
    // setting.
    Settings::write("Paths", "DBFPath", "/old/");
    ScriptedMessages messages;
    const QString path = chosen.isEmpty() ? QString() : folder + chosen;
    // `apply` returns whether the file was taken. Each outcome, including cancel, shows exactly
    // one message.
    QCOMPARE(DatabaseRelocation::apply(nullptr, path), accepted);
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().text.contains(message), qPrintable(messages.last().text));
    // The user reads plain words, not the database driver's.
    QVERIFY2(!messages.last().text.contains("Unable to execute"), qPrintable(messages.last().text));
    QVERIFY2(!messages.last().text.contains("file is not a database"), qPrintable(messages.last().text));
    QCOMPARE(messages.last().title, QString("Message from Vorlan"));
    // Success is shown with the Exclamation icon and every refusal with the Critical icon.
    QCOMPARE(messages.last().icon, accepted ? MsgIcon::Exclamation : MsgIcon::Critical);
    const AppState &state = AppState::instance();
    // On success the path, the folder and the stored DBFPath all move to the chosen file's folder,
    // and the message ends with the full path.
    if (accepted) {
        QCOMPARE(state.databasePath, path);
        QCOMPARE(state.databaseFolder, folder);
        QCOMPARE(Settings::read("Paths", "DBFPath", ""), folder);
        QVERIFY(messages.last().text.endsWith(path));
    } else {
        QCOMPARE(state.databasePath, QString("/old/Vorlan.mdb"));
        QCOMPARE(state.databaseFolder, QString("/old/"));
        QCOMPARE(Settings::read("Paths", "DBFPath", ""), QString("/old/"));
    }
}

// `run` first shows the current path in an Information message, then opens the file dialog. The
// hook records the filter the dialog offers and returns an empty name, which acts as a cancel.
void tst_Relocation::commandShowsCurrentSettingFirst()
{
    ScriptedMessages messages;
    QString offeredFilter;
    Dialogs::setOpenFileHook([&](QWidget *, const QString &, const QString &filter) {
        offeredFilter = filter;
        return QString();
    });
    DatabaseRelocation::run(nullptr);
    // The hook is cleared right away, so later tests get the normal dialog.
    Dialogs::setOpenFileHook({});
    QCOMPARE(messages.texts().value(0), QString("Please locate the file named 'Vorlan.mdb' on your network server. The "
                                                "current setting is: /old/Vorlan.mdb"));
    QCOMPARE(messages.shown().value(0).icon, MsgIcon::Information);
    QCOMPARE(offeredFilter, QString("Database Files (*.mdb)"));
}

// A missing host or a missing database name is refused before any connection is tried. Port 1
// stands for a server that cannot be reached.
void tst_Relocation::serverIsTestedBeforeAnythingChanges_data()
{
    QTest::addColumn<QString>("host");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("database");
    QTest::addColumn<QString>("message");
    QTest::newRow("no server") << "" << 5432 << "practice"
                               << "Please enter the name or address of the practice database server.";
    QTest::newRow("no database") << "db.example" << 5432 << ""
                                 << "Please enter the name of the practice database on the server.";
    // Nothing listens on port 1: the message names the server it could not reach.
    QTest::newRow("nothing listening") << "127.0.0.1" << 1 << "practice"
                                       << "The practice database server 127.0.0.1:1 (database practice) cannot be "
                                          "reached";
}

// Test shows one Critical message. OK then adds a second message saying the previous setting
// remains, and the dialog is rejected. The path and the stored DatabaseURL stay as they were.
void tst_Relocation::serverIsTestedBeforeAnythingChanges()
{
    QFETCH(QString, host);
    QFETCH(int, port);
    QFETCH(QString, database);
    QFETCH(QString, message);
    Settings::write("Paths", "DBFPath", "/old/");
    ScriptedMessages messages;
    ServerConnectionWindow window;
    window.findChild<QLineEdit *>("txtHost")->setText(host);
    window.findChild<QSpinBox *>("txtPort")->setValue(port);
    window.findChild<QLineEdit *>("txtDatabase")->setText(database);
    window.findChild<QPushButton *>("cmdTest")->click();
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().text.startsWith(message), qPrintable(messages.last().text));
    QCOMPARE(messages.last().icon, MsgIcon::Critical);
    window.findChild<QPushButton *>("cmdOK")->click();
    QCOMPARE(messages.shown().size(), 2);
    QVERIFY2(messages.last().text.contains("The previous setting remains intact."), qPrintable(messages.last().text));
    QCOMPARE(window.result(), int(QDialog::Rejected));
    QCOMPARE(AppState::instance().databasePath, QString("/old/Vorlan.mdb"));
    QCOMPARE(Settings::read("Paths", "DatabaseURL", ""), QString());
}

void tst_Relocation::serverLocationWinsUntilAFileIsChosen()
{
    // A live backend server is needed here; its location is parsed into the host, port, database
    // and user typed into the window.
    VORLAN_BACKEND_DATABASE(server, "postgresql");
    const auto location = practice::DatabaseLocation::parse(server.location(), nullptr);
    QVERIFY(location);
    Settings::write("Paths", "DBFPath", "/old/");
    ScriptedMessages messages;
    ServerConnectionWindow window;
    window.findChild<QLineEdit *>("txtHost")->setText(location->host());
    window.findChild<QSpinBox *>("txtPort")->setValue(location->port());
    window.findChild<QLineEdit *>("txtDatabase")->setText(location->databaseName());
    window.findChild<QLineEdit *>("txtUser")->setText(location->user());
    window.findChild<QPushButton *>("cmdTest")->click();
    // A successful Test is shown as Information, and it writes nothing to the settings.
    QCOMPARE(messages.last().icon, MsgIcon::Information);
    QCOMPARE(Settings::read("Paths", "DatabaseURL", ""), QString());  // a test changes nothing
    window.findChild<QPushButton *>("cmdOK")->click();
    // OK accepts the dialog and stores the location text as DatabaseURL and as the current
    // database path.
    QCOMPARE(messages.last().icon, MsgIcon::Exclamation);
    QCOMPARE(window.result(), int(QDialog::Accepted));
    QCOMPARE(Settings::read("Paths", "DatabaseURL", ""), location->text());
    QCOMPARE(AppState::instance().databasePath, location->text());
    // No password is ever written into the settings file.
    QFile settings(Settings::filePath());
    QVERIFY(settings.open(QIODevice::ReadOnly));
    const QByteArray stored = settings.readAll();
    // The check runs only when PGPASSWORD is set in the environment; without it the line always
    // passes.
    QVERIFY(!qEnvironmentVariable("PGPASSWORD").isEmpty() ? !stored.contains(qgetenv("PGPASSWORD")) : true);
    settings.close();

    // The next start reads the server location over the folder.
    AppState state;
    // A fresh AppState stands for the next start. `formState` takes the stored DatabaseURL as the
    // database path, while the folder stays "/old/".
    StartUp::formState(state, [](const QString &) {});
    QCOMPARE(state.databasePath, location->text());
    QCOMPARE(state.databaseFolder, QString("/old/"));

    // Choosing a file again puts the server location aside.
    TempDatabase file;
    // Relocating to a file again makes the next `formState` read that file's path instead of the
    // server location.
    QVERIFY(DatabaseRelocation::apply(nullptr, file.path()));
    StartUp::formState(state, [](const QString &) {});
    QCOMPARE(state.databasePath, file.path());
}

QTEST_MAIN(tst_Relocation)
#include "tst_relocation.moc"
