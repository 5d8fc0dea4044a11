// The practice database server going away: a preview while the server is down, or after the
// connection dropped, stores nothing and says which server could not be reached; the next try
// connects afresh. Stops the test cluster for a moment, so CTest runs it alone.

#include "practice/Database.h"
#include "practice/PreviewHistory.h"
#include "practice/PreviewStore.h"
#include "support/BackendDatabase.h"

#include <QProcess>
#include <QSqlQuery>
#include <QtTest>

using namespace practice;

namespace {

FieldValues chemoPreview(const QString &patient)
{
    return {{"AnName", patient}, {"ProtoName", "Mast Cell Tumour - Dog"}, {"Weight", 20.0}, {"Required1i", 1.5}};
}

QStringList historyPatients(Database &db)
{
    QString error;
    QStringList patients;
    for (const PreviewHistoryEntry &entry :
         PreviewHistory::entries(db, {}, &error).value_or(QList<PreviewHistoryEntry>()))
        patients << entry.patient;
    return patients;
}

}  // namespace

class tst_ServerOutage : public QObject {
    Q_OBJECT

private slots:
    void previewWhileServerIsDownStoresNothing();
    void droppedConnectionIsOpenedAfresh();
};

void tst_ServerOutage::previewWhileServerIsDownStoresNothing()
{
    const QString control = qEnvironmentVariable("VORLAN_TEST_PG_CONTROL");
    VORLAN_BACKEND_DATABASE(temp, "postgresql");
    if (control.isEmpty())
        QSKIP("the test server cannot be stopped: VORLAN_TEST_PG_CONTROL is not set");
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    QVERIFY2(PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Alpha")),
             qPrintable(db->error()));

    QCOMPARE(QProcess::execute(control, {"stop"}), 0);
    const auto whileDown = PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Bravo"));
    const bool busy = db->busy();
    const QString message = db->error();
    // A second try while the server is still down fails the same way, without waiting long.
    QElapsedTimer timer;
    timer.start();
    const auto again = PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Bravo"));
    const qint64 secondTry = timer.elapsed();
    const QString secondMessage = db->error();
    QCOMPARE(QProcess::execute(control, {"start"}), 0);

    QVERIFY(!whileDown);
    QVERIFY(!again);
    QVERIFY(busy);  // the whole message for the user, as it stands
    const auto location = DatabaseLocation::parse(temp.location(), nullptr);
    const QString server = QStringLiteral("%1:%2").arg(location->host()).arg(location->port());
    for (const QString &text : {message, secondMessage}) {
        QVERIFY2(text.contains(server), qPrintable(text));
        QVERIFY2(text.contains("Nothing was stored"), qPrintable(text));
        QVERIFY2(text.contains("try again"), qPrintable(text));
    }
    QVERIFY2(secondTry < (Database::serverConnectTimeoutSeconds + 2) * 1000, qPrintable(QString::number(secondTry)));

    // The server is back: the same connection object stores the next preview.
    const auto after = PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Charlie"));
    QVERIFY2(after, qPrintable(db->error()));
    QVERIFY(!db->busy());
    QCOMPARE(after->record.value("AnName").toString(), QString("Charlie"));
    QCOMPARE(historyPatients(*db), QStringList({"Charlie", "Alpha"}));
}

void tst_ServerOutage::droppedConnectionIsOpenedAfresh()
{
    VORLAN_BACKEND_DATABASE(temp, "postgresql");
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    QSqlQuery pid(db->connection());
    QVERIFY(pid.exec("SELECT pg_backend_pid()") && pid.next());
    const qint64 backend = pid.value(0).toLongLong();
    pid.finish();

    // The server ends this connection (a restart, an administrator, a network that dropped it).
    auto other = Database::open(temp.location(), "other", &error);
    QVERIFY2(other, qPrintable(error));
    QSqlQuery end(other->connection());
    QVERIFY(end.exec(QStringLiteral("SELECT pg_terminate_backend(%1)").arg(backend)));

    // Nothing had been written yet, so the preview goes on over a new connection.
    const auto stored = PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemoPreview("Delta"));
    QVERIFY2(stored, qPrintable(db->error()));
    QCOMPARE(historyPatients(*db), QStringList({"Delta"}));
}

QTEST_GUILESS_MAIN(tst_ServerOutage)
#include "tst_server_outage.moc"
