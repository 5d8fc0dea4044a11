// Copying a whole practice database between a file and a server: every row of every table
// arrives as it was, the target is made by the copy and never written over, and a copy that
// cannot be made leaves nothing behind.

#include "practice/Database.h"
#include "practice/DatabaseCopy.h"
#include "practice/PreviewHistory.h"
#include "practice/PreviewStore.h"
#include "practice/SqlDialect.h"
#include "support/BackendDatabase.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace practice;

namespace {

// Every table of a database as text, row by row in the table's order, one value per column by
// name (the server's key column left out): numbers in their shortest exact form, NULL as such.
QStringList everyRow(const QString &location, QString *error)
{
    auto db = Database::open(location, "compare", error);
    if (!db)
        return {};
    QStringList rows;
    QStringList tables;
    for (const TableLayout *layout : allLayouts())
        tables << layout->table;
    tables << PreviewHistory::tableName();
    for (const QString &table : tables) {
        QSqlQuery query(db->connection());
        const QString order = table == PreviewHistory::tableName() ? QStringLiteral("\"ID\"") : db->dialect().rowKey();
        if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoted(table), order))) {
            *error = query.lastError().text();
            return {};
        }
        while (query.next()) {
            const QSqlRecord record = query.record();
            QStringList values;
            for (int i = 0; i < record.count(); ++i) {
                if (record.fieldName(i) == db->dialect().keyColumn())
                    continue;
                const QVariant value = query.value(i);
                QString text;
                if (value.isNull())
                    text = QStringLiteral("NULL");
                else if (value.typeId() == QMetaType::Double)
                    text = QString::number(value.toDouble(), 'g', 17);
                else
                    text = value.toString();
                values << record.fieldName(i) + QLatin1Char('=') + text;
            }
            rows << table + QLatin1String(": ") + values.join(QStringLiteral(" | "));
        }
    }
    return rows;
}

// A practice database in use: details, vets, a changed conversion, both families' rows and a
// history of both, with names and amounts that a careless copy would change.
bool fill(const QString &location, QString *error)
{
    auto db = Database::open(location, "fill", error);
    if (!db)
        return false;
    bool ok =
        db->writeSingleRows({{&protocolsLayout(), {{"Surgery", "Hill Vets"}, {"Tel No", "01234 567890"}}},
                             {&neoProtocolsLayout(), {{"Surgery", "Hill Vets"}, {"e-mail", "desk@hill.example"}}}});
    for (const char *vet : {"Zoë Ó Briain", "adams", "Smith", "O'Neil \"Doc\""})
        ok = ok && db->addVet(QString::fromUtf8(vet));
    QSqlQuery change(db->connection());
    ok = ok && change.exec("UPDATE \"conversions\" SET \"Factor\" = 0.1 + 0.2 WHERE \"Aspect\" = 'Albumin'");
    for (int i = 0; i < 5; ++i) {
        const FieldValues chemo{{"AnName", QStringLiteral("Rex %1 — Ünal").arg(i)},
                                {"ProtoName", "Mast Cell Tumour - Dog"},
                                {"Weight", 12.3 + i / 3.0},
                                {"Required1i", 1.0 / (i + 7)},
                                {"Drug1", "Vinblastine"}};
        ok = ok && PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", chemo).has_value();
        const FieldValues tests{{"Name", QStringLiteral("Mitzi %1").arg(i)},
                                {"Test", "ACTH Stimulation Test - Cat"},
                                {"Weight", 4.25},
                                {"Required", 0.125 * i}};
        ok = ok && PreviewStore::store(*db, PreviewFamily::endocrine(), "ACTHCat", tests).has_value();
    }
    if (!ok)
        *error = db->error();
    return ok;
}

}  // namespace

class tst_DatabaseCopy : public QObject {
    Q_OBJECT

private slots:
    void roundTripKeepsEveryRow_data();
    void roundTripKeepsEveryRow();
    void targetHoldingDataIsRefused_data();
    void targetHoldingDataIsRefused();
    void copiedHistoryGoesOnWithNewIds_data();
    void copiedHistoryGoesOnWithNewIds();
};

void tst_DatabaseCopy::roundTripKeepsEveryRow_data()
{
    QTest::addColumn<QString>("through");  // the backend between the two files
    for (const QString &backend : BackendDatabase::backends())
        QTest::newRow(qPrintable("sqlite > " + backend + " > sqlite")) << backend;
}

void tst_DatabaseCopy::roundTripKeepsEveryRow()
{
    QFETCH(QString, through);
    VORLAN_BACKEND_DATABASE(original, "sqlite");
    QString error;
    QVERIFY2(fill(original.location(), &error), qPrintable(error));
    VORLAN_BACKEND_DATABASE(middle, through, BackendDatabase::Content::Empty);
    QTemporaryDir dir;
    const QString back = dir.filePath("Back.mdb");

    DatabaseCopy::TableCounts there;
    DatabaseCopy::TableCounts returned;
    QVERIFY2(DatabaseCopy::copy(original.location(), middle.location(), &there, &error), qPrintable(error));
    QVERIFY2(DatabaseCopy::copy(middle.location(), back, &returned, &error), qPrintable(error));
    QCOMPARE(returned, there);
    const QList<QPair<QString, int>> expectedCounts{{"Protocols", 1},
                                                    {"NeoProtocols", 1},
                                                    {"Vets", 4},
                                                    {"conversions", there.at(3).second},
                                                    {"PreviewHistory", 10}};
    QCOMPARE(there, expectedCounts);
    QVERIFY(there.at(3).second >= 30);

    const QStringList before = everyRow(original.location(), &error);
    QVERIFY2(!before.isEmpty(), qPrintable(error));
    QCOMPARE(everyRow(middle.location(), &error), before);
    QCOMPARE(everyRow(back, &error), before);
}

void tst_DatabaseCopy::targetHoldingDataIsRefused_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_DatabaseCopy::targetHoldingDataIsRefused()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(source, "sqlite");
    VORLAN_BACKEND_DATABASE(target, backend);
    QVERIFY(target.exec("INSERT INTO \"Vets\" (\"Name\") VALUES ('Kept')"));
    QString error;
    QVERIFY(!DatabaseCopy::copy(source.location(), target.location(), nullptr, &error));
    QVERIFY2(error.contains(target.location()), qPrintable(error));
    // The target is as it was.
    auto db = Database::open(target.location(), "check", &error);
    QVERIFY2(db, qPrintable(error));
    QCOMPARE(*db->vetNames(), QStringList{"Kept"});
}

void tst_DatabaseCopy::copiedHistoryGoesOnWithNewIds_data()
{
    VORLAN_BACKEND_ROWS();
}

// The history's ids come along unchanged, and the next preview on the copy gets the next id:
// an id noted down before the move still names the same preview afterwards.
void tst_DatabaseCopy::copiedHistoryGoesOnWithNewIds()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(original, "sqlite");
    QString error;
    QVERIFY2(fill(original.location(), &error), qPrintable(error));
    VORLAN_BACKEND_DATABASE(copy, backend, BackendDatabase::Content::Empty);
    QVERIFY2(DatabaseCopy::copy(original.location(), copy.location(), nullptr, &error), qPrintable(error));
    auto db = Database::open(copy.location(), "check", &error);
    QVERIFY2(db, qPrintable(error));
    const auto latest = PreviewHistory::latest(*db, "chemo", &error);
    QVERIFY2(latest, qPrintable(error));
    QCOMPARE(latest->id, 9);
    QCOMPARE(latest->patient, QString::fromUtf8("Rex 4 — Ünal"));
    const auto next = PreviewStore::store(*db, PreviewFamily::chemotherapy(), "MCT", {{"AnName", "New"}});
    QVERIFY2(next, qPrintable(db->error()));
    QCOMPARE(next->historyId, 11);
}

QTEST_GUILESS_MAIN(tst_DatabaseCopy)
#include "tst_database_copy.moc"
