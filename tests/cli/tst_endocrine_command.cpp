// `vorlan endocrine`: the endocrine page's preview from the command line.

#include "cli/CommandLine.h"
#include "cli/EndocrineCommand.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "shell/AppState.h"
#include "support/CommandRun.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QtTest>

namespace {

CommandRun runEndocrine(const QStringList &args, const QString &database)
{
    return CommandRun::of(
        [&](QTextStream &out, QTextStream &err) { return cli::runEndocrineCommand(args, database, out, err); });
}

QStringList base(const QString &species, const QString &test, const QString &weight)
{
    return {"--species", species, "--test", test, "--weight", weight};
}

QMap<QString, QString> fields(const QString &out)
{
    QMap<QString, QString> map;
    const QStringList lines = out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    for (const QString &line : lines.mid(1)) {
        const qsizetype equals = line.indexOf(QLatin1Char('='));
        map.insert(line.left(equals), line.mid(equals + 1));
    }
    return map;
}

}  // namespace

class EndocrineCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void printsTheStoredRow();
    void worksLikeThePage_data();
    void worksLikeThePage();
    void wrongUsage_data();
    void wrongUsage();
    void refusedLeavesTheRecord_data();
    void refusedLeavesTheRecord();
    void acceptingWarnings();
    void missingSheetStoresNothing();
    void dispatchedByTheCommandLine();

private:
    QByteArray storedRowText();

    std::unique_ptr<TempDatabase> m_file;
};

void EndocrineCommandTest::init()
{
    m_file = std::make_unique<TempDatabase>();
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
}

QByteArray EndocrineCommandTest::storedRowText()
{
    QString error;
    auto db = practice::Database::open(m_file->path(), QStringLiteral("CommandTestRead"), &error);
    if (!db)
        return QByteArray();
    const QVariantMap row = db->readSingleRow(practice::protocolsLayout()).value_or(QVariantMap());
    QByteArray text;
    for (auto it = row.begin(); it != row.end(); ++it)
        text += it.key().toUtf8() + '=' + it.value().toString().toUtf8() + '\n';
    return text;
}

void EndocrineCommandTest::printsTheStoredRow()
{
    QVERIFY(m_file->exec("UPDATE Protocols SET Surgery = 'Riverside Vets', Name = 'Old Patient'"));
    const CommandRun run = runEndocrine(base("canine", "0", "10") << "--name"
                                                                  << "Rex"
                                                                  << "--start"
                                                                  << "08:30",
                                        m_file->path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.err.isEmpty(), qPrintable(run.err));
    const QStringList lines = run.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.first(), QStringLiteral("CurrentReportCode=LDDSDog"));
    QStringList names;
    for (const QString &line : lines.mid(1))
        names << line.section('=', 0, 0);
    QCOMPARE(names, practice::protocolsLayout().fieldNames());
    const auto row = fields(run.out);
    QCOMPARE(row["Name"], QStringLiteral("Rex"));
    QCOMPARE(row["Vet"], QStringLiteral("Duty Vet"));
    QCOMPARE(row["Weight"], QStringLiteral("10"));
    QCOMPARE(row["Prep"], QStringLiteral("5"));
    QCOMPARE(row["StartHr"], QStringLiteral("8"));
    QCOMPARE(row["StartMin"], QStringLiteral("30"));
    QCOMPARE(row["Test"], QStringLiteral("Low Dose Dex Screening Test - Dog"));
    QCOMPARE(row["Required"].toFloat(), 0.03f);
    QCOMPARE(row["Surgery"], QStringLiteral("Riverside Vets"));
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("LDDSDog"));
}

void EndocrineCommandTest::worksLikeThePage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("code");
    QTest::addColumn<float>("required");
    QTest::newRow("LDDS cat 4 kg") << (base("feline", "0", "4")) << "LDDSCat" << 0.08f;
    QTest::newRow("ACTH cat fixed") << (base("feline", "2", "3.3")) << "ACTHSynCat" << 0.5f;
    QTest::newRow("own preparation") << (base("canine", "2", "20") << "--prep"
                                                                   << "0.5")
                                     << "ACTHSynDog" << 0.2f;
    QTest::newRow("--x=v form") << QStringList{"--species=canine", "--test=13", "--weight=20"} << "WaterDep_Dog"
                                << 0.55f;
}

void EndocrineCommandTest::worksLikeThePage()
{
    QFETCH(QStringList, args);
    const CommandRun run = runEndocrine(args, m_file->path());
    QCOMPARE(run.exitCode, 0);
    QTEST(run.out.section('\n', 0, 0).section('=', 1), "code");
    QTEST(fields(run.out)["Required"].toFloat(), "required");
}

void EndocrineCommandTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("no weight") << QStringList{"--species", "canine", "--test", "0"};
    QTest::newRow("species") << base("equine", "0", "10");
    QTest::newRow("test 14") << base("canine", "14", "10");
    QTest::newRow("test word") << base("canine", "one", "10");
    QTest::newRow("unknown") << (base("canine", "0", "10") << "--colour"
                                                           << "red");
    QTest::newRow("twice") << (base("canine", "0", "10") << "--weight"
                                                         << "11");
    QTest::newRow("start without colon") << (base("canine", "0", "10") << "--start"
                                                                       << "0900");
    QTest::newRow("flag with value") << (base("canine", "0", "10") << "--accept-late=yes");
    QTest::newRow("value missing") << (base("canine", "0", "10") << "--name");
    QTest::newRow("empty out") << (base("canine", "0", "10") << "--out"
                                                             << "");
    QTest::newRow("out suffix") << (base("canine", "0", "10") << "--out"
                                                              << "sheet.doc");
}

void EndocrineCommandTest::wrongUsage()
{
    QFETCH(QStringList, args);
    const QByteArray before = storedRowText();
    const CommandRun run = runEndocrine(args, m_file->path());
    QCOMPARE(run.exitCode, int(cli::WrongUsage));
    QVERIFY(run.err.contains("Usage: vorlan endocrine"));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(storedRowText(), before);
}

void EndocrineCommandTest::refusedLeavesTheRecord_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("zero weight") << base("canine", "0", "0") << "You must enter a none zero weight";
    QTest::newRow("negative prep") << (base("canine", "0", "10") << "--prep"
                                                                 << "-5")
                                   << "You must enter a none zero prparation value";
    QTest::newRow("barred") << base("feline", "11", "4") << "Dogs only, testing for hypoandrogenism.";
    QTest::newRow("late") << (base("canine", "0", "10") << "--start"
                                                        << "23:30")
                          << "Your Dex screening test will finish at 07:30:00 AM which is after your closing time";
    QTest::newRow("late, other warnings accepted only by --accept-warnings")
        << (base("canine", "0", "120") << "--accept-late") << "A weight of 120 kg is unusually high for a dog";
    QTest::newRow("heavy cat") << base("feline", "6", "16") << "A weight of 16 kg is unusually high for a cat";
    QTest::newRow("newline in name") << (base("canine", "0", "10") << "--name"
                                                                   << "Rex\nWeight=999")
                                     << "vorlan endocrine: --name holds a line break, tab or other control character";
    QTest::newRow("long vet") << (base("canine", "0", "10") << "--vet" << QString(51, 'v'))
                              << "Vet may be at most 50 characters long";
    QTest::newRow("hour 24") << (base("canine", "0", "10") << "--start"
                                                           << "24:00")
                             << "The start time is not a valid time: its hour";
}

void EndocrineCommandTest::refusedLeavesTheRecord()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    const QByteArray before = storedRowText();
    const CommandRun run = runEndocrine(args, m_file->path());
    QCOMPARE(run.exitCode, int(cli::Refused));
    QVERIFY2(run.err.startsWith(message), qPrintable(run.err));
    QVERIFY(run.out.isEmpty());
    QCOMPARE(storedRowText(), before);
}

void EndocrineCommandTest::acceptingWarnings()
{
    const CommandRun late = runEndocrine(base("canine", "0", "10") << "--start"
                                                                   << "09:01"
                                                                   << "--accept-late",
                                         m_file->path());
    QCOMPARE(late.exitCode, 0);
    QVERIFY(late.err.startsWith("Your Dex screening test will finish at 05:01:00 PM"));
    const CommandRun all = runEndocrine(base("canine", "0", "120") << "--start"
                                                                   << "09:01"
                                                                   << "--accept-warnings",
                                        m_file->path());
    QCOMPARE(all.exitCode, 0);
    QCOMPARE(fields(all.out)["Weight"], QStringLiteral("120"));
}

// The endocrine sheets are not part of the program yet: --out then stops before anything is stored.
void EndocrineCommandTest::missingSheetStoresNothing()
{
    const QByteArray before = storedRowText();
    const QString out = m_file->folder() + "sheet.pdf";
    const CommandRun run = runEndocrine(base("canine", "0", "10") << "--out" << out, m_file->path());
    if (run.exitCode == 0) {
        QVERIFY(QFile::exists(out));  // the sheet exists after all
        return;
    }
    QCOMPARE(run.exitCode, int(cli::Refused));
    QVERIFY2(run.err.contains("Nothing was stored"), qPrintable(run.err));
    QCOMPARE(storedRowText(), before);
    QVERIFY(!QFile::exists(out));

    const CommandRun noFolder =
        runEndocrine(base("canine", "0", "10") << "--out" << m_file->folder() + "no/such/sheet.pdf", m_file->path());
    QCOMPARE(noFolder.exitCode, int(cli::DatabaseOrFileError));
    QCOMPARE(storedRowText(), before);
}

void EndocrineCommandTest::dispatchedByTheCommandLine()
{
    const CommandRun run = CommandRun::of([&](QTextStream &out, QTextStream &err) {
        return cli::run(
            {"--database", m_file->path(), "endocrine", "--species", "feline", "--test", "3", "--weight", "4"}, out,
            err);
    });
    QCOMPARE(run.exitCode, 0);
    QVERIFY(run.out.startsWith("CurrentReportCode=TSHCat\n"));
    const CommandRun help = CommandRun::of(
        [&](QTextStream &out, QTextStream &err) { return cli::runEndocrineCommand({"--help"}, QString(), out, err); });
    QCOMPARE(help.exitCode, 0);
    QVERIFY(help.out.contains("13  Modified Water Deprivation"));
}

QTEST_MAIN(EndocrineCommandTest)
#include "tst_endocrine_command.moc"
