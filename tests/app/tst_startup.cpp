/*
 * Tests how the program builds its start-up state from the settings file, along with a few helpers
 * used at start-up. `StartUp::formState` fills an AppState from Settings. It reports each failing
 * step through the callback it is given, then goes on with the rest. `init` deletes the settings
 * file and resets the AppState singleton, so each test begins as a first run and writes only the
 * keys it needs. The other tests cover number reading from text, first-run database creation and
 * select-all on focus.
 */
#include "app/StartUp.h"
#include "practice/Database.h"
#include "shell/AppState.h"
#include "shell/NumberText.h"
#include "shell/SelectAll.h"
#include "shell/Settings.h"

#include <QFile>
#include <QLineEdit>
#include <QSettings>
#include <QtTest>

using namespace shell;

class tst_StartUp : public QObject {
    Q_OBJECT
private slots:
    void init();
    void firstRunUsesDefaults();
    void pathsAreJoinedWithoutSeparator_data();
    void pathsAreJoinedWithoutSeparator();
    void printCalcParsing_data();
    void printCalcParsing();
    void printCalcOverflowIsReportedAndStartUpGoesOn_data();
    void printCalcOverflowIsReportedAndStartUpGoesOn();
    void settingsKeepLeadingBlank();
    void leadingNumberReading_data();
    void leadingNumberReading();
    void firstRunCreatesDatabaseOnlyInDefaultFolder();
    void selectAllTextSelectsFromStart();
};

void tst_StartUp::init()
{
    QFile::remove(Settings::filePath());
    AppState::instance() = AppState();
}

// With no settings file, `formState` reports nothing. It uses the edition code "NW", the default
// folders, a help file in the application folder and a print reminder of 1.
void tst_StartUp::firstRunUsesDefaults()
{
    AppState state;
    QStringList errors;
    StartUp::formState(state, [&](const QString &e) { errors << e; });
    QVERIFY(errors.isEmpty());
    QCOMPARE(state.editionCode, QString("NW"));
    QCOMPARE(state.appFolder, Settings::defaultAppFolder());
    QCOMPARE(state.databaseFolder, Settings::defaultDatabaseFolder());
    QCOMPARE(state.databasePath, Settings::defaultDatabaseFolder() + "Vorlan.mdb");
    QCOMPARE(state.helpFilePath, Settings::defaultAppFolder() + "Vorlan.qhc");
    QCOMPARE(state.printReminder, int16_t(1));
    QVERIFY(state.databaseFolder.endsWith('/'));
}

// The database path is the stored folder with "Vorlan.mdb" appended, and no separator is added. So
// "/srv/practice" gives "/srv/practiceVorlan.mdb", while "/srv/practice/" gives
// "/srv/practice/Vorlan.mdb".
void tst_StartUp::pathsAreJoinedWithoutSeparator_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("path");
    QTest::newRow("trailing separator") << "/srv/practice/"
                                        << "/srv/practice/Vorlan.mdb";
    QTest::newRow("no trailing separator") << "/srv/practice"
                                           << "/srv/practiceVorlan.mdb";
    QTest::newRow("network share") << "\\\\server\\vorlan\\"
                                   << "\\\\server\\vorlan\\Vorlan.mdb";
}

void tst_StartUp::pathsAreJoinedWithoutSeparator()
{
    QFETCH(QString, stored);
    QFETCH(QString, path);
    Settings::write("Paths", "DBFPath", stored);
    AppState state;
    StartUp::formState(state, [](const QString &) {});
    QCOMPARE(state.databaseFolder, stored);
    QCOMPARE(state.databasePath, path);
}

// PrintCalc becomes a 16-bit reminder flag. A leading blank is allowed, and text with no number
// gives 0. Halves round to even, so "0.5" gives 0 and "1.5" gives 2. Negative values are kept, and
// 32767 is the largest value accepted.
void tst_StartUp::printCalcParsing_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("reminder");
    QTest::newRow("one") << " 1" << 1;
    QTest::newRow("zero") << " 0" << 0;
    QTest::newRow("two") << "2" << 2;
    QTest::newRow("no number") << "yes" << 0;
    QTest::newRow("empty") << "" << 0;
    QTest::newRow("half to even down") << "0.5" << 0;
    QTest::newRow("half to even up") << "1.5" << 2;
    QTest::newRow("negative") << "-3" << -3;
    QTest::newRow("largest") << "32767" << 32767;
}

void tst_StartUp::printCalcParsing()
{
    QFETCH(QString, stored);
    QFETCH(int, reminder);
    Settings::write("Options", "PrintCalc", stored);
    AppState state;
    QStringList errors;
    StartUp::formState(state, [&](const QString &e) { errors << e; });
    QVERIFY(errors.isEmpty());
    QCOMPARE(int(state.printReminder), reminder);
}

// 40000 does not fit in 16 bits, and 1e400 does not fit in a double. Both must be reported rather
// than stop start-up.
void tst_StartUp::printCalcOverflowIsReportedAndStartUpGoesOn_data()
{
    QTest::addColumn<QString>("stored");
    QTest::newRow("beyond 32767") << "40000";
    QTest::newRow("beyond a double") << "1e400";
}

void tst_StartUp::printCalcOverflowIsReportedAndStartUpGoesOn()
{
    QFETCH(QString, stored);
    Settings::write("Options", "PrintCalc", stored);
    Settings::write("Paths", "DBFPath", "/srv/practice/");
    AppState state;
    QStringList errors;
    // Exactly one error is reported. It names the overflow and quotes the stored text, the
    // reminder falls back to 0, and the path step after it still runs.
    StartUp::formState(state, [&](const QString &e) { errors << e; });
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains("Overflow"));
    QVERIFY(errors.first().contains(stored));
    QCOMPARE(state.printReminder, int16_t(0));
    // The steps after the failing one still ran.
    QCOMPARE(state.databasePath, QString("/srv/practice/Vorlan.mdb"));
}

// A stored value keeps its leading blank, and a key that is absent gives back the caller's
// fallback. Reading the file with QSettings shows the value under Options/PrintCalc in an ini file
// whose path contains "Vorlan".
void tst_StartUp::settingsKeepLeadingBlank()
{
    Settings::write("Options", "PrintCalc", " 0");
    QCOMPARE(Settings::read("Options", "PrintCalc", "x"), QString(" 0"));
    QCOMPARE(Settings::read("Options", "Absent", "fallback"), QString("fallback"));
    // Stored under the application name, in the sections the program names.
    QSettings raw(Settings::filePath(), QSettings::IniFormat);
    QCOMPARE(raw.value("Options/PrintCalc").toString(), QString(" 0"));
    QVERIFY(Settings::filePath().contains("Vorlan"));
}

// `leadingNumber` reads a number from the start of the text. A decimal comma counts as a point,
// and leading blanks, a leading dot and an exponent are accepted. Trailing text is ignored, so
// "2e" reads 2. A lone "-", empty text or letters give 0, and `hasLeadingNumber` is then false.
void tst_StartUp::leadingNumberReading_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("value");
    QTest::addColumn<bool>("hasNumber");
    QTest::newRow("plain") << "12.5" << 12.5 << true;
    QTest::newRow("decimal comma") << "12,5" << 12.5 << true;
    QTest::newRow("trailing letters") << "5abc" << 5.0 << true;
    QTest::newRow("leading blanks") << "   7" << 7.0 << true;
    QTest::newRow("no leading digit") << ".95" << 0.95 << true;
    QTest::newRow("negative") << "-4" << -4.0 << true;
    QTest::newRow("dash") << "-" << 0.0 << false;
    QTest::newRow("empty") << "" << 0.0 << false;
    QTest::newRow("letters") << "abc" << 0.0 << false;
    QTest::newRow("exponent") << "1e3" << 1000.0 << true;
    QTest::newRow("bare e") << "2e" << 2.0 << true;
}

void tst_StartUp::leadingNumberReading()
{
    QFETCH(QString, text);
    QFETCH(double, value);
    QFETCH(bool, hasNumber);
    QCOMPARE(leadingNumber(text), value);
    QCOMPARE(hasLeadingNumber(text), hasNumber);
}

// With no stored folder, `createFirstRunDatabase` makes a real database at the default path. With
// a stored folder it still returns true but creates no file there. The default-path database is
// deleted at the end.
void tst_StartUp::firstRunCreatesDatabaseOnlyInDefaultFolder()
{
    AppState state;
    StartUp::formState(state, [](const QString &) {});
    QFile::remove(state.databasePath);
    QString error;
    QVERIFY2(StartUp::createFirstRunDatabase(state, &error), qPrintable(error));
    QVERIFY(practice::Database::isVorlanDatabase(state.databasePath, &error));

    // A stored folder is never given a database silently.
    QTemporaryDir elsewhere;
    Settings::write("Paths", "DBFPath", elsewhere.path() + "/");
    AppState stored;
    StartUp::formState(stored, [](const QString &) {});
    QVERIFY(StartUp::createFirstRunDatabase(stored, &error));
    QVERIFY(!QFile::exists(stored.databasePath));
    QFile::remove(state.databasePath);
}

// After `SelectAllText` and focus, the whole text is selected with the cursor at 0. `QTRY_COMPARE`
// waits for the focus events to arrive. The key press then replaces the text: "12.5" becomes "9".
void tst_StartUp::selectAllTextSelectsFromStart()
{
    QLineEdit box;
    box.setText("12.5");
    SelectAllText(&box);
    box.show();
    box.activateWindow();
    box.setFocus();
    QApplication::processEvents();
    QTRY_COMPARE(box.selectedText(), QString("12.5"));
    QCOMPARE(box.cursorPosition(), 0);
    QTest::keyClick(&box, Qt::Key_9);
    QCOMPARE(box.text(), QString("9"));
}

QTEST_MAIN(tst_StartUp)
#include "tst_startup.moc"
