// `vorlan calc`: the same calculators as the pages, values as typed, the page's refusals as exit 1.

#include "cli/CalcCommand.h"
#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "support/CommandRun.h"

#include <QLocale>
#include <QTest>

class tst_CalcCommand : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedKingdom)); }
    void runs_data();
    void runs();
    void summary();
    void emptyNameRefusesTheSummary();
};

void tst_CalcCommand::runs_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("err");
    const QString indent(10, QLatin1Char(' '));
    QTest::newRow("igr") << QStringList{"calc", "igr", "--glucose", "5", "--insulin=5.93"} << int(cli::Done)
                         << "The IGR = 10.\n" + indent + "This IGR does NOT SUPPORT evidence for an insulinoma\n"
                         << "";
    QTest::newRow("gfr cat") << QStringList{"calc",    "gfr", "--weight", "1", "--serum",   "1",
                                            "--urine", "960", "--volume", "1", "--species", "cat"}
                             << int(cli::Done)
                             << "The GFR = 2.\n" + indent + "This GFR indicates NORMAL renal function in the cat.\n"
                             << "";
    QTest::newRow("tli")
        << QStringList{"calc", "tli", "--tli", "high", "--b12", "low"} << int(cli::Done)
        << "A high TLI suggests pancreatitis.\n" + indent +
               "Normal folate and low B12 suggests EPI, SI bacterial overgrowth or distal SI disease.\n"
        << "";
    QTest::newRow("fec") << QStringList{"calc",       "fec", "--electrolyte", "k",    "--urine-e",   "20",
                                        "--plasma-e", "4",   "--urine-cr",    "8000", "--plasma-cr", "200",
                                        "--species",  "cat"}
                         << int(cli::Done)
                         << "The FEC for K+ in the CAT = 12.5%\n" + indent +
                                "In the presence of an azotaemia this FEC suggests a PRE-RENAL origin.\n"
                         << "";
    QTest::newRow("pcr three decimals") << QStringList{"calc", "pcr", "--protein", "0.5", "--creatinine", "8850"}
                                        << int(cli::Done)
                                        << "Protein:Creatinine = .5\n" + indent +
                                               "This PCR in the dog is questionable. It COULD SUPPORT evidence of "
                                               "glomerular disease\n"
                                        << "";
    QTest::newRow("nh3 plain line break")
        << QStringList{"calc", "nh3", "--before", "50", "--after", "100"} << int(cli::Done)
        << "The Ratio NH3f:NH3i = 2.\nThis NH3 tolerance test SUPPORTS evidence of "
           "liver dysfunction\n"
        << "";
    QTest::newRow("database before the calculator is accepted")
        << QStringList{"--database", "/nonexistent/x.mdb", "calc", "nh3", "--before", "50", "--after", "99"}
        << int(cli::Done)
        << "The Ratio NH3f:NH3i = 1.98\nThis NH3 tolerance test DOES NOT SUPPORT evidence of liver dysfunction\n"
        << "";
    QTest::newRow("missing value is the page's refusal")
        << QStringList{"calc", "igr", "--insulin", "5"} << int(cli::Refused) << ""
        << "For the analysis to proceed you must enter a none zero value for blood glucose.\n";
    QTest::newRow("12abc fails the strict conversion")
        << QStringList{"calc", "bile-acids", "--before", "10", "--after", "12abc"} << int(cli::Refused) << ""
        << "Type mismatch\n";
    QTest::newRow("thousands question refused")
        << QStringList{"calc", "pcr", "--protein", "1", "--creatinine", "12,000"} << int(cli::Refused) << ""
        << "The number in the urinary creatinine box is ambiguous: a comma followed by three digits may be a "
           "decimal comma or a thousands separator. Type the number with a decimal point (12.5) and no thousands "
           "separator.\n";
}

void tst_CalcCommand::runs()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    QFETCH(QString, err);
    const CommandRun run = CommandRun::of([&](QTextStream &o, QTextStream &e) { return cli::run(args, o, e); });
    QCOMPARE(run.out, out);
    QCOMPARE(run.err, err);
    QCOMPARE(run.exitCode, exitCode);
}

void tst_CalcCommand::summary()
{
    const CommandRun run = CommandRun::of([](QTextStream &o, QTextStream &e) {
        return cli::runCalcCommand({"bile-acids", "--before", "10", "--after", "40", "--name", "Rex", "--summary"}, o,
                                   e, QDate(2006, 3, 5));
    });
    QCOMPARE(run.exitCode, int(cli::Done));
    const QStringList lines = run.out.split(QLatin1Char('\n'));
    QCOMPARE(lines.first(), QStringLiteral("BILE ACIDS CHALLENGE TEST ANALYSIS FOR Rex (05 Mar 2006)"));
    QVERIFY(!run.out.contains(QLatin1Char('\r')));
    QVERIFY(lines.contains(QStringLiteral("          T = 2 hr serum sample. Value = 40")));
}

void tst_CalcCommand::emptyNameRefusesTheSummary()
{
    const CommandRun run = CommandRun::of([](QTextStream &o, QTextStream &e) {
        return cli::runCalcCommand({"nh3", "--before", "10", "--after", "40", "--name=", "--summary"}, o, e);
    });
    QCOMPARE(run.exitCode, int(cli::Refused));
    QCOMPARE(run.err, QStringLiteral("Please enter the animal's name at the cursor before printing.\n"));
    const CommandRun wrong = CommandRun::of([](QTextStream &o, QTextStream &e) {
        return cli::runCalcCommand({"gfr", "--species", "horse"}, o, e);
    });
    QCOMPARE(wrong.exitCode, int(cli::WrongUsage));
    const CommandRun unknown =
        CommandRun::of([](QTextStream &o, QTextStream &e) { return cli::runCalcCommand({"xyz"}, o, e); });
    QCOMPARE(unknown.exitCode, int(cli::WrongUsage));
}

QTEST_GUILESS_MAIN(tst_CalcCommand)
#include "tst_calc_command.moc"
