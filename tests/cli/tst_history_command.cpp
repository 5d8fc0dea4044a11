// `vorlan history` and `vorlan sheet --history`, and `vorlan sheet --code` refusing a stored
// record of another protocol, against previews stored the way the chemo command stores them.

#include "cli/CommandLine.h"
#include "support/CommandRun.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Runs the command-line entry point in-process against a temporary database and checks what
// `history` prints and what `sheet --history` and `sheet --code` write or refuse. init seeds each
// test with three chemotherapy previews, in the order Alpha, Bravo, alphonse, and every
// expectation below relies on that order. vorlan puts `--database` ahead of each argument list, so
// each call uses that test's database. readText loads a written sheet and returns an empty string
// when the file cannot be opened, so a missing sheet fails the later contains() checks instead of
// stopping the test.
CommandRun vorlan(const QString &database, const QStringList &args)
{
    return CommandRun::of([&](QTextStream &out, QTextStream &err) {
        return cli::run(QStringList{"--database", database} + args, out, err);
    });
}

QString readText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

class tst_HistoryCommand : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsEntriesNewestFirst_data();
    void listsEntriesNewestFirst();
    void wrongUsage_data();
    void wrongUsage();
    void sheetOfAHistoryEntry();
    void sheetOfAMissingEntryIsRefused();
    void sheetCodeRefusesAnotherProtocolsRecord();

private:
    std::unique_ptr<TempDatabase> m_database;
};

void tst_HistoryCommand::init()
{
    m_database = std::make_unique<TempDatabase>();
    QVERIFY2(m_database->isValid(), qPrintable(m_database->error()));
    // Each row is protocol, weight and name. Ids grow in insertion order, so alphonse is the
    // newest entry and the one left in the shared stored row. Alpha and alphonse share the letters
    // "alph", which the patient filter rows rely on.
    const QList<QStringList> previews{{"12", "10", "Alpha"}, {"0", "20", "Bravo"}, {"12", "30", "alphonse"}};
    for (const QStringList &p : previews) {
        const CommandRun run = vorlan(
            m_database->path(), {"chemo", "--species", "canine", "--protocol", p[0], "--weight", p[1], "--name", p[2]});
        // A failed preview fails init, and QtTest then counts the test function as failed.
        QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    }
}

void tst_HistoryCommand::cleanup()
{
    m_database.reset();
}

void tst_HistoryCommand::listsEntriesNewestFirst_data()
{
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QStringList>("patients");
    // With no options all three entries are listed, newest first, which is the reverse of the
    // order init stored them in.
    QTest::newRow("all") << QStringList() << QStringList{"alphonse", "Bravo", "Alpha"};
    // "ALPH" matches Alpha and alphonse whatever their case, but not Bravo.
    QTest::newRow("patient, any case") << QStringList{"--patient", "ALPH"} << QStringList{"alphonse", "Alpha"};
    QTest::newRow("limit") << QStringList{"--limit=1"} << QStringList{"alphonse"};
    // The family filter keeps all three chemo entries, and the limit then keeps the two newest.
    QTest::newRow("chemo") << QStringList{"--family", "chemo", "--limit", "2"} << QStringList{"alphonse", "Bravo"};
    // init stores only chemo previews, so this filter must print nothing and still exit 0.
    QTest::newRow("endocrine") << QStringList{"--family", "endocrine"} << QStringList();
}

void tst_HistoryCommand::listsEntriesNewestFirst()
{
    QFETCH(QStringList, options);
    QFETCH(QStringList, patients);
    const CommandRun run = vorlan(m_database->path(), QStringList{"history"} + options);
    QCOMPARE(run.exitCode, 0);
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), patients.size());
    // Starting at the largest qint64 lets the first id pass. Every later id must be strictly
    // smaller, which proves both newest-first order and distinct ids.
    qint64 previousId = std::numeric_limits<qint64>::max();
    for (int i = 0; i < lines.size(); ++i) {
        const QStringList columns = lines[i].split('\t');
        QCOMPARE(columns.size(), 6);
        const qint64 id = columns[0].toLongLong();
        QVERIFY(id > 0 && id < previousId);
        previousId = id;
        // Column 1 is a timestamp with milliseconds, and the trailing Z checked next marks it as
        // UTC.
        QVERIFY2(QDateTime::fromString(columns[1], Qt::ISODateWithMs).isValid(), qPrintable(columns[1]));
        QVERIFY(columns[1].endsWith('Z'));
        QVERIFY(!columns[2].isEmpty());
        QVERIFY(!columns[3].isEmpty());
        // Bravo was stored with protocol 0, which lists as CLLDog1. The other two were stored with
        // protocol 12, which lists as MCT.
        QCOMPARE(columns[4], QString(patients[i] == "Bravo" ? "CLLDog1" : "MCT"));
        QCOMPARE(columns[5], patients[i]);
    }
}

void tst_HistoryCommand::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown family") << QStringList{"history", "--family", "renal"};
    QTest::newRow("limit zero") << QStringList{"history", "--limit", "0"};
    QTest::newRow("limit text") << QStringList{"history", "--limit", "ten"};
    QTest::newRow("unknown option") << QStringList{"history", "--since", "x"};
    QTest::newRow("option twice") << QStringList{"history", "--patient", "a", "--patient", "b"};
    QTest::newRow("no value") << QStringList{"history", "--patient"};
    QTest::newRow("code and history") << QStringList{"sheet", "--code", "MCT", "--history", "1", "--out", "x.txt"};
    QTest::newRow("history id text") << QStringList{"sheet", "--history", "one", "--out", "x.txt"};
}

void tst_HistoryCommand::wrongUsage()
{
    QFETCH(QStringList, args);
    const CommandRun run = vorlan(m_database->path(), args);
    // Exit code 2 means wrong usage, which is kept apart from 1, a refusal of well-formed input.
    QCOMPARE(run.exitCode, 2);
    QVERIFY(!run.err.isEmpty());
}

void tst_HistoryCommand::sheetOfAHistoryEntry()
{
    // The oldest entry, long since overwritten in the shared row, with its own doses.
    const CommandRun list = vorlan(m_database->path(), {"history", "--patient", "Alpha"});
    // The Alpha filter lists alphonse and then Alpha, so the last line is Alpha's entry. section
    // takes its id column.
    const QString oldest = list.out.split('\n', Qt::SkipEmptyParts).last().section('\t', 0, 0);
    QTemporaryDir dir;
    const CommandRun run = vorlan(m_database->path(), {"sheet", "--history", oldest, "--out", dir.filePath("a.txt")});
    QVERIFY2(run.exitCode == 0, qPrintable(run.err));
    const QString text = readText(dir.filePath("a.txt"));
    QVERIFY2(text.contains("Patient: Alpha\n"), qPrintable(text.left(300)));
    // alphonse is the newest preview, so its absence shows the sheet was built from the history
    // entry and not from the shared row.
    QVERIFY(!text.contains("alphonse"));
    QVERIFY(text.contains("Mast Cell Tumour"));
}

void tst_HistoryCommand::sheetOfAMissingEntryIsRefused()
{
    QTemporaryDir dir;
    const CommandRun run = vorlan(m_database->path(), {"sheet", "--history", "99", "--out", dir.filePath("a.txt")});
    // No entry has id 99. The refusal exits 1 and names the id, and no output file may appear.
    QCOMPARE(run.exitCode, 1);
    QVERIFY2(run.err.contains("99"), qPrintable(run.err));
    QVERIFY(!QFile::exists(dir.filePath("a.txt")));
}

void tst_HistoryCommand::sheetCodeRefusesAnotherProtocolsRecord()
{
    // The row holds the last preview, MCT for alphonse.
    QTemporaryDir dir;
    // The shared row holds alphonse's MCT preview, so asking for CLLDog1 is refused. The message
    // quotes both the code that was asked for and the stored protocol's caption.
    const CommandRun refused =
        vorlan(m_database->path(), {"sheet", "--code", "CLLDog1", "--out", dir.filePath("a.txt")});
    QCOMPARE(refused.exitCode, 1);
    QVERIFY2(refused.err.contains("\"CLLDog1\"") && refused.err.contains("\"Mast Cell Tumour - Dog\""),
             qPrintable(refused.err));
    QVERIFY(!QFile::exists(dir.filePath("a.txt")));

    // Asking for the stored protocol's own code renders the sheet with the newest patient's name.
    const CommandRun rendered = vorlan(m_database->path(), {"sheet", "--code", "MCT", "--out", dir.filePath("b.txt")});
    QVERIFY2(rendered.exitCode == 0, qPrintable(rendered.err));
    QVERIFY(readText(dir.filePath("b.txt")).contains("Patient: alphonse"));
}

QTEST_MAIN(tst_HistoryCommand)
#include "tst_history_command.moc"
