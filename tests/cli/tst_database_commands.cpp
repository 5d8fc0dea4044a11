// The commands that make and move a practice database, on either backend: init-db fills a new
// location and refuses one that holds a practice; copy-db moves everything and prints what it
// counted; a location with a password is refused before anything is touched, without echoing it.

#include "cli/CommandLine.h"
#include "practice/Database.h"
#include "support/BackendDatabase.h"
#include "support/CommandRun.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

CommandRun vorlan(const QStringList &arguments)
{
    return CommandRun::of([&](QTextStream &out, QTextStream &err) { return cli::run(arguments, out, err); });
}

}  // namespace

class tst_DatabaseCommands : public QObject {
    Q_OBJECT

private slots:
    void initDbFillsANewLocationOnce_data();
    void initDbFillsANewLocationOnce();
    void copyDbPrintsItsCountsAndRefusesAFullTarget_data();
    void copyDbPrintsItsCountsAndRefusesAFullTarget();
    void passwordInALocationIsRefusedUnread();
};

void tst_DatabaseCommands::initDbFillsANewLocationOnce_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_DatabaseCommands::initDbFillsANewLocationOnce()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(target, backend, BackendDatabase::Content::Empty);
    const CommandRun first = vorlan({"init-db", target.location()});
    QCOMPARE(first.exitCode, 0);
    QCOMPARE(first.out, "Created " + target.location() + "\n");
    QString error;
    QVERIFY2(practice::Database::isVorlanDatabase(target.location(), &error), qPrintable(error));

    const CommandRun again = vorlan({"init-db", target.location()});
    QCOMPARE(again.exitCode, 3);
    QVERIFY2(again.err.contains(target.location()) && again.err.contains("already"), qPrintable(again.err));
}

void tst_DatabaseCommands::copyDbPrintsItsCountsAndRefusesAFullTarget_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_DatabaseCommands::copyDbPrintsItsCountsAndRefusesAFullTarget()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(source, "sqlite");
    VORLAN_BACKEND_DATABASE(target, backend, BackendDatabase::Content::Empty);
    const CommandRun stored = vorlan({"--database", source.location(), "chemo", "--species", "canine", "--protocol",
                                      "0", "--weight", "12", "--name", "Rex"});
    QCOMPARE(stored.exitCode, 0);

    const CommandRun copy = vorlan({"copy-db", source.location(), target.location()});
    QVERIFY2(copy.exitCode == 0, qPrintable(copy.err));
    const QStringList lines = copy.out.split('\n', Qt::SkipEmptyParts);
    QCOMPARE(lines.size(), 5);
    QCOMPARE(lines.value(0), QString("Protocols\t1"));
    QCOMPARE(lines.value(2), QString("Vets\t0"));
    QCOMPARE(lines.value(4), QString("PreviewHistory\t1"));

    // The copy serves the commands as the original did.
    const CommandRun history = vorlan({"history", "--database", target.location()});
    QCOMPARE(history.exitCode, 0);
    QVERIFY2(history.out.contains("\tRex\n"), qPrintable(history.out));

    const CommandRun refused = vorlan({"copy-db", source.location(), target.location()});
    QCOMPARE(refused.exitCode, 3);
    QVERIFY2(refused.err.contains(target.location()), qPrintable(refused.err));
}

void tst_DatabaseCommands::passwordInALocationIsRefusedUnread()
{
    for (const QStringList &arguments :
         {QStringList{"init-db", "postgresql://vet:Sesame42@db.example/practice"},
          QStringList{"--database", "postgresql://vet:Sesame42@db.example/practice", "history"}}) {
        const CommandRun run = vorlan(arguments);
        QCOMPARE(run.exitCode, 3);
        QVERIFY2(run.err.contains("holds a password"), qPrintable(run.err));
        QVERIFY2(!run.err.contains("Sesame42") && !run.out.contains("Sesame42"), qPrintable(run.err));
    }
}

QTEST_MAIN(tst_DatabaseCommands)
#include "tst_database_commands.moc"
