/*
 * Drives the sheet command through its arguments and a temporary database, checking the exit code,
 * the error text and whether the output file appears. Each case goes through runSheet, which hands
 * the arguments and a database path to cli::runSheetCommand and collects what it writes to its two
 * streams in one Outcome. The cases keep the codes apart: 2 for bad usage, 1 for a code refused or
 * a stored record of another protocol, 3 for a database or output file that cannot be used, and 0
 * for a rendered sheet. Tests that need data build a TempDatabase, change it with SQL or a direct
 * row write, then run the command against its path.
 */
#include "support/TempDatabase.h"

#include "cli/SheetCommand.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include "support/CommandRun.h"

namespace {

using Outcome = CommandRun;

// Wraps one call of cli::runSheetCommand, so each test reads its exit code and the text sent to
// out and err from a single Outcome.
Outcome runSheet(const QStringList &args, const QString &databasePath)
{
    return CommandRun::of(
        [&](QTextStream &out, QTextStream &err) { return cli::runSheetCommand(args, databasePath, out, err); });
}

}  // namespace

// Each slot with a _data twin runs once for each row the twin adds, and reads that row's values
// back with QFETCH.
class TestSheetCommand : public QObject {
    Q_OBJECT

private slots:
    void wrongUsage_data();
    void wrongUsage();
    void unknownCodeIsRefused_data();
    void unknownCodeIsRefused();
    void databaseProblems_data();
    void databaseProblems();
    void unwritableOutput();
    void rendersTheStoredRecord_data();
    void rendersTheStoredRecord();
    void refusesARecordOfAnotherProtocol_data();
    void refusesARecordOfAnotherProtocol();
};

// Each row breaks the argument list in a different way: a missing option, an option with no value,
// an unknown option, a bare word, a repeated --code, and an --out whose extension names no offered
// format or has no extension at all.
void TestSheetCommand::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("no out") << QStringList{"--code", "MCT"};
    QTest::newRow("no code") << QStringList{"--out", "x.pdf"};
    QTest::newRow("code without value") << QStringList{"--out", "x.pdf", "--code"};
    QTest::newRow("unknown option") << QStringList{"--code", "MCT", "--out", "x.pdf", "--species", "feline"};
    QTest::newRow("stray word") << QStringList{"MCT", "--out", "x.pdf"};
    QTest::newRow("code twice") << QStringList{"--code", "MCT", "--code", "OSarc", "--out", "x.pdf"};
    QTest::newRow("format not offered") << QStringList{"--code", "MCT", "--out", "x.doc"};
    QTest::newRow("no extension") << QStringList{"--code", "MCT", "--out", "sheet"};
}

void TestSheetCommand::wrongUsage()
{
    QFETCH(QStringList, args);
    // The database path leads nowhere. If the command opened the database before checking its
    // arguments, it would end with the database code 3 instead of the usage code 2 this test
    // expects.
    const Outcome outcome = runSheet(args, "/nowhere/Vorlan.mdb");
    QCOMPARE(outcome.exitCode, 2);
    QVERIFY(outcome.err.contains("Usage: vorlan sheet"));
    // The usage text goes to err only; out stays empty.
    QVERIFY(outcome.out.isEmpty());
}

// "mct" shows that codes are compared with case against "MCT". The empty row gives --code an empty
// value, which counts as an unknown code (exit 1) rather than a missing option (exit 2).
void TestSheetCommand::unknownCodeIsRefused_data()
{
    QTest::addColumn<QString>("code");
    QTest::newRow("no soft tissue sheet for cats") << "SoftTissCat";
    QTest::newRow("case matters") << "mct";
    QTest::newRow("empty") << "";
}

void TestSheetCommand::unknownCodeIsRefused()
{
    QFETCH(QString, code);
    QTemporaryDir dir;
    const QString out = dir.filePath("x.pdf");
    // Refused before the database is touched, so a missing database does not hide the reason.
    const Outcome outcome = runSheet({"--code", code, "--out", out}, "/nowhere/Vorlan.mdb");
    QCOMPARE(outcome.exitCode, 1);
    // The refused code appears in double quotes, so even the empty code shows in the message as
    // "".
    QVERIFY2(outcome.err.contains(QStringLiteral("\"%1\"").arg(code)), qPrintable(outcome.err));
    // A refused code leaves no output file behind.
    QVERIFY(!QFile::exists(out));
}

// An empty breakage stands for a database file that does not exist; otherwise it is SQL run on the
// temporary database first. Each code is paired with the table whose emptied state should stop
// that code's sheet.
void TestSheetCommand::databaseProblems_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::addColumn<QString>("code");
    QTest::newRow("no database file") << ""
                                      << "MCT";
    QTest::newRow("chemotherapy row missing") << "DELETE FROM NeoProtocols"
                                              << "MCT";
    QTest::newRow("test row missing") << "DELETE FROM Protocols"
                                      << "LDDSCat";
}

void TestSheetCommand::databaseProblems()
{
    QFETCH(QString, breakage);
    QFETCH(QString, code);
    TempDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    QString path = database.path();
    // folder() + "absent/Vorlan.mdb" names a file inside a subfolder that was never created.
    if (breakage.isEmpty())
        path = database.folder() + "absent/Vorlan.mdb";
    else
        QVERIFY(database.exec(breakage));
    QTemporaryDir dir;
    const QString out = dir.filePath("x.txt");
    const Outcome outcome = runSheet({"--code", code, "--out", out}, path);
    // Exit 3 marks a database problem, apart from the 1 used for a refused code.
    QCOMPARE(outcome.exitCode, 3);
    QVERIFY(!outcome.err.isEmpty());
    // Only the missing-file case has a known path that the message must name.
    if (breakage.isEmpty())
        QVERIFY2(outcome.err.contains("absent/Vorlan.mdb"), qPrintable(outcome.err));
    QVERIFY(!QFile::exists(out));
}

// A plain file named blocker sits where a folder is needed, so blocker/x.pdf cannot be created.
// The database is valid, so exit 3 here comes from the output side, and the message must name the
// file.
void TestSheetCommand::unwritableOutput()
{
    TempDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    QTemporaryDir dir;
    QFile blocker(dir.filePath("blocker"));
    // Opening for writing and closing at once leaves an empty file.
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    const Outcome outcome = runSheet({"--code", "MCT", "--out", dir.filePath("blocker/x.pdf")}, database.path());
    QCOMPARE(outcome.exitCode, 3);
    QVERIFY2(outcome.err.contains("x.pdf"), qPrintable(outcome.err));
}

// An option of "=" switches the arguments to the --code=VALUE and --out=VALUE forms, while an
// empty option passes them as separate words. The protocol column is the ProtoName the stored
// record must carry for the code to accept it.
void TestSheetCommand::rendersTheStoredRecord_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("protocol");  // ProtoName of the stored record
    QTest::addColumn<QString>("option");
    QTest::newRow("separate value") << "MCT"
                                    << "Mast Cell Tumour - Dog"
                                    << "";
    QTest::newRow("value after =") << "CLLCat1"
                                   << "Chronic Lymphocytic Leukaemia - Ver 1 - Cat"
                                   << "=";
}

void TestSheetCommand::rendersTheStoredRecord()
{
    QFETCH(QString, code);
    QFETCH(QString, protocol);
    QFETCH(QString, option);
    TempDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    {
        QString error;
        // The braces end this Database object's life before the command opens the same file.
        auto db = practice::Database::open(database.path(), "test", &error);
        QVERIFY2(db, qPrintable(error));
        // Stores one record with the patient name and the protocol. The rendered sheet must then
        // contain "Patient: Biscuit".
        QVERIFY2(db->writeSingleRow(practice::neoProtocolsLayout(), {{"AnName", "Biscuit"}, {"ProtoName", protocol}}),
                 qPrintable(db->error()));
    }
    QTemporaryDir dir;
    const QString out = dir.filePath("sheet.txt");
    const QStringList args =
        option.isEmpty() ? QStringList{"--code", code, "--out", out} : QStringList{"--code=" + code, "--out=" + out};
    const Outcome outcome = runSheet(args, database.path());
    QVERIFY2(outcome.exitCode == 0, qPrintable(outcome.err));
    QFile file(out);
    QVERIFY(file.open(QIODevice::ReadOnly | QIODevice::Text));
    const QString text = QString::fromUtf8(file.readAll());
    // On failure only the first 400 characters of the sheet are printed.
    QVERIFY2(text.contains("Patient: Biscuit"), qPrintable(text.left(400)));
}

// Each update has no WHERE clause, so it rewrites every row of its table: cll makes the
// chemotherapy record a canine CLL, and ldds makes the test record a feline LDDS. Each row then
// asks for a sheet that matches neither, either another protocol or the same protocol for the
// other species.
void TestSheetCommand::refusesARecordOfAnotherProtocol_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("update");
    QTest::addColumn<QString>("stored");
    const QString cll = "UPDATE NeoProtocols SET ProtoName = 'Chronic Lymphocytic Leukaemia - Ver 1 - Dog', "
                        "AnName = 'Biscuit'";
    const QString ldds = "UPDATE Protocols SET Test = 'Low Dose Dex Screening Test - Cat', Name = 'Tom'";
    QTest::newRow("another protocol's sheet") << "OSarc" << cll << "Chronic Lymphocytic Leukaemia - Ver 1 - Dog";
    QTest::newRow("the other species' sheet") << "CLLCat1" << cll << "Chronic Lymphocytic Leukaemia - Ver 1 - Dog";
    QTest::newRow("another test's sheet") << "TSHCat" << ldds << "Low Dose Dex Screening Test - Cat";
    QTest::newRow("the other species' test") << "LDDSDog" << ldds << "Low Dose Dex Screening Test - Cat";
}

void TestSheetCommand::refusesARecordOfAnotherProtocol()
{
    QFETCH(QString, code);
    QFETCH(QString, update);
    QFETCH(QString, stored);
    TempDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    QVERIFY(database.exec(update));
    QTemporaryDir dir;
    const QString out = dir.filePath("sheet.txt");
    const Outcome outcome = runSheet({"--code", code, "--out", out}, database.path());
    // Exit 1, as for an unknown code. The message names both what is stored and the code asked
    // for, and no file is written.
    QCOMPARE(outcome.exitCode, 1);
    QVERIFY2(outcome.err.contains(stored) &&
                 outcome.err.contains(QStringLiteral("\"%1\"").arg(code)),
             qPrintable(outcome.err));
    QVERIFY(!QFile::exists(out));
}

QTEST_MAIN(TestSheetCommand)
#include "tst_sheet_command.moc"
