// `vorlan convert`: the converter's summary for one row of the conversions table.

#include "cli/CommandLine.h"
#include "cli/ExitCode.h"
#include "support/CommandRun.h"
#include "support/TempDatabase.h"

#include <QTest>

class tst_ConvertCommand : public QObject {
    Q_OBJECT

private slots:
    void converts_data();
    void converts();
    void factorZeroAndEmptyTable();
};

void tst_ConvertCommand::converts_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("out");
    QTest::newRow("si to gravimetric") << QStringList{"Glucose", "5"} << int(cli::Done)
                                       << "For Glucose: 5 mmol/l = 90.1 mg/dl\n";
    QTest::newRow("gravimetric to si") << QStringList{"Glucose", "90.1", "--gravimetric-to-si"} << int(cli::Done)
                                       << "For Glucose: 90.1 mg/dl = 5 mmol/l\n";
    QTest::newRow("value as typed") << QStringList{"glucose", "5abc"} << int(cli::Done)
                                    << "For Glucose: 5abc mmol/l = 90.1 mg/dl\n";
    QTest::newRow("unknown aspect") << QStringList{"Unobtainium", "5"} << int(cli::Refused) << "";
    QTest::newRow("value missing") << QStringList{"Glucose"} << int(cli::WrongUsage) << "";
}

void tst_ConvertCommand::converts()
{
    QFETCH(QStringList, args);
    QFETCH(int, exitCode);
    QFETCH(QString, out);
    TempDatabase temp;
    QVERIFY2(temp.isValid(), qPrintable(temp.error()));
    const CommandRun run = CommandRun::of([&](QTextStream &o, QTextStream &e) {
        return cli::run(QStringList{"--database", temp.path(), "convert"} + args, o, e);
    });
    QCOMPARE(run.out, out);
    QCOMPARE(run.exitCode, exitCode);
}

void tst_ConvertCommand::factorZeroAndEmptyTable()
{
    TempDatabase temp;
    QVERIFY2(temp.isValid(), qPrintable(temp.error()));
    QVERIFY(temp.exec(QStringLiteral("UPDATE \"conversions\" SET \"Factor\" = 0 WHERE \"Aspect\" = 'Glucose'")));
    const CommandRun zero = CommandRun::of([&](QTextStream &o, QTextStream &e) {
        return cli::run({"convert", "Glucose", "5", "--gravimetric-to-si", "--database", temp.path()}, o, e);
    });
    QCOMPARE(zero.exitCode, int(cli::Refused));
    QVERIFY2(zero.err.contains(QStringLiteral("is 0")), qPrintable(zero.err));
    QVERIFY(!zero.out.contains(QStringLiteral("inf")));

    QVERIFY(temp.exec(QStringLiteral("DELETE FROM \"conversions\"")));
    const CommandRun empty = CommandRun::of([&](QTextStream &o, QTextStream &e) {
        return cli::run({"convert", "Glucose", "5", "--database", temp.path()}, o, e);
    });
    QCOMPARE(empty.exitCode, int(cli::DatabaseOrFileError));
    QVERIFY2(empty.err.contains(QStringLiteral("empty")), qPrintable(empty.err));
}

QTEST_GUILESS_MAIN(tst_ConvertCommand)
#include "tst_convert_command.moc"
