// Storing a preview: the single row written, read back and entered in the preview history under
// one write lock; the history's entries and their reading; and a database held by another
// workstation, which must never look like a broken one.

#include "practice/Database.h"
#include "practice/DatabaseLocation.h"
#include "practice/PreviewHistory.h"
#include "practice/PreviewStore.h"
#include "practice/SqlDialect.h"
#include "practice/TableLayout.h"
#include "support/BackendDatabase.h"
#include "support/TempDatabase.h"

#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>
#include <future>
#include <thread>

using namespace practice;

namespace {

// Builds the fields of a chemotherapy preview. The first amount goes in Required1i, so the round
// trip can check that every digit of a value such as 0.2715 survives.
FieldValues chemoPreview(const QString &patient, const QString &protocol, double weight, double firstAmount)
{
    return {{"AnName", patient}, {"ProtoName", protocol},  {"Weight", weight},
            {"WtUnits", "kg"},   {"Drug1", "Vincristine"}, {"Required1i", firstAmount}};
}

// Builds an endocrine preview with fixed weight and amount. Its Required value of 0.5 is read back
// from the history in the newest-first test.
FieldValues endocrinePreview(const QString &patient, const QString &test)
{
    return {{"Name", patient}, {"Test", test}, {"Weight", 4.25}, {"WtUnits", "kg"}, {"Required", 0.5}};
}

// Gives a fixed UTC time with milliseconds, so the stored time text can be compared exactly. The
// 250 ms shows as ".250Z".
PreviewStamp stampOf(const QString &workstation, const QString &user)
{
    return {QDateTime(QDate(2026, 3, 4), QTime(9, 15, 30, 250), Qt::UTC), workstation, user};
}

// A second connection to the same database, as another workstation has it.
class OtherWorkstation {
public:
    // Each instance gets its own connection name, "other-1", "other-2" and so on, because Qt
    // registers connections by name and adding a taken name replaces the existing connection. A
    // server location opens through QPSQL with the parsed host, port, database and user. A file
    // location opens through QSQLITE with the path as given. The open result is not checked here;
    // a failed open shows up as a failed exec.
    explicit OtherWorkstation(const QString &location) : m_name(QStringLiteral("other-%1").arg(++s_count))
    {
        const auto where = DatabaseLocation::parse(location, nullptr);
        QSqlDatabase db =
            QSqlDatabase::addDatabase(where->isServer() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), m_name);
        if (where->isServer()) {
            db.setHostName(where->host());
            db.setPort(where->port());
            db.setDatabaseName(where->databaseName());
            db.setUserName(where->user());
        } else {
            db.setDatabaseName(location);
        }
        db.open();
    }
    // Rolls back first, so a transaction still held when a check fails releases its lock. The
    // inner scope lets the handle go before removeDatabase, which Qt wants to find no handle still
    // in use.
    ~OtherWorkstation()
    {
        {
            QSqlDatabase db = QSqlDatabase::database(m_name, false);
            QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
            db.close();
        }
        QSqlDatabase::removeDatabase(m_name);
    }
    // Returns false when the statement fails, for example when it is blocked by a lock.
    bool exec(const QString &sql) { return QSqlQuery(QSqlDatabase::database(m_name, false)).exec(sql); }

private:
    QString m_name;
    // Shared by every instance in the process, so names stay unique across all the tests in this
    // run.
    static inline int s_count = 0;
};

}  // namespace

class tst_PreviewHistory : public QObject {
    Q_OBJECT

private slots:
    void cleanup();

    void storeHandsOnItsOwnRecordAndEntersIt_data();
    void storeHandsOnItsOwnRecordAndEntersIt();
    void bothFamiliesShareOneSequenceNewestFirst_data();
    void bothFamiliesShareOneSequenceNewestFirst();
    void filterByFamilyPatientAndLimit_data();
    void filterByFamilyPatientAndLimit();
    void entriesNeverChange_data();
    void entriesNeverChange();
    void earlierVersionDatabaseGainsHistoryOnFirstWrite();
    void refusedValuesStoreNothing_data();
    void refusedValuesStoreNothing();
    void historyFailureStoresNothing_data();
    void historyFailureStoresNothing();
    void busyDatabaseStoresNothingAndSaysSo();
    void busyServerStoresNothingAndSaysSo();
    void serverWriterWaitsForAnotherWorkstation();
    void lockedDatabaseOpensAsBusyNotBroken();
    void writerWaitsForAnotherWorkstation();

private:
    static int historyCount(Database &db);
};

// Qt Test calls this after every test function. Several tests shorten the busy wait to 300 ms, and
// without this reset later tests would inherit that shorter wait.
void tst_PreviewHistory::cleanup()
{
    Database::setBusyTimeout(Database::defaultBusyTimeout);
}

// Gives -1 when the history cannot be read, so a read failure never matches an expected count of 1
// or 2.
int tst_PreviewHistory::historyCount(Database &db)
{
    QString error;
    const auto entries = PreviewHistory::entries(db, {}, &error);
    return entries ? int(entries->size()) : -1;
}

void tst_PreviewHistory::storeHandsOnItsOwnRecordAndEntersIt_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_PreviewHistory::storeHandsOnItsOwnRecordAndEntersIt()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    // Surgery is written before the preview and is not one of its fields. Finding it in the stored
    // record proves that store hands back the whole row read back, not just the values it was
    // given.
    QVERIFY(db->writeSingleRow(neoProtocolsLayout(), {{"Surgery", "Riverside"}}));

    const auto stored =
        PreviewStore::store(*db, PreviewFamily::chemotherapy(), "CLLDog1",
                            chemoPreview("Alpha", "CLL - Dog", 12.5, 0.2715), stampOf("surgery-1", "jane"));
    QVERIFY2(stored, qPrintable(db->error()));
    QCOMPARE(stored->record.value("AnName").toString(), QString("Alpha"));
    QCOMPARE(stored->record.value("Surgery").toString(), QString("Riverside"));  // the whole row
    QCOMPARE(stored->record, *db->readSingleRow(neoProtocolsLayout()));

    const auto entry = PreviewHistory::entry(*db, stored->historyId, &error);
    QVERIFY2(entry, qPrintable(error));
    QCOMPARE(entry->family, QString("chemo"));
    QCOMPARE(entry->code, QString("CLLDog1"));
    // The time comes back as ISO text with milliseconds and a Z for UTC.
    QCOMPARE(entry->timeText(), QString("2026-03-04T09:15:30.250Z"));
    QCOMPARE(entry->stamp.workstation, QString("surgery-1"));
    QCOMPARE(entry->stamp.user, QString("jane"));
    QCOMPARE(entry->patient, QString("Alpha"));
    QCOMPARE(entry->protocol, QString("CLL - Dog"));
    QCOMPARE(entry->weight.toDouble(), 12.5);
    // Every field back with its own type and value, a 32-bit amount's every digit included.
    QCOMPARE(entry->record.keys(), stored->record.keys());
    // Each field is compared as text and as null-ness, with the field's name in the failure. A
    // null kept as an empty string, or an amount that lost digits, fails here.
    for (auto it = stored->record.cbegin(); it != stored->record.cend(); ++it) {
        const QVariant kept = entry->record.value(it.key());
        QVERIFY2(kept.toString() == it.value().toString(), qPrintable(it.key()));
        QVERIFY2(kept.isNull() == it.value().isNull(), qPrintable(it.key()));
    }
    QCOMPARE(entry->record.value("Required1i").toDouble(), 0.2715);

    // The stamp of this machine names it and its user.
    const PreviewStamp here = PreviewStamp::current();
    QVERIFY(!here.workstation.isEmpty());
    QVERIFY(!here.user.isEmpty());
    // The current stamp is taken in UTC, as the fixed stamp above is.
    QCOMPARE(here.time.timeSpec(), Qt::UTC);
}

void tst_PreviewHistory::bothFamiliesShareOneSequenceNewestFirst_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_PreviewHistory::bothFamiliesShareOneSequenceNewestFirst()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY(db);
    // The three stores alternate families: chemo, then endocrine, then chemo again.
    const auto first = PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT",
                                           chemoPreview("Alpha", "Mast Cell Tumour - Dog", 20, 1));
    const auto second = PreviewStore::store(*db, PreviewFamily::endocrine(), "LDDSCat",
                                            endocrinePreview("Bravo", "Low Dose Dex Screening Test - Cat"));
    const auto third = PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT",
                                           chemoPreview("Charlie", "Mast Cell Tumour - Dog", 30, 2));
    QVERIFY(first && second && third);
    // Consecutive ids across both families show there is one shared sequence, not one per family.
    QCOMPARE(second->historyId, first->historyId + 1);
    QCOMPARE(third->historyId, second->historyId + 1);

    const auto all = PreviewHistory::entries(*db, {}, &error);
    QVERIFY(all);
    // Newest first: Charlie from the third store, the endocrine Bravo, then Alpha.
    QCOMPARE(all->size(), 3);
    QCOMPARE(all->at(0).patient, QString("Charlie"));
    QCOMPARE(all->at(1).family, QString("endocrine"));
    QCOMPARE(all->at(1).protocol, QString("Low Dose Dex Screening Test - Cat"));
    QCOMPARE(all->at(1).record.value("Required").toDouble(), 0.5);
    QCOMPARE(all->at(2).patient, QString("Alpha"));
    // latest picks the newest entry of the named family only, so chemo gives Charlie even though
    // Bravo sits between the two chemo entries.
    QCOMPARE(PreviewHistory::latest(*db, "chemo", &error)->patient, QString("Charlie"));
    QCOMPARE(PreviewHistory::latest(*db, "endocrine", &error)->patient, QString("Bravo"));
}

void tst_PreviewHistory::filterByFamilyPatientAndLimit_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_PreviewHistory::filterByFamilyPatientAndLimit()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY(db);
    // Stored in the order Émile, Bella, émilie, Rex, then the endocrine Emil, so the newest
    // entries come last here.
    for (const QString &name : QStringList{"Émile", "Bella", "émilie", "Rex"})
        QVERIFY(PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview(name, "MCT", 9, 1)));
    QVERIFY(PreviewStore::store(*db, PreviewFamily::endocrine(), "LDDSCat", endocrinePreview("Emil", "LDDS")));

    // A failed read gives an empty list through value_or, so a failure shows as a mismatch in the
    // comparison.
    const auto names = [&](const PreviewHistoryFilter &filter) {
        QStringList found;
        const auto entries = PreviewHistory::entries(*db, filter, &error);
        for (const PreviewHistoryEntry &entry : entries.value_or(QList<PreviewHistoryEntry>()))
            found << entry.patient;
        return found;
    };
    // Any case, letters beyond ASCII included.
    QCOMPARE(names({QString(), "ÉMIL", 0}), QStringList({"émilie", "Émile"}));
    // A limit of 2 keeps the two newest chemo entries, Rex then émilie.
    QCOMPARE(names({"chemo", QString(), 2}), QStringList({"Rex", "émilie"}));
    QCOMPARE(names({"endocrine", QString(), 0}), QStringList({"Emil"}));
    // "emil" finds no chemo entry: the accented names do not match, and Emil is endocrine.
    QCOMPARE(names({"chemo", "emil", 0}), QStringList());
    // A missing id gives no entry and leaves the error empty, so "not found" is told apart from a
    // failed read.
    QVERIFY(!PreviewHistory::entry(*db, 999, &error));
    QVERIFY(error.isEmpty());
}

void tst_PreviewHistory::entriesNeverChange_data()
{
    // Update and delete rows run on every backend; truncate is added for PostgreSQL alone, as
    // SQLite has no TRUNCATE statement.
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("statement");
    for (const QString &backend : BackendDatabase::backends()) {
        QTest::addRow("%s: update", qPrintable(backend))
            << backend << "UPDATE \"PreviewHistory\" SET \"Patient\" = 'Bravo'";
        QTest::addRow("%s: delete", qPrintable(backend)) << backend << "DELETE FROM \"PreviewHistory\"";
    }
    QTest::newRow("postgresql: truncate") << "postgresql"
                                          << "TRUNCATE \"PreviewHistory\"";
}

void tst_PreviewHistory::entriesNeverChange()
{
    QFETCH(QString, backend);
    QFETCH(QString, statement);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY(db);
    QVERIFY(PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Alpha", "MCT", 9, 1)));

    // The statement runs straight on the Database's own connection, past PreviewHistory. The
    // database itself must refuse it with a message containing "never".
    QSqlQuery query(db->connection());
    QVERIFY(!query.exec(statement));
    QVERIFY2(query.lastError().text().contains("never"), qPrintable(query.lastError().text()));
    // After the refusal the single entry is still there, unchanged.
    const auto entries = PreviewHistory::entries(*db, {}, &error);
    QCOMPARE(entries->size(), 1);
    QCOMPARE(entries->first().patient, QString("Alpha"));
}

void tst_PreviewHistory::earlierVersionDatabaseGainsHistoryOnFirstWrite()
{
    // A practice database exactly as the versions before the history made it.
    QTemporaryDir dir;
    const QString path = dir.filePath("Vorlan.mdb");
    // The fixture comes from the directory named by VORLAN_TEST_DATA. Owner read and write are set
    // because the copy may carry the fixture's read-only permission, and the first write here must
    // be able to create the history table.
    QVERIFY(QFile::copy(qEnvironmentVariable("VORLAN_TEST_DATA") + "/earlier-version/Vorlan.mdb", path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    QString error;
    auto db = Database::open(path, "test", &error);
    QVERIFY2(db, qPrintable(error));
    // The earlier-version file has no history table to begin with.
    QVERIFY(!db->connection().tables().contains(PreviewHistory::tableName()));

    // Reading an absent history is no error, and creates nothing.
    const auto none = PreviewHistory::entries(*db, {}, &error);
    // Reading a history that is absent succeeds with no entries rather than failing.
    QVERIFY2(none, qPrintable(error));
    QVERIFY(none->isEmpty());
    QVERIFY(!PreviewHistory::latest(*db, "chemo", &error));
    // Neither read created the table.
    QVERIFY(!db->connection().tables().contains(PreviewHistory::tableName()));

    const auto stored =
        PreviewStore::store(*db, PreviewFamily::chemotherapy(), "OSarc", chemoPreview("Alpha", "Osteosarcoma", 30, 3));
    QVERIFY2(stored, qPrintable(db->error()));
    // The first store creates the history table and enters the preview in it.
    QVERIFY(db->connection().tables().contains(PreviewHistory::tableName()));
    QCOMPARE(historyCount(*db), 1);
    // and it still opens as a Vorlan database afterwards
    db.reset();
    // Reopening under a new connection name checks that the added table leaves the file
    // recognised.
    QVERIFY2(Database::open(path, "again", &error), qPrintable(error));
}

void tst_PreviewHistory::refusedValuesStoreNothing_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_PreviewHistory::refusedValuesStoreNothing()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY(db);
    QVERIFY(PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Alpha", "MCT", 9, 1)));
    // The appended Drug2 value of 21 characters must be refused, and the error names the field.
    FieldValues tooLong = chemoPreview("Bravo", "MCT", 9, 1);
    tooLong << qMakePair(QString("Drug2"), QVariant(QString(21, 'x')));
    QVERIFY(!PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", tooLong));
    QVERIFY(db->error().contains("Drug2"));
    // The row still holds the earlier Alpha preview, and the history still holds only its entry.
    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("AnName").toString(), QString("Alpha"));
    QCOMPARE(historyCount(*db), 1);
}

void tst_PreviewHistory::historyFailureStoresNothing_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_PreviewHistory::historyFailureStoresNothing()
{
    // A history that cannot take the entry takes the row's write back with it: a sheet is never
    // printed from a preview that the history does not hold.
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    // Replaces the history with a two-column table, so entering a preview in it must fail.
    QVERIFY(temp.exec("DROP TABLE IF EXISTS \"PreviewHistory\""));
    QVERIFY(temp.exec("CREATE TABLE \"PreviewHistory\" (\"ID\" INTEGER PRIMARY KEY, \"Family\" TEXT)"));
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY(db);
    QVERIFY(!PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Bravo", "MCT", 9, 1)));
    QVERIFY2(db->error().contains("preview history"), qPrintable(db->error()));
    // The database is fresh, so an empty AnName shows the row write was undone together with the
    // failed entry.
    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("AnName").toString(), QString());
}

void tst_PreviewHistory::busyDatabaseStoresNothingAndSaysSo()
{
    // A 300 ms wait keeps the test short. The 250 ms lower bound below leaves room for timer
    // granularity.
    Database::setBusyTimeout(std::chrono::milliseconds(300));
    TempDatabase temp;
    QString error;
    auto db = Database::open(temp.path(), "test", &error);
    QVERIFY(db);
    QVERIFY(PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Alpha", "MCT", 9, 1)));

    OtherWorkstation other(temp.path());
    // BEGIN IMMEDIATE takes SQLite's write lock at once, and the uncommitted update holds it while
    // this store tries to write.
    QVERIFY(other.exec("BEGIN IMMEDIATE"));
    QVERIFY(other.exec("UPDATE NeoProtocols SET AnName = 'Held'"));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Bravo", "MCT", 9, 1)));
    QVERIFY(timer.elapsed() >= 250);  // it waited before giving up
    QVERIFY(db->busy());
    // Busy must give the fixed busy message, never the verdict that the file is not a Vorlan
    // database.
    QCOMPARE(db->error(), Database::busyMessage());
    QVERIFY(db->error().contains("busy"));
    QVERIFY(db->error().contains("try again"));
    QVERIFY(!db->error().contains("not a Vorlan database"));
    // Rolling back releases the lock. The other workstation's 'Held' is discarded, and the first
    // preview is still the stored row.
    QVERIFY(other.exec("ROLLBACK"));

    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("AnName").toString(), QString("Alpha"));
    QCOMPARE(historyCount(*db), 1);
    // The next preview, with the database free again, is stored.
    QVERIFY(PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Bravo", "MCT", 9, 1)));
    // A successful store clears the busy flag.
    QVERIFY(!db->busy());
}

// On the server the write lock is an advisory lock: another workstation holding it past the wait
// gets this preview the same busy message, and nothing of it is stored.
void tst_PreviewHistory::busyServerStoresNothingAndSaysSo()
{
    Database::setBusyTimeout(std::chrono::milliseconds(300));
    VORLAN_BACKEND_DATABASE(temp, "postgresql");
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    QVERIFY(PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Alpha", "MCT", 9, 1)));

    OtherWorkstation other(temp.location());
    QVERIFY(other.exec("BEGIN"));
    // Runs the dialect's lock-taking SELECT statements inside the other connection's open
    // transaction, so it holds the same advisory lock a writer takes until its ROLLBACK.
    for (const QString &statement : db->dialect().beginWrite(1000))
        if (statement.startsWith("SELECT"))
            QVERIFY(other.exec(statement));
    QElapsedTimer timer;
    timer.start();
    QVERIFY(!PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Bravo", "MCT", 9, 1)));
    QVERIFY(timer.elapsed() >= 250);
    QVERIFY(db->busy());
    QCOMPARE(db->error(), Database::busyMessage());
    QVERIFY(other.exec("ROLLBACK"));

    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("AnName").toString(), QString("Alpha"));
    QCOMPARE(historyCount(*db), 1);
    QVERIFY2(PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Bravo", "MCT", 9, 1)),
             qPrintable(db->error()));
    QVERIFY(!db->busy());
    // Two entries: Alpha from before, and Bravo stored once the lock was free.
    QCOMPARE(historyCount(*db), 2);
}

void tst_PreviewHistory::serverWriterWaitsForAnotherWorkstation()
{
    VORLAN_BACKEND_DATABASE(temp, "postgresql");
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    OtherWorkstation other(temp.location());
    QVERIFY(other.exec("BEGIN"));
    for (const QString &statement : db->dialect().beginWrite(1000))
        if (statement.startsWith("SELECT"))
            QVERIFY(other.exec(statement));
    // The other workstation holds the lock and has an uncommitted AnName of 'Other'.
    QVERIFY(other.exec("UPDATE \"NeoProtocols\" SET \"AnName\" = 'Other'"));
    // The other workstation finishes its write while this preview waits.
    QTimer::singleShot(400, [&other] { other.exec("COMMIT"); });
    QElapsedTimer timer;
    timer.start();
    // The commit above runs from this thread's event loop, so the preview runs in another thread
    // with a connection of its own.
    const QString location = temp.location();
    // The preview gets its own Database, opened in the worker thread, because a Qt connection may
    // only be used in the thread that created it. The inner scope closes it before the result
    // leaves the thread.
    auto preview = std::async(std::launch::async, [location] {
        QString problem;
        bool stored = false;
        {
            auto own = Database::open(location, "waiting", &problem);
            stored = own && PreviewStore::store(*own, PreviewFamily::chemotherapy(), "MCT",
                                                chemoPreview("Alpha", "MCT", 9, 1));
            if (own && !stored)
                problem = own->error();
        }
        return qMakePair(stored, problem);
    });
    // Processing events while waiting lets the single-shot commit fire; without it the preview
    // would wait out its whole timeout.
    while (preview.wait_for(std::chrono::milliseconds(10)) != std::future_status::ready)
        QCoreApplication::processEvents();
    const auto [stored, problem] = preview.get();
    QVERIFY2(stored, qPrintable(problem));
    // At least 300 ms shows it waited for the lock. AnName then reads Alpha, because the preview
    // was written after the other workstation's 'Other' was committed.
    QVERIFY2(timer.elapsed() >= 300, qPrintable(QString::number(timer.elapsed())));
    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("AnName").toString(), QString("Alpha"));
}

void tst_PreviewHistory::lockedDatabaseOpensAsBusyNotBroken()
{
    Database::setBusyTimeout(std::chrono::milliseconds(300));
    TempDatabase temp;
    OtherWorkstation other(temp.path());
    // The other connection holds an exclusive transaction, so this open cannot complete.
    QVERIFY(other.exec("BEGIN EXCLUSIVE"));
    QString error;
    QVERIFY(!Database::open(temp.path(), "test", &error));
    QCOMPARE(error, Database::busyMessage());
    // Even when the file cannot be checked, the error must not call it something other than a
    // Vorlan database.
    QVERIFY(!Database::isVorlanDatabase(temp.path(), &error));
    QVERIFY2(!error.contains("not a Vorlan database"), qPrintable(error));
    QVERIFY(other.exec("COMMIT"));
    // Once the other workstation commits, the same file opens normally.
    QVERIFY2(Database::open(temp.path(), "test", &error), qPrintable(error));
}

void tst_PreviewHistory::writerWaitsForAnotherWorkstation()
{
    // Another workstation's write that ends within the wait delays this preview; it does not
    // make it fail.
    TempDatabase temp;
    const QString path = temp.path();
    std::promise<void> locked;
    // The holder makes its own connection in its own thread. It signals through the promise once
    // the write lock is held, keeps the lock for 400 ms and then commits. cleanup has restored the
    // default busy wait, which must cover that time.
    std::thread holder([path, &locked] {
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("holder"));
            db.setDatabaseName(path);
            db.open();
            QSqlQuery query(db);
            query.exec(QStringLiteral("BEGIN IMMEDIATE"));
            query.exec(QStringLiteral("UPDATE NeoProtocols SET AnName = 'Other'"));
            locked.set_value();
            std::this_thread::sleep_for(std::chrono::milliseconds(400));
            query.exec(QStringLiteral("COMMIT"));
            query.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase(QStringLiteral("holder"));
    });
    // Waits until the lock is really held before opening, so the store is sure to meet it.
    locked.get_future().wait();
    QString error;
    auto db = Database::open(path, "test", &error);
    QElapsedTimer timer;
    timer.start();
    const bool stored =
        db && PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Alpha", "MCT", 9, 1));
    const qint64 waited = timer.elapsed();
    // Joins before any check, because a failing check returns from the function, and destroying a
    // still-joinable std::thread calls std::terminate.
    holder.join();
    QVERIFY2(stored, qPrintable(db ? db->error() : error));
    QVERIFY2(waited >= 200, qPrintable(QString::number(waited)));
    // Alpha is read back, because the preview was written after the holder's 'Other' was
    // committed.
    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("AnName").toString(), QString("Alpha"));
}

// Runs the tests under a QCoreApplication, which provides the event loop that QTimer and
// processEvents use above.
QTEST_GUILESS_MAIN(tst_PreviewHistory)
#include "tst_preview_history.moc"
