#include "practice/Database.h"
#include "practice/StartingContent.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

using namespace practice;

class tst_Database : public QObject {
    Q_OBJECT
private slots:
    void createGivesStartingContent();
    void createRefusesExistingFile();
    void openRefusesWhatIsNotAVorlanDatabase_data();
    void openRefusesWhatIsNotAVorlanDatabase();
    void missingSingleRowIsReported();
    void writeChecksEveryValueBeforeWriting_data();
    void writeChecksEveryValueBeforeWriting();
    void writeOfSeveralRowsIsAllOrNothing();
    void vetsKeepOrderAndDeleteFirstExactMatch();
    void valuesAreBoundNotSpliced();
    void conversionFactorsAgreeWithPublishedInverse();
};

void tst_Database::createGivesStartingContent()
{
    TempDatabase temp;
    QVERIFY2(temp.isValid(), qPrintable(temp.error()));
    QString error;
    auto db = Database::open(temp.path(), "test", &error);
    QVERIFY2(db, qPrintable(error));

    const auto neo = db->readSingleRow(neoProtocolsLayout());
    QVERIFY(neo);
    QCOMPARE(neo->value("WtUnits").toString(), QString("kg"));
    for (const QString &field : neoProtocolsLayout().fieldNames())
        QVERIFY2(neo->contains(field), qPrintable(field));

    const auto tests = db->readSingleRow(protocolsLayout());
    QVERIFY(tests);
    QCOMPARE(tests->value("LastBloodsHr").toDouble(), 17.0);
    QCOMPARE(tests->value("LastBloodsMin").toDouble(), 0.0);
    QCOMPARE(tests->value("Surgery").toString(), QString());

    QCOMPARE(db->vetNames()->size(), 0);
    const auto conversions = db->conversions();
    QVERIFY(conversions);
    QVERIFY(conversions->size() >= 30);
    QCOMPARE(conversions->first().aspect, QString("Albumin"));
    QCOMPARE(conversions->first().factor.toDouble(), 0.1);
}

void tst_Database::createRefusesExistingFile()
{
    TempDatabase temp;
    QString error;
    QVERIFY(!Database::create(temp.path(), &error));
    QVERIFY(error.contains(temp.path()));
    // The existing file is untouched and still a database.
    QVERIFY(Database::isVorlanDatabase(temp.path(), &error));
}

void tst_Database::openRefusesWhatIsNotAVorlanDatabase_data()
{
    QTest::addColumn<QString>("breakage");  // how the file is spoilt
    QTest::addColumn<QString>("expected");  // what the message says is wrong
    QTest::newRow("missing file") << "delete"
                                  << "does not exist";
    QTest::newRow("not a database") << "garbage"
                                    << "not a Vorlan database";
    QTest::newRow("table missing") << "DROP TABLE Vets"
                                   << "the table Vets is missing";
    QTest::newRow("field missing") << "ALTER TABLE NeoProtocols DROP COLUMN \"Dose Rate 3m\""
                                   << "\"Dose Rate 3m\" of the table NeoProtocols is missing";
}

void tst_Database::openRefusesWhatIsNotAVorlanDatabase()
{
    QFETCH(QString, breakage);
    QFETCH(QString, expected);
    TempDatabase temp;
    if (breakage == "delete") {
        QVERIFY(QFile::remove(temp.path()));
    } else if (breakage == "garbage") {
        QFile file(temp.path());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(QByteArray(4096, 'x'));
    } else {
        QVERIFY(temp.exec(breakage));
    }
    QString error;
    QVERIFY(!Database::open(temp.path(), "test", &error));
    QVERIFY2(error.contains(temp.path()), qPrintable(error));
    QVERIFY2(error.contains(expected), qPrintable(error));
}

void tst_Database::missingSingleRowIsReported()
{
    TempDatabase temp;
    QVERIFY(temp.exec("DELETE FROM NeoProtocols"));
    QString error;
    auto db = Database::open(temp.path(), "test", &error);
    QVERIFY(db);
    QVERIFY(!db->readSingleRow(neoProtocolsLayout()));
    QVERIFY(db->error().contains("NeoProtocols has no row"));
    QVERIFY(!db->writeSingleRow(neoProtocolsLayout(), {{"AnName", "Rex"}}));
    QVERIFY(db->error().contains("nothing was stored"));
}

void tst_Database::writeChecksEveryValueBeforeWriting_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    QTest::newRow("text one too long") << "AnName" << QVariant(QString(51, 'a')) << "at most 50 characters";
    QTest::newRow("drug name too long") << "Drug1" << QVariant(QString(21, 'd')) << "at most 20 characters";
    QTest::newRow("unknown field") << "Species" << QVariant("Canine") << "no field \"Species\"";
    QTest::newRow("text for a number") << "Weight" << QVariant("12kg") << "must be a number";
}

void tst_Database::writeChecksEveryValueBeforeWriting()
{
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    TempDatabase temp;
    QString error;
    auto db = Database::open(temp.path(), "test", &error);
    QVERIFY(db->writeSingleRow(neoProtocolsLayout(), {{"AnName", "Before"}}));
    // The good value listed first must not be written either.
    QVERIFY(!db->writeSingleRow(neoProtocolsLayout(), {{"AnName", "After"}, {field, value}}));
    QVERIFY2(db->error().contains(expected), qPrintable(db->error()));
    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("AnName").toString(), QString("Before"));
}

void tst_Database::writeOfSeveralRowsIsAllOrNothing()
{
    TempDatabase temp;
    QVERIFY(temp.exec("DELETE FROM NeoProtocols"));
    QString error;
    auto db = Database::open(temp.path(), "test", &error);
    QVERIFY(!db->writeSingleRows(
        {{&protocolsLayout(), {{"Surgery", "Hill Vets"}}}, {&neoProtocolsLayout(), {{"Surgery", "Hill Vets"}}}}));
    QCOMPARE(db->readSingleRow(protocolsLayout())->value("Surgery").toString(), QString());
}

void tst_Database::vetsKeepOrderAndDeleteFirstExactMatch()
{
    TempDatabase temp;
    QString error;
    auto db = Database::open(temp.path(), "test", &error);
    for (const char *name : {"Smith", "adams", "Smith", "Adams"})
        QVERIFY(db->addVet(name));
    QCOMPARE(*db->vetNames(), QStringList({"Smith", "adams", "Smith", "Adams"}));
    QVERIFY(db->deleteVet("Smith"));
    QCOMPARE(*db->vetNames(), QStringList({"adams", "Smith", "Adams"}));
    QVERIFY(!db->deleteVet("ADAMS"));
    QVERIFY(!db->addVet(QString(51, 'v')));
    QCOMPARE(db->vetNames()->size(), 3);
}

void tst_Database::valuesAreBoundNotSpliced()
{
    TempDatabase temp;
    QString error;
    auto db = Database::open(temp.path(), "test", &error);
    const QString hostile = "O'Brien\"); DROP TABLE Vets; --";
    QVERIFY(db->addVet(hostile));
    QVERIFY(db->writeSingleRow(neoProtocolsLayout(), {{"Vet", hostile}}));
    QCOMPARE(db->vetNames()->value(0), hostile);
    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("Vet").toString(), hostile);
}

void tst_Database::conversionFactorsAgreeWithPublishedInverse()
{
    // Each factor was taken from a published table together with the table's factor the other
    // way; the two must multiply to one, which catches a slipped digit or an inverted factor.
    QSet<QString> aspects;
    for (const ConversionSeed &row : startingConversions()) {
        const double product = row.factor * row.toSi;
        QVERIFY2(qAbs(product - 1.0) < 0.001, row.aspect);
        QVERIFY2(!aspects.contains(row.aspect), row.aspect);
        aspects.insert(row.aspect);
        QVERIFY(QString::fromUtf8(row.si).size() <= conversionsLayout().field("SI")->maxChars);
        QVERIFY(QString::fromUtf8(row.gravimetric).size() <= conversionsLayout().field("GV")->maxChars);
    }
    // Spot checks against values every clinician knows.
    auto factor = [](const char *aspect) {
        for (const ConversionSeed &row : startingConversions())
            if (qstrcmp(row.aspect, aspect) == 0)
                return row.factor;
        return 0.0;
    };
    QVERIFY(qAbs(factor("Glucose") * 5 - 90) < 0.5);           // 5 mmol/l is about 90 mg/dl
    QVERIFY(qAbs(factor("Creatinine") * 88.4 - 1.0) < 0.001);  // 88.4 µmol/l is 1 mg/dl
    QVERIFY(qAbs(factor("Cortisol") * 27.59 - 1.0) < 0.001);
}

QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
