/*
 * Exercises the practice Database layer on each backend the test support offers: creating and
 * opening databases, reading and writing the single-row tables, the vet list, the conversion
 * factors, and parsing database locations. Most tests build a fresh database with
 * VORLAN_BACKEND_DATABASE and open it with Database::open under the connection name "test". They
 * then check results through the Database API, or through raw SQL where physical layout matters.
 * Failures pass the error text to QVERIFY2, so a backend that refuses something reports its own
 * reason. Data functions either use VORLAN_BACKEND_ROWS, which supplies the backend column the
 * tests fetch, or list their cases explicitly.
 */
#include "practice/Database.h"
#include "practice/DatabaseLocation.h"
#include "practice/SqlDialect.h"
#include "practice/StartingContent.h"
#include "support/BackendDatabase.h"
#include "support/TempDatabase.h"

#include <QFile>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <QtTest>

using namespace practice;

// Each X_data/X slot pair is a Qt Test data-driven test: QtTest runs X once for every row that
// X_data adds, and X reads that row with QFETCH.
class tst_Database : public QObject {
    Q_OBJECT
private slots:
    void createGivesStartingContent_data();
    void createGivesStartingContent();
    void createRefusesExistingFile();
    void createRefusesServerDatabaseHoldingTheTables();
    void openRefusesWhatIsNotAVorlanDatabase_data();
    void openRefusesWhatIsNotAVorlanDatabase();
    void missingSingleRowIsReported_data();
    void missingSingleRowIsReported();
    void writeChecksEveryValueBeforeWriting_data();
    void writeChecksEveryValueBeforeWriting();
    void writeOfSeveralRowsIsAllOrNothing_data();
    void writeOfSeveralRowsIsAllOrNothing();
    void vetsKeepOrderAndDeleteFirstExactMatch_data();
    void vetsKeepOrderAndDeleteFirstExactMatch();
    void valuesAreBoundNotSpliced_data();
    void valuesAreBoundNotSpliced();
    void numbersKeepEveryBit_data();
    void numbersKeepEveryBit();
    void serverColumnsKeepTheirPositions();
    void locationsAreRead_data();
    void locationsAreRead();
    void conversionFactorsAgreeWithPublishedInverse();
};

void tst_Database::createGivesStartingContent_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_Database::createGivesStartingContent()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));

    // readSingleRow returns an empty optional when the row cannot be read, so QVERIFY on it comes
    // before any value is used.
    const auto neo = db->readSingleRow(neoProtocolsLayout());
    QVERIFY(neo);
    QCOMPARE(neo->value("WtUnits").toString(), QString("kg"));
    // Every declared field name must appear as a key, so a column that the layout declares but the
    // created table lacks is caught here rather than on first use.
    for (const QString &field : neoProtocolsLayout().fieldNames())
        QVERIFY2(neo->contains(field), qPrintable(field));

    const auto tests = db->readSingleRow(protocolsLayout());
    QVERIFY(tests);
    // The starting last-bloods time is 17:00, stored as two numbers; the Personalisation tests
    // rely on this hour.
    QCOMPARE(tests->value("LastBloodsHr").toDouble(), 17.0);
    QCOMPARE(tests->value("LastBloodsMin").toDouble(), 0.0);
    QCOMPARE(tests->value("Surgery").toString(), QString());

    QCOMPARE(db->vetNames()->size(), 0);
    const auto conversions = db->conversions();
    QVERIFY(conversions);
    // Only a lower bound is put on the count, so adding conversions keeps this passing, while the
    // first row being Albumin at 0.1 pins the order that conversions() returns.
    QVERIFY(conversions->size() >= 30);
    QCOMPARE(conversions->first().aspect, QString("Albumin"));
    QCOMPARE(conversions->first().factor.toDouble(), 0.1);
}

void tst_Database::createRefusesExistingFile()
{
    // TempDatabase has already made a file at path(), so create meets an existing file and must
    // refuse it, naming that path in the error.
    TempDatabase temp;
    QString error;
    QVERIFY(!Database::create(temp.path(), &error));
    QVERIFY(error.contains(temp.path()));
    // The existing file is untouched and still a database.
    QVERIFY(Database::isVorlanDatabase(temp.path(), &error));
}

// Server only: once the tables exist and hold a row, create must refuse and say so, and the
// following open and vet list show that the row "Kept" survived.
void tst_Database::createRefusesServerDatabaseHoldingTheTables()
{
    VORLAN_BACKEND_DATABASE(temp, "postgresql");
    QVERIFY(temp.exec("INSERT INTO \"Vets\" (\"Name\") VALUES ('Kept')"));
    QString error;
    QVERIFY(!Database::create(temp.location(), &error));
    QVERIFY2(error.contains(temp.location()) && error.contains("already holds the tables"), qPrintable(error));
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    QCOMPARE(*db->vetNames(), QStringList{"Kept"});
}

void tst_Database::openRefusesWhatIsNotAVorlanDatabase_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("breakage");  // how the database is spoilt
    QTest::addColumn<QString>("expected");  // what the message says is wrong
    // Each row pairs a backend with a breakage: "delete" removes the file and "garbage" overwrites
    // it, which only make sense for a file and so run on sqlite only; any other text is run as SQL
    // on every backend.
    QTest::newRow("missing file") << "sqlite"
                                  << "delete"
                                  << "does not exist";
    QTest::newRow("not a database") << "sqlite"
                                    << "garbage"
                                    << "not a Vorlan database";
    for (const QString &backend : BackendDatabase::backends()) {
        QTest::addRow("%s: table missing", qPrintable(backend)) << backend << "DROP TABLE \"Vets\""
                                                                << "the table Vets is missing";
        QTest::addRow("%s: field missing", qPrintable(backend))
            << backend << "ALTER TABLE \"NeoProtocols\" DROP COLUMN \"Dose Rate 3m\""
            << "\"Dose Rate 3m\" of the table NeoProtocols is missing";
    }
}

void tst_Database::openRefusesWhatIsNotAVorlanDatabase()
{
    QFETCH(QString, backend);
    QFETCH(QString, breakage);
    QFETCH(QString, expected);
    VORLAN_BACKEND_DATABASE(temp, backend);
    if (breakage == "delete") {
        QVERIFY(QFile::remove(temp.location()));
    } else if (breakage == "garbage") {
        QFile file(temp.location());
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // With Truncate, the 4096 'x' bytes replace the whole content, so none of the old file's
        // bytes remain for open to recognise.
        file.write(QByteArray(4096, 'x'));
    } else {
        QVERIFY(temp.exec(breakage));
    }
    QString error;
    // open must fail, and the message must name both the location and the specific problem given
    // in the expected column.
    QVERIFY(!Database::open(temp.location(), "test", &error));
    QVERIFY2(error.contains(temp.location()), qPrintable(error));
    QVERIFY2(error.contains(expected), qPrintable(error));
}

void tst_Database::missingSingleRowIsReported_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_Database::missingSingleRowIsReported()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    // With the table still present but its only row gone, open succeeds; the single-row read then
    // fails, and the write reports that nothing was stored instead of inserting a new row.
    QVERIFY(temp.exec("DELETE FROM \"NeoProtocols\""));
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY(db);
    QVERIFY(!db->readSingleRow(neoProtocolsLayout()));
    QVERIFY(db->error().contains("NeoProtocols has no row"));
    QVERIFY(!db->writeSingleRow(neoProtocolsLayout(), {{"AnName", "Rex"}}));
    QVERIFY(db->error().contains("nothing was stored"));
}

void tst_Database::writeChecksEveryValueBeforeWriting_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("field");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("expected");
    for (const QString &backend : BackendDatabase::backends()) {
        const QByteArray b = backend.toUtf8();
        // Each case breaks one rule: 51 characters where 50 is the limit, 21 where 20 is, a field
        // the layout lacks, or text in a numeric field; expected is a fragment of the error.
        QTest::addRow("%s: text one too long", b.data())
            << backend << "AnName" << QVariant(QString(51, 'a')) << "at most 50 characters";
        QTest::addRow("%s: drug name too long", b.data())
            << backend << "Drug1" << QVariant(QString(21, 'd')) << "at most 20 characters";
        QTest::addRow("%s: unknown field", b.data())
            << backend << "Species" << QVariant("Canine") << "no field \"Species\"";
        QTest::addRow("%s: text for a number", b.data())
            << backend << "Weight" << QVariant("12kg") << "must be a number";
    }
}

void tst_Database::writeChecksEveryValueBeforeWriting()
{
    QFETCH(QString, backend);
    QFETCH(QString, field);
    QFETCH(QVariant, value);
    QFETCH(QString, expected);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    // A known value is stored first so that the later read can show the refused write left it
    // alone.
    QVERIFY(db->writeSingleRow(neoProtocolsLayout(), {{"AnName", "Before"}}));
    // The good value listed first must not be written either.
    QVERIFY(!db->writeSingleRow(neoProtocolsLayout(), {{"AnName", "After"}, {field, value}}));
    QVERIFY2(db->error().contains(expected), qPrintable(db->error()));
    // Reading back "Before" proves the whole write was refused before any of its values reached
    // the table.
    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("AnName").toString(), QString("Before"));
}

void tst_Database::writeOfSeveralRowsIsAllOrNothing_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_Database::writeOfSeveralRowsIsAllOrNothing()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QVERIFY(temp.exec("DELETE FROM \"NeoProtocols\""));
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    // Protocols still has its row but NeoProtocols has none, so the second part cannot be written;
    // Protocols' Surgery must stay empty, showing that both parts share one outcome.
    QVERIFY(!db->writeSingleRows(
        {{&protocolsLayout(), {{"Surgery", "Hill Vets"}}}, {&neoProtocolsLayout(), {{"Surgery", "Hill Vets"}}}}));
    QCOMPARE(db->readSingleRow(protocolsLayout())->value("Surgery").toString(), QString());
}

void tst_Database::vetsKeepOrderAndDeleteFirstExactMatch_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_Database::vetsKeepOrderAndDeleteFirstExactMatch()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    // Duplicates and names differing only in case are all accepted, and vetNames returns them in
    // insertion order.
    for (const char *name : {"Smith", "adams", "Smith", "Adams"})
        QVERIFY(db->addVet(name));
    QCOMPARE(*db->vetNames(), QStringList({"Smith", "adams", "Smith", "Adams"}));
    // Only the first exact match is removed, so the second "Smith" stays, and "ADAMS" matches
    // neither "adams" nor "Adams".
    QVERIFY(db->deleteVet("Smith"));
    QCOMPARE(*db->vetNames(), QStringList({"adams", "Smith", "Adams"}));
    QVERIFY(!db->deleteVet("ADAMS"));
    // A 51-character name exceeds the 50-character limit and is refused, so the count stays at
    // three.
    QVERIFY(!db->addVet(QString(51, 'v')));
    QCOMPARE(db->vetNames()->size(), 3);
}

void tst_Database::valuesAreBoundNotSpliced_data()
{
    VORLAN_BACKEND_ROWS();
}

void tst_Database::valuesAreBoundNotSpliced()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    // The text holds a single quote, a double quote, a statement separator and a comment marker;
    // if values were pasted into the SQL text the statement would break, so reading it back
    // unchanged from both tables shows the values are bound.
    const QString hostile = "O'Brien\"); DROP TABLE Vets; --";
    QVERIFY(db->addVet(hostile));
    QVERIFY(db->writeSingleRow(neoProtocolsLayout(), {{"Vet", hostile}}));
    QCOMPARE(db->vetNames()->value(0), hostile);
    QCOMPARE(db->readSingleRow(neoProtocolsLayout())->value("Vet").toString(), hostile);
}

void tst_Database::numbersKeepEveryBit_data()
{
    VORLAN_BACKEND_ROWS();
}

// An amount is kept in 64 bits: a 4-byte column would round 0.1 mg to 0.100000001 and a large
// count in its seventh digit.
void tst_Database::numbersKeepEveryBit()
{
    QFETCH(QString, backend);
    VORLAN_BACKEND_DATABASE(temp, backend);
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    // The values cover a fraction with no exact binary form, a repeating fraction, a number
    // needing more than seven significant digits, a very small one and negative zero.
    const QList<double> values{0.1, 1.0 / 3.0, 123456789.123, 2.5e-7, -0.0};
    FieldValues written;
    // Fields are chosen by row number starting at 1, so values[row - 1] pairs the first value with
    // requiredField(1, u'i').
    for (int row = 1; row <= values.size(); ++row)
        written << qMakePair(requiredField(row, u'i'), QVariant(values[row - 1]));
    QVERIFY2(db->writeSingleRow(neoProtocolsLayout(), written), qPrintable(db->error()));
    const auto stored = db->readSingleRow(neoProtocolsLayout());
    QVERIFY(stored);
    for (int row = 1; row <= values.size(); ++row) {
        const QVariant value = stored->value(requiredField(row, u'i'));
        // The value must come back typed as a double, not as text, so the following comparison is
        // of the stored number itself.
        QCOMPARE(value.typeId(), int(QMetaType::Double));
        QCOMPARE(value.toDouble(), values[row - 1]);
    }
}

// On the server every table carries its key column last: a record is the declared fields only,
// and the conversion factor stays the fifth column that the converter reads by position.
void tst_Database::serverColumnsKeepTheirPositions()
{
    VORLAN_BACKEND_DATABASE(temp, "postgresql");
    QString error;
    auto db = Database::open(temp.location(), "test", &error);
    QVERIFY2(db, qPrintable(error));
    QVERIFY(db->dialect().isServer());
    const auto neo = db->readSingleRow(neoProtocolsLayout());
    QVERIFY(neo);
    QStringList declared = neoProtocolsLayout().fieldNames();
    declared.sort();
    // Both lists are sorted before comparing, so the check is that a record holds exactly the
    // declared fields with no extra key column.
    QCOMPARE(QStringList(neo->keys()), declared);  // QVariantMap keys come sorted

    QSqlQuery query(db->connection());
    // SELECT * returns the table's physical column order, which is what matters here: Factor at
    // index 4 and RowKey as the last column.
    QVERIFY(query.exec("SELECT * FROM \"conversions\" ORDER BY \"RowKey\""));
    QVERIFY(query.next());
    QCOMPARE(query.record().fieldName(4), QString("Factor"));
    QCOMPARE(query.record().fieldName(query.record().count() - 1), QString("RowKey"));
    QCOMPARE(query.value(4).toDouble(), 0.1);
    const auto conversions = db->conversions();
    QVERIFY(conversions);
    // conversions() must yield the same 0.1 that the raw query found at index 4.
    QCOMPARE(conversions->first().factor.toDouble(), 0.1);
}

void tst_Database::locationsAreRead_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");  // the canonical location, or "!" and part of the refusal
    QTest::newRow("file") << "/srv/vets/Vorlan.mdb"
                          << "/srv/vets/Vorlan.mdb";
    QTest::newRow("server, everything") << "postgresql://nurse@db.hill-vets.lan:5433/practice?sslmode=require"
                                        << "postgresql://nurse@db.hill-vets.lan:5433/practice?sslmode=require";
    // The "postgres" scheme is rewritten as "postgresql" and the default port 5432 is dropped from
    // the canonical text, while the non-default 5433 above is kept.
    QTest::newRow("server, default port dropped") << "postgres://db:5432/practice"
                                                  << "postgresql://db/practice";
    // Each refusal row names one part that parse rejects: a password in the user part, an empty
    // database path, an empty host, an unknown query key, or an sslmode value outside the allowed
    // set.
    QTest::newRow("password refused") << "postgresql://nurse:secret@db/practice"
                                      << "!holds a password";
    QTest::newRow("no database") << "postgresql://db/"
                                 << "!names no database";
    QTest::newRow("no server") << "postgresql:///practice"
                               << "!names no server";
    QTest::newRow("unknown setting") << "postgresql://db/practice?password=x"
                                     << "!\"password\" is not a setting";
    QTest::newRow("wrong sslmode") << "postgresql://db/practice?sslmode=maybe"
                                   << "!sslmode is one of";
}

void tst_Database::locationsAreRead()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QString error;
    const auto location = DatabaseLocation::parse(text, &error);
    if (expected.startsWith('!')) {
        QVERIFY(!location);
        QVERIFY2(error.contains(expected.mid(1)), qPrintable(error));
        // No refusal may echo the password text from the "password refused" row, so a location
        // that holds one never shows it in an error.
        QVERIFY2(!error.contains("secret"), qPrintable(error));
        return;
    }
    QVERIFY2(location, qPrintable(error));
    QCOMPARE(location->text(), expected);
    // isServer on the parsed location must agree with isServerText on the raw input, for both the
    // file and the server rows.
    QCOMPARE(location->isServer(), DatabaseLocation::isServerText(text));
}

void tst_Database::conversionFactorsAgreeWithPublishedInverse()
{
    // Each factor was taken from a published table together with the table's factor the other
    // way; the two must multiply to one, which catches a slipped digit or an inverted factor.
    QSet<QString> aspects;
    for (const ConversionSeed &row : startingConversions()) {
        const double product = row.factor * row.toSi;
        // A tolerance of 0.001 on the product means, for example, that a factor of 0.1 needs a
        // toSi between 9.99 and 10.01.
        QVERIFY2(qAbs(product - 1.0) < 0.001, row.aspect);
        // The set rejects a second row with the same aspect, so factor() below can stop at the
        // first match.
        QVERIFY2(!aspects.contains(row.aspect), row.aspect);
        aspects.insert(row.aspect);
        // The seed texts are counted in characters after UTF-8 decoding and must fit the layout's
        // maxChars for the SI and GV columns.
        QVERIFY(QString::fromUtf8(row.si).size() <= conversionsLayout().field("SI")->maxChars);
        QVERIFY(QString::fromUtf8(row.gravimetric).size() <= conversionsLayout().field("GV")->maxChars);
    }
    // Spot checks against values every clinician knows.
    auto factor = [](const char *aspect) {
        for (const ConversionSeed &row : startingConversions())
            if (qstrcmp(row.aspect, aspect) == 0)
                return row.factor;
        // An aspect not found yields 0.0, which fails every spot check that follows.
        return 0.0;
    };
    // A product within 0.5 of 90 bounds the glucose factor to about 17.9 to 18.1.
    QVERIFY(qAbs(factor("Glucose") * 5 - 90) < 0.5);           // 5 mmol/l is about 90 mg/dl
    QVERIFY(qAbs(factor("Creatinine") * 88.4 - 1.0) < 0.001);  // 88.4 µmol/l is 1 mg/dl
    QVERIFY(qAbs(factor("Cortisol") * 27.59 - 1.0) < 0.001);
}

// QTEST_GUILESS_MAIN runs the tests without a widget application; the .moc include supplies the
// meta-object code for the Q_OBJECT class defined in this .cpp file.
QTEST_GUILESS_MAIN(tst_Database)
#include "tst_database.moc"
