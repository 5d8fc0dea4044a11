#include "cli/CommandLine.h"
#include "practice/Database.h"
#include "support/CommandRun.h"

#include <QTemporaryDir>
#include <QtTest>

class tst_Cli : public QObject {
    Q_OBJECT
private slots:
    void commandOrDesktop_data();
    void commandOrDesktop();
    void version();
    void initDbCreatesAndRefusesExisting();
    void wrongUsage_data();
    void wrongUsage();

private:
    int run(const QStringList &args, QString *out = nullptr, QString *err = nullptr);
};

int tst_Cli::run(const QStringList &args, QString *out, QString *err)
{
    const CommandRun result = CommandRun::of([&](QTextStream &o, QTextStream &e) { return cli::run(args, o, e); });
    if (out)
        *out = result.out;
    if (err)
        *err = result.err;
    return result.exitCode;
}

void tst_Cli::commandOrDesktop_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::addColumn<bool>("command");
    QTest::newRow("nothing") << QStringList{} << false;
    QTest::newRow("database only") << QStringList{"--database", "/tmp/x.mdb"} << false;
    QTest::newRow("version") << QStringList{"--version"} << true;
    QTest::newRow("database then command") << QStringList{"--database", "/tmp/x.mdb", "chemo"} << true;
}

void tst_Cli::commandOrDesktop()
{
    QFETCH(QStringList, args);
    QFETCH(bool, command);
    QCOMPARE(cli::isCommand(args), command);
}

void tst_Cli::version()
{
    QString out;
    QCOMPARE(run({"--version"}, &out), 0);
    QCOMPARE(out, QString("Tessaly! NW 1.2.1\n"));
}

void tst_Cli::initDbCreatesAndRefusesExisting()
{
    QTemporaryDir dir;
    const QString path = dir.path() + "/Vorlan.mdb";
    QCOMPARE(run({"init-db", path}), 0);
    QString error;
    QVERIFY(practice::Database::isVorlanDatabase(path, &error));
    QString err;
    QCOMPARE(run({"init-db", path}, nullptr, &err), 3);
    QVERIFY(err.contains("already exists"));
    QCOMPARE(run({"init-db", dir.path() + "/no/such/folder/Vorlan.mdb"}, nullptr, &err), 3);
}

void tst_Cli::wrongUsage_data()
{
    QTest::addColumn<QStringList>("args");
    QTest::newRow("unknown command") << QStringList{"fly"};
    QTest::newRow("init-db without path") << QStringList{"init-db"};
    QTest::newRow("database without path") << QStringList{"chemo", "--database"};
}

void tst_Cli::wrongUsage()
{
    QFETCH(QStringList, args);
    QCOMPARE(run(args), 2);
}

QTEST_MAIN(tst_Cli)
#include "tst_cli.moc"
