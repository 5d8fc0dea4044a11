// Bad input refused before anything is stored: each case leaves the stored record and any
// existing output file byte for byte as they were.

#include "cli/CommandLine.h"
#include "support/CommandRun.h"
#include "support/TempDatabase.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Runs cli::run in-process on bad input to chemo and sheet and checks that each refusal leaves
// everything as it was. For each row, the test builds a fresh folder holding the database under
// the row's file name, a folder named folder.pdf, a sub folder and an existing sheet.txt, then
// stores one good preview. It records the database bytes and the folder listing, replaces $DB and
// $DIR in the row's arguments, runs them, and compares the exit code, message, empty standard
// output, database bytes, sheet bytes and listing. contents returns "(missing)" for a file it
// cannot read, so a vanished file does not look like an empty one.
QByteArray contents(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("(missing)");
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    // This succeeds only if the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class RefusalsTest : public QObject {
    Q_OBJECT

private slots:
    void leavesRecordAndFilesAlone_data();
    void leavesRecordAndFilesAlone();
};

void RefusalsTest::leavesRecordAndFilesAlone_data()
{
    QTest::addColumn<QString>("databaseName");  // the database's file name in the folder
    QTest::addColumn<QStringList>("args");      // $DB: the database, $DIR: its folder
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");

    const QString db = QStringLiteral("Vorlan.mdb");
    // The prefix already gives --database and --weight, so rows that test those options spell out
    // the whole list to avoid giving them twice.
    const QStringList chemo{"--database", "$DB", "chemo", "--species", "canine", "--protocol", "0", "--weight", "10"};
    const QStringList toSheet{"--out", "$DIR/sheet.txt"};
    // On its own this asks for CLLDog1, while the stored record comes from the setup preview of
    // protocol 2. The row for a record of another protocol relies on that mismatch.
    const QStringList sheet{"sheet", "--database=$DB", "--code", "CLLDog1"};

    // Control characters, in every text the command takes.
    QTest::newRow("line break in --name")
        << db << chemo + QStringList{"--name", "Rex\nWeight=999"} + toSheet << 1 << "--name holds a line break";
    QTest::newRow("tab in --vet") << db << chemo + QStringList{"--vet", "J\tSmith"} + toSheet << 1 << "--vet holds";
    // QChar(0) is added separately because a string literal would end at the NUL.
    QTest::newRow("NUL in --start-day") << db << chemo + QStringList{"--start-day", QString("Mon") + QChar(0)} + toSheet
                                        << 1 << "--start-day holds";
    QTest::newRow("escape in --weight") << db
                                        << QStringList{"--database", "$DB", "chemo",    "--species", "canine",
                                                       "--protocol", "0",   "--weight", "10\x1b"} +
                                               toSheet
                                        << 1 << "--weight holds";
    QTest::newRow("delete in a row option")
        << db << chemo + QStringList{"--induction", "1=5\x7f"} + toSheet << 1 << "--induction holds";
    QTest::newRow("line break in --out") << db << chemo + QStringList{"--out", "$DIR/a\nb.txt"} << 1 << "--out holds";

    // Numbers beyond what the program holds are refused, not read as 0.
    QTest::newRow("weight 1e400") << db
                                  << QStringList{"--database", "$DB", "chemo",    "--species", "canine",
                                                 "--protocol", "0",   "--weight", "1e400"} +
                                         toSheet
                                  << 1 << "The number in the Weight box is too large or too small";
    QTest::newRow("dose rate 1e400") << db << chemo + QStringList{"--induction", "1=1e400"} + toSheet << 1
                                     << "induction dose rate of row 1 box";
    // 1e-400 underflows toward zero and must be refused in the same way.
    QTest::newRow("preparation 1e-400") << db << chemo + QStringList{"--strength", "1=1e-400"} + toSheet << 1
                                        << "preparation of row 1 box";

    // Empty locations and files are wrong usage, not the stored database or no file.
    QTest::newRow("empty --database") << db
                                      << QStringList{"chemo",      "--database", "",         "--species", "canine",
                                                     "--protocol", "0",          "--weight", "10"} +
                                             toSheet
                                      << 2 << "--database needs a LOCATION";
    QTest::newRow("empty --out") << db << chemo + QStringList{"--out", ""} << 2 << "--out needs a FILE";
    QTest::newRow("empty --out after =") << db << chemo + QStringList{"--out="} << 2 << "--out needs a FILE";
    QTest::newRow("unknown suffix") << db << chemo + QStringList{"--out", "$DIR/sheet.doc"} << 2
                                    << "must end in .pdf, .png or .txt";
    QTest::newRow("no suffix") << db << chemo + QStringList{"--out", "$DIR/sheet"} << 2 << "must end in";
    // The database is named same.pdf here, so the out path is the database itself.
    QTest::newRow("--out is the database")
        << "same.pdf" << chemo + QStringList{"--out", "$DIR/same.pdf"} << 2 << "would write over the practice database";
    // "./sub/.." resolves to the same file. The sub folder made during setup is what lets this
    // path resolve.
    QTest::newRow("--out is the database by another path")
        << "same.pdf" << chemo + QStringList{"--out", "$DIR/./sub/../same.pdf"} << 2 << "would write over";
    // The database is named sheet-2.png. Writing sheet.png must be refused because that page name
    // would be the database.
    QTest::newRow("a page of --out is the database")
        << "sheet-2.png" << chemo + QStringList{"--out", "$DIR/sheet.png"} << 2 << "would write over";
    // A missing folder is a file error, exit 3, not wrong usage.
    QTest::newRow("folder missing") << db << chemo + QStringList{"--out", "$DIR/none/sheet.txt"} << 3
                                    << "does not exist";
    // folder.pdf is a folder created during setup, so the name alone does not make it a writable
    // file.
    QTest::newRow("--out is a folder") << db << chemo + QStringList{"--out", "$DIR/folder.pdf"} << 3 << "is a folder";

    // Options read one way everywhere.
    QTest::newRow("unknown option") << db << chemo + QStringList{"--colour", "red"} + toSheet << 2 << "colour";
    QTest::newRow("--name twice") << db << chemo + QStringList{"--name", "Rex", "--name=Biscuit"} + toSheet << 2
                                  << "--name is given more than once";
    QTest::newRow("--out twice") << db << chemo + toSheet + QStringList{"--out=$DIR/other.txt"} << 2
                                 << "--out is given more than once";
    // Giving --database a second time is refused even when the value is the same.
    QTest::newRow("--database twice") << db << chemo + QStringList{"--database=$DB"} + toSheet << 2
                                      << "--database is given more than once";
    QTest::newRow("--out without a value") << db << chemo + QStringList{"--out"} << 2 << "--out";

    // A refusal of the page's own rules, with --out given: the file stays.
    QTest::newRow("protocol not for the species")
        << db
        << QStringList{"--database", "$DB", "chemo", "--species", "feline", "--protocol", "3", "--weight", "4"} +
               toSheet
        << 1 << "Canine protocol only";

    // The sheet command.
    QTest::newRow("sheet: unknown suffix")
        << db << sheet + QStringList{"--out", "$DIR/sheet.doc"} << 2 << "must end in";
    QTest::newRow("sheet: empty --out") << db << sheet + QStringList{"--out", ""} << 2 << "--out needs a FILE";
    QTest::newRow("sheet: --out is the database")
        << "same.pdf" << sheet + QStringList{"--out", "$DIR/same.pdf"} << 2 << "would write over";
    QTest::newRow("sheet: folder missing")
        << db << sheet + QStringList{"--out", "$DIR/none/x.pdf"} << 3 << "does not exist";
    QTest::newRow("sheet: --code twice") << db << sheet + QStringList{"--code=MCT"} + toSheet << 2
                                         << "--code is given more than once";
    QTest::newRow("sheet: empty --database")
        << db << QStringList{"sheet", "--database=", "--code", "MCT"} + toSheet << 2 << "--database needs";
    // The row expects "SoftTissCat" to have no report sheet.
    QTest::newRow("sheet: no sheet for the code")
        << db << QStringList{"sheet", "--database=$DB", "--code", "SoftTissCat"} + toSheet << 1
        << "There is no report sheet for the protocol code \"SoftTissCat\".";
    QTest::newRow("sheet: the stored record is of another protocol")
        << db << sheet + toSheet << 1 << "does not print. Preview that protocol first.";
    QTest::newRow("sheet: line break in --code")
        << db << QStringList{"sheet", "--database=$DB", "--code", "MCT\n"} + toSheet << 1 << "--code holds";
}

void RefusalsTest::leavesRecordAndFilesAlone()
{
    QFETCH(QString, databaseName);
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, message);

    TempDatabase made;
    QVERIFY2(made.isValid(), qPrintable(made.error()));
    // cleanPath normalises the folder, so the substituted paths and the database path use the same
    // form.
    const QString dir = QDir::cleanPath(made.folder());
    const QString database = dir + QLatin1Char('/') + databaseName;
    // The database is renamed only when the row needs a different file name.
    if (database != made.path())
        QVERIFY(QFile::rename(made.path(), database));
    QVERIFY(QDir(dir).mkpath("folder.pdf"));
    QVERIFY(QDir(dir).mkpath("sub"));
    const QString existing = dir + QStringLiteral("/sheet.txt");
    const QByteArray oldSheet("the sheet of the patient before\n");
    QVERIFY(writeFile(existing, oldSheet));

    // A stored record to keep.
    const CommandRun first = CommandRun::of([&](QTextStream &out, QTextStream &err) {
        // This good preview must succeed so that there is a stored record a refusal could
        // overwrite.
        return cli::run({"--database", database, "chemo", "--species", "canine", "--protocol", "2", "--weight", "8",
                         "--name", "Before"},
                        out, err);
    });
    QVERIFY2(first.exitCode == 0, qPrintable(first.err));
    // These snapshots are taken after the good preview, so only the refused run can change them.
    const QByteArray storedBefore = contents(database);
    const QStringList filesBefore = QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);

    for (QString &arg : args)
        arg.replace("$DB", database).replace("$DIR", dir);
    const CommandRun result =
        CommandRun::of([&](QTextStream &out, QTextStream &err) { return cli::run(args, out, err); });

    QCOMPARE(result.exitCode, exitCode);
    QVERIFY2(result.err.contains(message), qPrintable(result.err));
    QCOMPARE(result.out, QString());  // no record printed: nothing was stored
    QVERIFY(contents(database) == storedBefore);
    QVERIFY(contents(existing) == oldSheet);
    // Hidden entries are compared as well, so no temporary or partial file may be left behind.
    QCOMPARE(QDir(dir).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), filesBefore);
}

QTEST_MAIN(RefusalsTest)
#include "tst_refusals.moc"
