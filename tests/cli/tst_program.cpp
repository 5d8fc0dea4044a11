// The program as a script meets it: the built executable, its standard error and its help.

#include "chemo/ChemoCatalogue.h"
#include "reports/sheets/ReportCatalogue.h"

#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Starts the built vorlan executable as a child process and checks what a script sees: the exact
// standard error of a few runs, help that names every option, protocol, sheet code and exit code,
// the message given when there is no display, and which commands start the GUI stack. runProgram
// builds each child's environment from the system one without XDG_RUNTIME_DIR and QT_QPA_PLATFORM.
// It can also set a platform or remove the display variables. It returns a Run whose exitCode
// stays -1 when the child times out or does not exit normally. initTestCase fails early if the
// executable is not there. onlySheetsStartTheGuiStack_data creates the database in m_dir that its
// rows use, so it has to run before the test function, which QtTest arranges.
struct Run {
    int exitCode = -1;
    QString out;
    QString err;
};

Run runProgram(const QStringList &args, const QString &platform = QString(), bool withDisplay = true)
{
    // The tests are built in tests/, the program in src/.
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/vorlan");
    QProcess process;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // As under su, cron or in a container: no login session, no platform chosen.
    environment.remove(QStringLiteral("XDG_RUNTIME_DIR"));
    environment.remove(QStringLiteral("QT_QPA_PLATFORM"));
    // An empty platform leaves Qt to pick its default.
    if (!platform.isEmpty())
        environment.insert(QStringLiteral("QT_QPA_PLATFORM"), platform);
    if (!withDisplay) {
        environment.remove(QStringLiteral("DISPLAY"));
        environment.remove(QStringLiteral("WAYLAND_DISPLAY"));
    }
    process.setProcessEnvironment(environment);
    process.start(program, args);
    Run run;
    // On a 60-second timeout the Run keeps -1 and empty streams.
    if (!process.waitForFinished(60000))
        return run;
    // When the child crashes, only standard error is kept. onlySheetsStartTheGuiStack looks in it
    // for the name of the platform that does not exist.
    if (process.exitStatus() != QProcess::NormalExit) {
        run.err = QString::fromUtf8(process.readAllStandardError());
        return run;
    }
    run.exitCode = process.exitCode();
    run.out = QString::fromUtf8(process.readAllStandardOutput());
    run.err = QString::fromUtf8(process.readAllStandardError());
    return run;
}

// Both the full help and chemo's help must name every one of these.
const QStringList chemoOptions{"--species",  "--protocol",  "--weight",      "--name", "--vet",     "--start-day",
                               "--strength", "--induction", "--maintenance", "--out",  "--database"};

}  // namespace

class ProgramTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void standardErrorIsTheProgramsOwn_data();
    void standardErrorIsTheProgramsOwn();
    void helpIsComplete_data();
    void helpIsComplete();
    void theDesktopProgramSaysWhenThereIsNoDisplay();
    void onlySheetsStartTheGuiStack_data();
    void onlySheetsStartTheGuiStack();

private:
    QTemporaryDir m_dir;
};

void ProgramTest::initTestCase()
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/../src/vorlan");
    QVERIFY2(QFileInfo(program).isExecutable(), qPrintable(program + " is not built"));
}

void ProgramTest::standardErrorIsTheProgramsOwn_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("err");
    QTest::newRow("version") << QStringList{"--version"} << 0 << "";
    QTest::newRow("help") << QStringList{"--help"} << 0 << "";
    // An empty --database with no command is wrong usage. The exact comparison allows only the
    // message, the usage line and the pointer to --help, with nothing else on standard error.
    QTest::newRow("the desktop program on an empty --database")
        << QStringList{"--database="} << 2
        << "vorlan: --database needs a LOCATION, not an empty text\n"
           "Usage: vorlan [--database LOCATION] [COMMAND [OPTIONS]]\n"
           "\"vorlan --help\" lists every option.\n";
    // The database path does not exist, yet the expected output is exit 1 with only the name
    // refusal. That shows the name is checked before the database is touched.
    QTest::newRow("a refusal says only its message")
        << QStringList{"chemo",     "--database",     "/nowhere/Vorlan.mdb",
                       "--species", "canine",         "--protocol",
                       "0",         "--weight",       "10",
                       "--name",    "Rex\nWeight=999"}
        << 1
        << "vorlan chemo: --name holds a line break, tab or other control character, which cannot go into the "
           "record or on a sheet\n";
}

void ProgramTest::standardErrorIsTheProgramsOwn()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, err);
    const Run run = runProgram(args);
    QCOMPARE(run.exitCode, exitCode);
    // The whole of standard error is compared, so any extra line, such as a Qt warning, fails the
    // row.
    QCOMPARE(run.err, err);
}

void ProgramTest::helpIsComplete_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QStringList>("mustName");
    QStringList protocols;
    for (const chemo::ProtocolEntry &entry : chemo::ChemoCatalogue::protocols())
        protocols << QStringLiteral("%1  %2").arg(entry.index, 2).arg(entry.caption.simplified());
    QStringList codes;
    // The sheet codes of both report families must be named.
    for (const auto family : {reports::ReportFamily::Chemotherapy, reports::ReportFamily::Endocrine})
        for (const reports::CatalogueEntry &entry : reports::ReportCatalogue::entries(family))
            codes << entry.code;
    const QStringList exitCodes{"Exit codes", "0  done", "1  refused", "2  wrong usage", "3  database or file error"};

    QTest::newRow("vorlan --help") << QStringList{"--help"}
                                   << chemoOptions + protocols + codes + exitCodes +
                                          QStringList{"init-db LOCATION", "--version", "sheet --code CODE --out FILE",
                                                      "--name=VALUE"};
    QTest::newRow("vorlan chemo --help") << QStringList{"chemo", "--help"} << chemoOptions + protocols + exitCodes;
    QTest::newRow("vorlan sheet --help") << QStringList{"sheet", "--help"}
                                         << QStringList{"--code", "--out", "--database", ".pdf", ".png", ".txt"} +
                                                codes + exitCodes;
    QTest::newRow("vorlan init-db --help") << QStringList{"init-db", "-h"} << QStringList{"LOCATION"} + exitCodes;
}

void ProgramTest::helpIsComplete()
{
    QFETCH(QStringList, args);
    QFETCH(QStringList, mustName);
    const Run run = runProgram(args);
    QCOMPARE(run.exitCode, 0);
    QCOMPARE(run.err, QString());
    for (const QString &text : mustName)
        QVERIFY2(run.out.contains(text), qPrintable(QStringLiteral("the help does not name \"%1\"").arg(text)));
    // The text "design notes" must not appear in any help output.
    QVERIFY(!run.out.contains("design notes"));
}

void ProgramTest::theDesktopProgramSaysWhenThereIsNoDisplay()
{
    // With no arguments the program tries to show the desktop program. With no display it must
    // exit 1 and point to scripts/run.sh.
    const Run run = runProgram({}, QString(), false);
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.startsWith("vorlan: there is no display to show the desktop program on"), qPrintable(run.err));
    QVERIFY(run.err.contains("scripts/run.sh"));
}

void ProgramTest::onlySheetsStartTheGuiStack_data()
{
    // Each command runs with a screen platform that does not exist: a command that starts the GUI
    // stack dies of it, one that stays on the core application never notices. A sheet to write,
    // or chemotherapy names to fit on one, needs the fonts; nothing else may pay for them.
    QVERIFY(m_dir.isValid());
    const QString database = m_dir.filePath("Vorlan.mdb");
    // Every row that names this database needs it to exist, so it is created once while the table
    // is built.
    QVERIFY(runProgram({"init-db", database}).exitCode == 0);
    const QString sheet = m_dir.filePath("sheet.txt");
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("needsFonts");
    QTest::newRow("--version") << QStringList{"--version"} << false;
    QTest::newRow("--help") << QStringList{"--help"} << false;
    QTest::newRow("init-db") << QStringList{"init-db", m_dir.filePath("Other.mdb")} << false;
    QTest::newRow("copy-db") << QStringList{"copy-db", database, m_dir.filePath("Copy.mdb")} << false;
    QTest::newRow("history") << QStringList{"history", "--database", database} << false;
    QTest::newRow("calc") << QStringList{"calc", "pcr", "--protein", "1", "--creatinine", "2", "--species", "dog"}
                          << false;
    QTest::newRow("convert") << QStringList{"--database", database, "convert", "Glucose", "5"} << false;
    QTest::newRow("endocrine without --out")
        << QStringList{"endocrine", "--database", database, "--species", "canine", "--test",
                       "0",         "--weight",   "10",     "--name",    "Rex"}
        << false;
    // Without a name and without --out, chemo must not need the fonts.
    QTest::newRow("chemo without a name or --out")
        << QStringList{"chemo",      "--database", database,   "--species", "canine",
                       "--protocol", "0",          "--weight", "10",        "--accept-warnings"}
        << false;
    // A name alone is enough for chemo to need the fonts.
    QTest::newRow("chemo with a name to fit")
        << QStringList{"chemo", "--database", database, "--species", "canine", "--protocol",
                       "0",     "--weight",   "10",     "--name",    "Rex",    "--accept-warnings"}
        << true;
    QTest::newRow("chemo with --out") << QStringList{"chemo",  "--database", database, "--species",
                                                     "canine", "--protocol", "0",      "--weight",
                                                     "10",     "--out",      sheet,    "--accept-warnings"}
                                      << true;
    QTest::newRow("endocrine with --out")
        << QStringList{"endocrine", "--database", database, "--species", "canine", "--test",
                       "0",         "--weight",   "10",     "--out",     sheet}
        << true;
    QTest::newRow("sheet") << QStringList{"sheet", "--database", database, "--code", "CLLDog1", "--out", sheet} << true;
    // Wrong usage fails before any sheet is written, so it must not start the GUI stack.
    QTest::newRow("wrong usage of a sheet command") << QStringList{"sheet", "--code"} << false;
}

void ProgramTest::onlySheetsStartTheGuiStack()
{
    QFETCH(QStringList, args);
    QFETCH(bool, needsFonts);
    const Run run = runProgram(args, QStringLiteral("no-such-screen"));
    // A child counts as having died of the platform only if it did not exit normally and its
    // standard error names the platform that does not exist.
    const bool diedOfThePlatform = run.exitCode == -1 && run.err.contains("no-such-screen");
    // Dying must match needsFonts exactly, so a command that starts the GUI stack without needing
    // it fails just as a sheet command that never starts it does.
    QVERIFY2(diedOfThePlatform == needsFonts, qPrintable(run.err));
    if (!needsFonts)
        QVERIFY2(run.exitCode == 0 || run.exitCode == 2, qPrintable(run.err));
    // With no platform chosen, a command that needs the fonts runs headless.
    if (needsFonts)
        QCOMPARE(runProgram(args).exitCode, 0);
}

QTEST_MAIN(ProgramTest)
#include "tst_program.moc"
