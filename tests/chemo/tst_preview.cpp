// The preview against a real database file: what is stored, what is left alone, and what a
// refusal or a failing database leaves behind.

#include "chemo/ChemoPageStart.h"
#include "chemo/ChemoPreview.h"
#include "chemo/ProtocolSelection.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "shell/AppState.h"
#include "support/TempDatabase.h"

#include "PatientPages.h"

#include <QSqlQuery>
#include <QtTest>

using namespace chemo;

// A fresh database and an open connection for each test.
class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets a new database file and connection. The current report code is set to
    // "Earlier" so a test can tell whether a preview changed it.
    void init();
    void cleanup();

    void storesTheRecord();
    void unusedAmountsOfEarlierPreviewsAreCleared_data();
    void unusedAmountsOfEarlierPreviewsAreCleared();
    void refusalStoresNothing_data();
    void refusalStoresNothing();
    void databaseFailureKeepsPreviousRecord();
    void busyDatabaseStoresNothing();
    void missingRow();
    void pageStart();
    void pageStartWithNullsAndNoRow();

private:
    // Reads the single NeoProtocols row and returns an empty map when there is none.
    QVariantMap storedRow();

    std::unique_ptr<TempDatabase> m_file;
    std::optional<practice::Database> m_db;
};

void PreviewTest::init()
{
    m_file = std::make_unique<TempDatabase>();
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
    QString error;
    m_db = practice::Database::open(m_file->path(), QStringLiteral("PreviewTest"), &error);
    QVERIFY2(m_db, qPrintable(error));
    shell::AppState::instance().currentReportCode = QStringLiteral("Earlier");
}

void PreviewTest::cleanup()
{
    m_db.reset();
    m_file.reset();
}

QVariantMap PreviewTest::storedRow()
{
    const std::optional<QVariantMap> row = m_db->readSingleRow(practice::neoProtocolsLayout());
    return row.value_or(QVariantMap());
}

void PreviewTest::storesTheRecord()
{
    // The practice's own columns are filled first, so the test can show that storing a preview
    // leaves them untouched.
    QVERIFY(m_file->exec("UPDATE NeoProtocols SET Surgery = 'Riverside Vets', \"e-mail\" = 'a@b.c'"));
    PageInputs page = pageFor(Species::Canine, 0, QStringLiteral("12.5"));
    page.startDay = QStringLiteral("Thursday");

    const PreviewOutcome outcome = ChemoPreview(*m_db).run(page);
    QVERIFY2(outcome.stored(), qPrintable(outcome.message));
    QCOMPARE(outcome.code, QStringLiteral("CLLDog1"));
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("CLLDog1"));
    // The outcome's record must be exactly what was written to the row, not only the fields
    // checked below.
    QCOMPARE(outcome.record, storedRow());

    const QVariantMap &row = outcome.record;
    QCOMPARE(row.value("Weight").toDouble(), 12.5);
    const double area = row.value("SA").toDouble();
    // The surface area is checked to three significant digits, 0.544 for 12.5 kg.
    QCOMPARE(QString::number(area, 'g', 3), QStringLiteral("0.544"));
    // The stored area survives a round trip through float unchanged, so it was stored at single
    // precision.
    QCOMPARE(static_cast<double>(static_cast<float>(area)), area);
    QCOMPARE(row.value("AnName").toString(), QStringLiteral("Rex"));
    QCOMPARE(row.value("Vet").toString(), QStringLiteral("J Smith"));
    QCOMPARE(row.value("ProtoName").toString(), QStringLiteral("Chronic Lymphocytic Leukaemia - Ver 1 - Dog"));
    QCOMPARE(row.value("StartDay0").toString(), QStringLiteral("Thursday"));
    // The day columns run a week on from the typed start day: Thursday in StartDay0 gives
    // Wednesday in StartDay6.
    QCOMPARE(row.value("StartDay6").toString(), QStringLiteral("Wednesday"));
    QCOMPARE(row.value("Drug1").toString(), QStringLiteral("Chlorambucil"));
    QCOMPARE(row.value("Prep2").toDouble(), 20.0);
    QCOMPARE(row.value("Dose Rate 3i").toDouble(), 0.7);
    // Required1i equals the area after the same float rounding.
    QCOMPARE(row.value("Required1i").toDouble(), static_cast<double>(static_cast<float>(area)));
    // The practice's details belong to the practice-details window.
    QCOMPARE(row.value("Surgery").toString(), QStringLiteral("Riverside Vets"));
    QCOMPARE(row.value("e-mail").toString(), QStringLiteral("a@b.c"));
}

void PreviewTest::unusedAmountsOfEarlierPreviewsAreCleared_data()
{
    // Each row stores a preview of protocol `first` and then one of protocol `second`. It lists
    // the Required fields the second protocol does not use.
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("second");
    QTest::addColumn<QStringList>("unused");

    QTest::newRow("8 after 2") << 2 << 8 << QStringList{"Required3i", "Required3m"};
    QTest::newRow("9 after 2") << 2 << 9
                               << QStringList{"Required2i", "Required3i", "Required1m", "Required2m", "Required3m"};
    QTest::newRow("1 after 0") << 0 << 1 << QStringList{"Required2i", "Required3i", "Required2m"};
}

void PreviewTest::unusedAmountsOfEarlierPreviewsAreCleared()
{
    QFETCH(int, first);
    QFETCH(int, second);
    QFETCH(QStringList, unused);

    // The first preview uses a heavy patient (30) so its amounts are non-zero. The check below
    // proves that before the second preview runs.
    QVERIFY(ChemoPreview(*m_db).run(pageFor(Species::Canine, first, QStringLiteral("30"))).stored());
    const QVariantMap before = storedRow();
    for (const QString &field : unused)
        QVERIFY2(before.value(field).toDouble() != 0.0, qPrintable(field));

    QVERIFY(ChemoPreview(*m_db).run(pageFor(Species::Canine, second, QStringLiteral("5"))).stored());
    const QVariantMap after = storedRow();
    // The second protocol does not use these amounts: they must not keep the first patient's.
    for (const QString &field : unused)
        QVERIFY2(after.value(field).toDouble() == 0.0, qPrintable(field));
    // Row 1's amount must change, which shows the second preview was really written and did not
    // just fail to store.
    QVERIFY(after.value("Required1i") != before.value("Required1i"));
}

void PreviewTest::refusalStoresNothing_data()
{
    QTest::addColumn<QString>("what");
    QTest::addColumn<QString>("message");
    QTest::newRow("no weight") << "weight"
                               << "You must enter a none zero weight";
    QTest::newRow("zero strength") << "strength"
                                   << "You must enter a none zero prparation value";
    QTest::newRow("name too long") << "name"
                                   << "Animal's Name may be at most 50 characters long";
    QTest::newRow("no protocol") << "protocol"
                                 << "You must first select a protocol";
    QTest::newRow("cat, protocol 7") << "cat7"
                                     << "not for use in cats!";
}

void PreviewTest::refusalStoresNothing()
{
    QFETCH(QString, what);
    QFETCH(QString, message);

    // An earlier patient's record is in the row.
    QVERIFY(ChemoPreview(*m_db).run(pageFor(Species::Canine, 3, QStringLiteral("20"))).stored());
    const QVariantMap before = storedRow();
    const QString codeBefore = shell::AppState::instance().currentReportCode;

    // The base page (canine protocol 0, weight 8, named Tibbles) is valid. Each row spoils exactly
    // one thing, for example a 51-character name, one past the limit in its message.
    PageInputs page = pageFor(Species::Canine, 0, QStringLiteral("8"));
    page.animalName = QStringLiteral("Tibbles");
    if (what == "weight")
        page.weight = QStringLiteral("abc");
    else if (what == "strength")
        page.rows[0].strength = QStringLiteral("-");
    else if (what == "name")
        page.animalName = QString(51, QLatin1Char('n'));
    else if (what == "protocol")
        page.protocolChosen = false;
    else if (what == "cat7") {
        // Protocol 7 with the feline species is refused for cats.
        page.species = Species::Feline;
        page.protocol = 7;
    }

    const PreviewOutcome outcome = ChemoPreview(*m_db).run(page);
    QCOMPARE(outcome.status, PreviewOutcome::Status::Refused);
    QCOMPARE(outcome.message, message);
    QCOMPARE(storedRow(), before);
    // A refusal must not touch the application-wide report code either.
    QCOMPARE(shell::AppState::instance().currentReportCode, codeBefore);
}

void PreviewTest::databaseFailureKeepsPreviousRecord()
{
    QVERIFY(ChemoPreview(*m_db).run(pageFor(Species::Canine, 3, QStringLiteral("20"))).stored());
    const QVariantMap before = storedRow();
    // The trigger aborts any update of NeoProtocols inside SQLite, so storing fails at the
    // database. The trigger's text must appear in the message shown.
    QVERIFY(m_file->exec("CREATE TRIGGER refuse BEFORE UPDATE ON NeoProtocols "
                         "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));

    PageInputs page = pageFor(Species::Feline, 2, QStringLiteral("4"));
    page.animalName = QStringLiteral("Tibbles");
    const PreviewOutcome outcome = ChemoPreview(*m_db).run(page);
    QCOMPARE(outcome.status, PreviewOutcome::Status::DatabaseFailed);
    QVERIFY2(outcome.message.startsWith("The protocol record could not be stored: "), qPrintable(outcome.message));
    QVERIFY2(outcome.message.contains("the disk is full"), qPrintable(outcome.message));
    QCOMPARE(storedRow(), before);
    // The report code stays at LymphoDog2, the code of the earlier canine protocol 3 preview,
    // because the failed store does not replace it.
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("LymphoDog2"));
}

void PreviewTest::busyDatabaseStoresNothing()
{
    // Another workstation holds the write lock past the wait: the user reads that the database
    // is busy, and nothing of this preview is stored.
    QVERIFY(ChemoPreview(*m_db).run(pageFor(Species::Canine, 3, QStringLiteral("20"))).stored());
    const QVariantMap before = storedRow();
    // The short wait is set only around opening the second connection and is restored at once.
    // Later connections keep the default wait.
    practice::Database::setBusyTimeout(std::chrono::milliseconds(200));
    QString error;
    std::optional<practice::Database> impatient = practice::Database::open(m_file->path(), "impatient", &error);
    practice::Database::setBusyTimeout(practice::Database::defaultBusyTimeout);
    QVERIFY2(impatient, qPrintable(error));
    QSqlQuery hold(m_db->connection());
    // BEGIN IMMEDIATE on the first connection takes the write lock, so the second connection's
    // store waits 200 ms and then gives up.
    QVERIFY(hold.exec("BEGIN IMMEDIATE"));

    PageInputs page = pageFor(Species::Feline, 2, QStringLiteral("4"));
    page.animalName = QStringLiteral("Tibbles");
    const PreviewOutcome outcome = ChemoPreview(*impatient).run(page);
    // The lock is released right after the run, before any check can fail and leave the test
    // early.
    QVERIFY(hold.exec("ROLLBACK"));
    QCOMPARE(outcome.status, PreviewOutcome::Status::DatabaseFailed);
    QVERIFY2(outcome.message.startsWith("The practice database is busy"), qPrintable(outcome.message));
    QVERIFY(outcome.message.contains("try again"));
    QCOMPARE(storedRow(), before);
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("LymphoDog2"));
}

void PreviewTest::missingRow()
{
    // With no row to update, the preview fails with a message that names the missing row. The
    // report code keeps the "Earlier" value set in init.
    QVERIFY(m_file->exec("DELETE FROM NeoProtocols"));
    const PreviewOutcome outcome = ChemoPreview(*m_db).run(pageFor(Species::Canine, 0, QStringLiteral("10")));
    QCOMPARE(outcome.status, PreviewOutcome::Status::DatabaseFailed);
    QVERIFY2(outcome.message.contains("no row"), qPrintable(outcome.message));
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("Earlier"));
}

void PreviewTest::pageStart()
{
    // The page's starting values come from the stored row. Vets are added in non-alphabetical
    // order to show the list is returned as stored.
    QVERIFY(m_file->exec("UPDATE NeoProtocols SET AnName = 'Rex', Weight = 12.5, Vet = 'A Jones', WtUnits = 'lb'"));
    QVERIFY(m_db->addVet("Zed"));
    QVERIFY(m_db->addVet("A Jones"));
    const ChemoPageStart start = ChemoPageStart::read(*m_db);
    QCOMPARE(start.animalName, QStringLiteral("Rex"));
    QCOMPARE(start.weight, QStringLiteral("12.5"));
    QCOMPARE(start.vet, QStringLiteral("A Jones"));
    QCOMPARE(start.weightUnits, QStringLiteral("lb"));
    QCOMPARE(start.vets, (QStringList{"Zed", "A Jones"}));  // as stored, not sorted
    QCOMPARE(start.problem, QString());
}

void PreviewTest::pageStartWithNullsAndNoRow()
{
    // NULL columns are read as empty texts, and the weight unit falls back to "kg". An empty Vets
    // table gives an empty list and no problem.
    QVERIFY(m_file->exec("UPDATE NeoProtocols SET AnName = NULL, Weight = NULL, Vet = NULL, WtUnits = NULL"));
    ChemoPageStart start = ChemoPageStart::read(*m_db);
    QCOMPARE(start.animalName, QString());
    QCOMPARE(start.weight, QString());
    QCOMPARE(start.vet, QString());
    QCOMPARE(start.weightUnits, QStringLiteral("kg"));
    QCOMPARE(start.vets, QStringList());
    QCOMPARE(start.problem, QString());

    // Without the row, the start values stay empty and the problem text explains the failed read.
    QVERIFY(m_file->exec("DELETE FROM NeoProtocols"));
    start = ChemoPageStart::read(*m_db);
    QCOMPARE(start.animalName, QString());
    QVERIFY2(start.problem.startsWith("The stored chemotherapy record could not be read: "), qPrintable(start.problem));
}

QTEST_GUILESS_MAIN(PreviewTest)
#include "tst_preview.moc"
