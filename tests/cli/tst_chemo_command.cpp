// `vorlan chemo`: the page's preview from the command line.

#include "cli/ChemoCommand.h"
#include "cli/CommandLine.h"
#include "practice/TableLayout.h"
#include "shell/AppState.h"
#include "support/CommandRun.h"
#include "support/TempDatabase.h"

#include <QFileInfo>
#include <QtTest>

namespace {

using Result = CommandRun;

Result runChemo(const QStringList &args, const QString &database)
{
    return CommandRun::of(
        [&](QTextStream &out, QTextStream &err) { return cli::runChemoCommand(args, database, out, err); });
}

QStringList base(const QString &species, const QString &protocol, const QString &weight)
{
    return {"--species", species, "--protocol", protocol, "--weight", weight};
}

// Field=value lines after the code line, as a map.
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

class ChemoCommandTest : public QObject {
    Q_OBJECT

private slots:
    void init();

    void printsTheStoredRow();
    void overridesApplyAfterDefaults();
    void wrongUsage_data();
    void wrongUsage();
    void refused_data();
    void refused();
    void warningsRefuseUnlessAccepted_data();
    void warningsRefuseUnlessAccepted();
    void decimalCommaWeight();
    void databaseError();
    void dispatchedByTheCommandLine();
    void rendersTheSheet();

private:
    std::unique_ptr<TempDatabase> m_file;
};

void ChemoCommandTest::init()
{
    m_file = std::make_unique<TempDatabase>();
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
}

void ChemoCommandTest::printsTheStoredRow()
{
    QVERIFY(m_file->exec("UPDATE NeoProtocols SET Surgery = 'Riverside Vets', AnName = 'Old Patient'"));
    const Result result = runChemo(base("canine", "0", "12.5") +
                                       QStringList{"--name", "Rex", "--vet", "J Smith", "--start-day", "Thursday"},
                                   m_file->path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(result.err, QString());

    const QStringList lines = result.out.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QCOMPARE(lines.value(0), QStringLiteral("CurrentReportCode=CLLDog1"));
    QStringList names;
    for (const QString &line : lines.mid(1))
        names << line.left(line.indexOf(QLatin1Char('=')));
    QCOMPARE(names, practice::neoProtocolsLayout().fieldNames());

    const QMap<QString, QString> row = fields(result.out);
    QCOMPARE(row.value("ProtoName"), QStringLiteral("Chronic Lymphocytic Leukaemia - Ver 1 - Dog"));
    QCOMPARE(row.value("AnName"), QStringLiteral("Rex"));
    QCOMPARE(row.value("Vet"), QStringLiteral("J Smith"));
    QCOMPARE(row.value("Weight"), QStringLiteral("12.5"));
    QCOMPARE(row.value("WtUnits"), QStringLiteral("kg"));
    QCOMPARE(row.value("Prep1"), QStringLiteral("2"));
    QCOMPARE(row.value("Dose Rate 3i"), QStringLiteral("0.7"));
    QCOMPARE(row.value("StartDay2"), QStringLiteral("Saturday"));
    QCOMPARE(row.value("Surgery"), QStringLiteral("Riverside Vets"));
    // The surface area with every digit of its 32-bit value, written so that it reads back.
    const double area = row.value("SA").toDouble();
    QCOMPARE(QString::number(area, 'g', 3), QStringLiteral("0.544"));
    QCOMPARE(static_cast<double>(static_cast<float>(area)), area);
    QCOMPARE(row.value("Required1i").toDouble(), area);
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("CLLDog1"));
}

void ChemoCommandTest::overridesApplyAfterDefaults()
{
    const Result result =
        runChemo(base("canine", "3", "20") + QStringList{"--induction", "5=200", "--strength", "4=5", "--maintenance",
                                                         "1=3", "--induction", "5=300"},
                 m_file->path());
    QCOMPARE(result.exitCode, 0);
    const QMap<QString, QString> row = fields(result.out);
    QCOMPARE(row.value("Dose Rate 5i"), QStringLiteral("300"));  // the last one wins
    QCOMPARE(row.value("Required5i"), QStringLiteral("3"));      // 20 x 300 / 2000, 64-bit
    QCOMPARE(row.value("Prep4"), QStringLiteral("5"));
    QCOMPARE(row.value("Required4i"), QStringLiteral("8"));  // 20 x 2 / 5
    QCOMPARE(row.value("Dose Rate 1m"), QStringLiteral("3"));
    // Name and vet are not taken over from the last patient.
    QCOMPARE(row.value("AnName"), QString());
}

void ChemoCommandTest::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("nothing") << QStringList{};
    QTest::newRow("no weight") << QStringList{"--species", "canine", "--protocol", "2"};
    QTest::newRow("no species") << QStringList{"--protocol", "2", "--weight", "10"};
    QTest::newRow("species misspelt") << base("dog", "2", "10");
    QTest::newRow("protocol 13") << base("canine", "13", "10");
    QTest::newRow("protocol not a number") << base("canine", "two", "10");
    QTest::newRow("row 6") << base("canine", "2", "10") + QStringList{"--strength", "6=1"};
    QTest::newRow("row 0") << base("canine", "2", "10") + QStringList{"--induction", "0=1"};
    QTest::newRow("no equals") << base("canine", "2", "10") + QStringList{"--maintenance", "1"};
    QTest::newRow("unknown option") << base("canine", "2", "10") + QStringList{"--colour", "red"};
    QTest::newRow("value missing") << base("canine", "2", "10") + QStringList{"--name"};
}

void ChemoCommandTest::wrongUsage()
{
    QFETCH(QStringList, args);
    const Result result = runChemo(args, m_file->path());
    QCOMPARE(result.exitCode, 2);
    QCOMPARE(result.out, QString());
    QVERIFY(result.err.contains("Usage: vorlan chemo"));
}

void ChemoCommandTest::refused_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("7 for a cat") << base("feline", "7", "4") << "Canine adjunct therapy only";
    QTest::newRow("10 for a dog") << base("canine", "10", "20") << "Feline protocol only";
    QTest::newRow("3 for a cat") << base("feline", "3", "4") << "Canine protocol only";
    QTest::newRow("11 for a cat") << base("feline", "11", "4") << "Canine protocol only";
    QTest::newRow("12 for a cat") << base("feline", "12", "4") << "Canine protocol only";
    QTest::newRow("zero weight") << base("canine", "2", "0") << "You must enter a none zero weight";
    QTest::newRow("weight in words") << base("canine", "2", "ten") << "You must enter a none zero weight";
    QTest::newRow("zero strength") << base("canine", "2", "10") + QStringList{"--strength", "3=-"}
                                   << "You must enter a none zero prparation value";
    QTest::newRow("long name") << base("canine", "2", "10") + QStringList{"--name", QString(51, 'x')}
                               << "Animal's Name may be at most 50 characters long";
    QTest::newRow("weight 12,000") << base("canine", "2", "12,000")
                                   << "The number in the Weight box is ambiguous: a comma followed by three digits "
                                      "may be a decimal comma or a thousands separator. Type the number with a "
                                      "decimal point (12.5) and no thousands separator.";
}

void ChemoCommandTest::warningsRefuseUnlessAccepted_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<QString>("message");
    QTest::newRow("start day naming no week day") << base("canine", "0", "12") + QStringList{"--start-day", "12 May"}
                                                  << "The start day \"12 May\" names no week day";
    QTest::newRow("dog of 100.01 kg") << base("canine", "0", "100.01")
                                      << "A weight of 100.01 kg is implausible for a dog";
    QTest::newRow("1e3 read as 1000 kg") << base("canine", "0", "1e3")
                                         << "A weight of 1000 kg is implausible for a dog";
    QTest::newRow("asparaginase above its maximum")
        << base("canine", "3", "75") << "Asparginase: 15.00 ml is above the maximum dose of 5.00 ml";
    QTest::newRow("melphalan 0.042 tablets for a 1.2 kg cat")
        << base("feline", "5", "1.2")
        << "Melphalan: 0.085 tablets (induction), 0.042 tablets (maintenance) on the sheet";
}

// Each OK/Cancel warning of the page is a refusal on the command line until it is accepted.
void ChemoCommandTest::warningsRefuseUnlessAccepted()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QVERIFY(runChemo(base("canine", "9", "20"), m_file->path()).exitCode == 0);
    const QString before = runChemo(base("canine", "9", "20"), m_file->path()).out;

    const Result refused = runChemo(args, m_file->path());
    QCOMPARE(refused.exitCode, 1);
    QCOMPARE(refused.out, QString());
    QVERIFY2(refused.err.startsWith(message), qPrintable(refused.err));
    QVERIFY2(refused.err.contains("--accept-warnings"), qPrintable(refused.err));
    QCOMPARE(runChemo(base("canine", "9", "20"), m_file->path()).out, before);

    const Result accepted = runChemo(args + QStringList{"--accept-warnings"}, m_file->path());
    QCOMPARE(accepted.exitCode, 0);
    QVERIFY2(accepted.err.startsWith("Warning (accepted): " + message), qPrintable(accepted.err));
    QVERIFY(accepted.out.startsWith("CurrentReportCode="));
}

void ChemoCommandTest::decimalCommaWeight()
{
    const Result result = runChemo(base("canine", "0", "12,5"), m_file->path());
    QCOMPARE(result.exitCode, 0);
    QCOMPARE(fields(result.out).value("Weight").toDouble(), 12.5);
}

void ChemoCommandTest::refused()
{
    QFETCH(QStringList, args);
    QFETCH(QString, message);
    QVERIFY(runChemo(base("canine", "9", "20"), m_file->path()).exitCode == 0);
    const QString before = runChemo(base("canine", "9", "20"), m_file->path()).out;

    const Result result = runChemo(args, m_file->path());
    QCOMPARE(result.exitCode, 1);
    QCOMPARE(result.out, QString());
    QCOMPARE(result.err, message + QLatin1Char('\n'));
    // Nothing was stored: the same preview again gives the same row.
    QCOMPARE(runChemo(base("canine", "9", "20"), m_file->path()).out, before);
}

void ChemoCommandTest::databaseError()
{
    const QString missing = m_file->folder() + QStringLiteral("nowhere/Vorlan.mdb");
    Result result = runChemo(base("canine", "2", "10"), missing);
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains(missing), qPrintable(result.err));

    QVERIFY(m_file->exec("CREATE TRIGGER refuse BEFORE UPDATE ON NeoProtocols "
                         "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    result = runChemo(base("canine", "2", "10"), m_file->path());
    QCOMPARE(result.exitCode, 3);
    QVERIFY2(result.err.contains("the disk is full"), qPrintable(result.err));
    QCOMPARE(result.out, QString());
}

void ChemoCommandTest::dispatchedByTheCommandLine()
{
    QString outText;
    QString errText;
    QTextStream out(&outText);
    QTextStream err(&errText);
    const int code = cli::run(QStringList{"--database", m_file->path(), "chemo"} + base("feline", "6", "3"), out, err);
    out.flush();
    QCOMPARE(code, 0);
    QVERIFY(outText.startsWith("CurrentReportCode=MMCat2\n"));
    QCOMPARE(fields(outText).value("Required2i"), QStringLiteral("0.5"));
}

void ChemoCommandTest::rendersTheSheet()
{
    const QString file = m_file->folder() + QStringLiteral("sheet.txt");
    const Result result =
        // A 10 kg dog's halved prednisolone is less than a quarter tablet: a warning, accepted.
        runChemo(base("canine", "0", "10") + QStringList{"--name", "Rex", "--accept-warnings", "--out", file},
                 m_file->path());
    QVERIFY2(result.exitCode == 0, qPrintable(result.err));
    QVERIFY(QFileInfo(file).size() > 0);
    QFile sheet(file);
    QVERIFY(sheet.open(QIODevice::ReadOnly));
    QVERIFY(QString::fromUtf8(sheet.readAll()).contains("Rex"));

    const Result unwritable = runChemo(
        base("canine", "0", "10") + QStringList{"--out", m_file->folder() + "no/such/dir/x.txt"}, m_file->path());
    QCOMPARE(unwritable.exitCode, 3);
    QVERIFY(!unwritable.err.isEmpty());
}

QTEST_MAIN(ChemoCommandTest)
#include "tst_chemo_command.moc"
