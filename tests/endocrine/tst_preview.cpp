// The endocrine preview against a real database file: what is stored, what a refusal, a
// cancelled warning, a barred species or a failing database leaves behind.

#include "endocrine/EndocrinePageStart.h"
#include "endocrine/EndocrinePreview.h"
#include "practice/Database.h"
#include "practice/PreviewHistory.h"
#include "practice/TableLayout.h"
#include "shell/AppState.h"
#include "support/TempDatabase.h"

#include <QtTest>

using namespace endocrine;

// Registers PageInputs with the meta-type system so it can serve as a QTest data column.
Q_DECLARE_METATYPE(endocrine::PageInputs)

class PreviewTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void storesTheRecord();
    void storedAfterOk();
    void leavesTheRecordAsItWas_data();
    void leavesTheRecordAsItWas();
    void failingWriteKeepsThePreviousRecord_data();
    void failingWriteKeepsThePreviousRecord();
    void pageStart();
    void pageStartWithoutLatestTime();

private:
    QVariantMap storedRow();
    PageInputs previousPatient() const;
    PageInputs newPatient(int test, Species species) const;

    // The temporary database file, made anew for each case.
    std::unique_ptr<TempDatabase> m_file;
    // The case's own connection to that file; cleanup resets it before the file, so no connection
    // outlives the file.
    std::optional<practice::Database> m_db;
    // Warning texts collected by handlers that record what they were asked.
    QStringList m_asked;
};

void PreviewTest::init()
{
    m_file = std::make_unique<TempDatabase>();
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
    QString error;
    // Opens the case's connection; on failure, the error text explains why.
    m_db = practice::Database::open(m_file->path(), QStringLiteral("PreviewTest"), &error);
    QVERIFY2(m_db, qPrintable(error));
    // Cleared for each case, since handlers append to it.
    m_asked.clear();
    // An earlier patient's record, stored by the same routine.
    const EndocrineOutcome earlier = EndocrinePreview(*m_db, nullptr).run(previousPatient());
    // Because the earlier record was stored through the same preview, each case can compare
    // against a row that this routine is known to accept.
    QVERIFY2(earlier.stored(), qPrintable(earlier.message));
    // A code no preview produces; refusals must leave it in place.
    shell::AppState::instance().currentReportCode = QStringLiteral("Earlier");
}

void PreviewTest::cleanup()
{
    // The connection goes before the file it points at.
    m_db.reset();
    m_file.reset();
}

QVariantMap PreviewTest::storedRow()
{
    // Reads through the same connection the preview wrote through; a missing row gives an empty
    // map.
    const std::optional<QVariantMap> row = m_db->readSingleRow(practice::protocolsLayout());
    return row.value_or(QVariantMap());
}

PageInputs PreviewTest::previousPatient() const
{
    // The earlier patient is a 22 kg dog on test 3, starting at 8:00, with bloods allowed until
    // 17:00.
    PageInputs page;
    page.test = 3;
    page.species = Species::Canine;
    page.name = "Bess";
    page.weight = "22";
    page.preparation = "5.0";
    page.startHour = "8";
    page.startMinute = "0";
    page.vet = "Dr Earlier";
    page.latestBloods = QTime(17, 0);
    return page;
}

PageInputs PreviewTest::newPatient(int test, Species species) const
{
    // Start hour and minute keep PageInputs' defaults, which storesTheRecord expects to be stored
    // as 9 and 0.
    PageInputs page;
    page.test = test;
    page.species = species;
    page.name = "Tom";
    page.weight = "4";
    // Uses the chosen test's usual strength, as the page would fill it in.
    page.preparation = EndocrineCatalogue::test(test)->preparation;
    page.vet = "Dr New";
    // Bloods are allowed until 17:00, the limit the late-finish rows pass.
    page.latestBloods = QTime(17, 0);
    return page;
}

void PreviewTest::storesTheRecord()
{
    // The warning handler is null, since no question is expected for a 4 kg cat on test 0 with the
    // default start.
    const EndocrineOutcome outcome = EndocrinePreview(*m_db, nullptr).run(newPatient(0, Species::Feline));
    QVERIFY2(outcome.stored(), qPrintable(outcome.message));
    QCOMPARE(outcome.code, QStringLiteral("LDDSCat"));
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("LDDSCat"));
    const QVariantMap row = storedRow();
    // The outcome carries exactly the row that was written.
    QCOMPARE(outcome.record, row);
    QCOMPARE(row["Name"].toString(), QStringLiteral("Tom"));
    QCOMPARE(row["Vet"].toString(), QStringLiteral("Dr New"));
    QCOMPARE(row["Test"].toString(), QStringLiteral("Low Dose Dex Screening Test - Cat"));
    QCOMPARE(row["Weight"].toDouble(), 4.0);
    QCOMPARE(row["Prep"].toDouble(), 5.0);
    // Compared at float precision, as on the page.
    QCOMPARE(row["Required"].toDouble(), double(0.08f));
    QCOMPARE(row["StartHr"].toDouble(), 9.0);
    QCOMPARE(row["StartMin"].toDouble(), 0.0);
    QCOMPARE(row["WtUnits"].toString(), QStringLiteral("kg"));
    // The practice's fields are the practice details' business.
    QCOMPARE(row["LastBloodsHr"].toDouble(), 17.0);

    // The same record is kept in the preview history, under the endocrine family.
    QString error;
    // Reads the newest preview-history entry for the endocrine family, which must match the row,
    // patient name included.
    const std::optional<practice::PreviewHistoryEntry> entry =
        practice::PreviewHistory::latest(*m_db, practice::PreviewFamily::endocrine().name, &error);
    QVERIFY2(entry, qPrintable(error));
    QCOMPARE(entry->code, QStringLiteral("LDDSCat"));
    QCOMPARE(entry->patient, QStringLiteral("Tom"));
    QCOMPARE(entry->record, row);
}

void PreviewTest::storedAfterOk()
{
    // A 120 kg dog on test 11 starting at 16:30 draws two warnings.
    PageInputs page = newPatient(11, Species::Canine);
    page.weight = "120";
    page.startHour = "16";
    page.startMinute = "30";
    // Answers every warning with OK and records its text.
    const EndocrineOutcome outcome = EndocrinePreview(*m_db, [this](const PreviewWarning &warning) {
                                         m_asked << warning.text;
                                         return true;
                                     }).run(page);
    QVERIFY2(outcome.stored(), qPrintable(outcome.message));
    // Weight is asked about before the finish time.
    QCOMPARE(m_asked.size(), 2);
    QVERIFY(m_asked[0].startsWith("A weight of 120 kg is unusually high for a dog"));
    // The 16:30 start finishes at 05:30:00 PM, an hour later and past the 17:00 limit.
    QVERIFY(m_asked[1].startsWith("Your Gn-RH stimulation test will finish at 05:30:00 PM"));
    QCOMPARE(storedRow()["Test"].toString(), QStringLiteral("Gn-RH Stimulation - Dog"));
}

void PreviewTest::leavesTheRecordAsItWas_data()
{
    // status is compared as an int cast from the enum. focus is the control the page should focus,
    // or empty for none. asked counts the questions put to the handler.
    QTest::addColumn<PageInputs>("page");
    QTest::addColumn<bool>("answer");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<int>("asked");

    const int refused = int(EndocrineOutcome::Status::Refused);
    const int cancelled = int(EndocrineOutcome::Status::Cancelled);
    const int barred = int(EndocrineOutcome::Status::Barred);

    PageInputs zero = newPatient(0, Species::Canine);
    zero.weight = "0";
    // The preview runs the weight check itself, since Enter in the box reaches it without the
    // box's own check.
    QTest::newRow("zero weight (Enter without leaving the box)")
        << zero << true << refused << "You must enter a none zero weight"
        << "Weight" << 0;
    PageInputs negative = newPatient(0, Species::Canine);
    negative.preparation = "-5";
    QTest::newRow("negative preparation")
        << negative << true << refused << "You must enter a none zero prparation value"
        << "Prep" << 0;
    PageInputs longName = newPatient(0, Species::Canine);
    longName.name = QString(51, 'x');
    QTest::newRow("name too long") << longName << true << refused << "Name may be at most 50 characters long"
                                   << "NName" << 0;
    PageInputs badHour = newPatient(0, Species::Canine);
    badHour.startHour = "31";
    QTest::newRow("invalid start hour") << badHour << true << refused
                                        << "The start time is not a valid time: its hour must be a whole number from "
                                           "0 to 23, not \"31\"."
                                        << "StartHr" << 0;
    // Test 0 starting at 9:01 finishes just after the 17:00 limit; declining gives Cancelled with
    // no message.
    PageInputs late = newPatient(0, Species::Canine);
    late.startHour = "9";
    late.startMinute = "1";
    QTest::newRow("late finish cancelled") << late << false << cancelled << ""
                                           << "StartHr" << 1;
    // 16 kg is high for a cat; declining the warning focuses the weight box.
    PageInputs heavy = newPatient(0, Species::Feline);
    heavy.weight = "16";
    QTest::newRow("heavy cat cancelled") << heavy << false << cancelled << ""
                                         << "Weight" << 1;
    // Each test is paired with the species it bars, and the expected message is read from the
    // catalogue so the rows follow its text.
    for (const auto &[test, species] : QList<QPair<int, Species>>{{5, Species::Canine},
                                                                  {8, Species::Feline},
                                                                  {9, Species::Feline},
                                                                  {10, Species::Feline},
                                                                  {11, Species::Feline},
                                                                  {12, Species::Feline}})
        QTest::addRow("barred test %d", test)
            << newPatient(test, species) << true << barred
            << EndocrineCatalogue::test(test)->variant(species).barredMessage << "" << 0;
    // A cat on test 11 starting at 16:30, where the finish-time question comes before the species
    // bar.
    PageInputs barredLate = newPatient(11, Species::Feline);
    barredLate.startHour = "16";
    barredLate.startMinute = "30";
    QTest::newRow("barred cat, late: asked first, then barred")
        << barredLate << true << barred << "Dogs only, testing for hypoandrogenism."
        << "" << 1;
    // Declining that question stops the preview as Cancelled, so the bar is never reached.
    QTest::newRow("barred cat, late, cancelled") << barredLate << false << cancelled << ""
                                                 << "StartHr" << 1;
}

void PreviewTest::leavesTheRecordAsItWas()
{
    QFETCH(PageInputs, page);
    QFETCH(bool, answer);
    const QVariantMap before = storedRow();
    int asked = 0;
    // The handler counts the questions and gives the row's answer to every one.
    const EndocrineOutcome outcome = EndocrinePreview(*m_db, [&](const PreviewWarning &) {
                                         ++asked;
                                         return answer;
                                     }).run(page);
    QTEST(int(outcome.status), "status");
    QTEST(outcome.message, "message");
    QTEST(outcome.focusControl, "focus");
    QTEST(asked, "asked");
    // Every outcome here leaves the stored row as init wrote it.
    QCOMPARE(storedRow(), before);
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("Earlier"));
}

void PreviewTest::failingWriteKeepsThePreviousRecord_data()
{
    QTest::addColumn<QString>("trigger");
    // One trigger aborts before the row changes and the other after. With RAISE(ABORT), SQLite
    // undoes the statement's change either way.
    QTest::newRow("before the update") << "CREATE TRIGGER stop BEFORE UPDATE ON Protocols BEGIN SELECT "
                                          "RAISE(ABORT, 'disk is full'); END";
    QTest::newRow("after the update") << "CREATE TRIGGER stop AFTER UPDATE ON Protocols BEGIN SELECT "
                                         "RAISE(ABORT, 'disk is full'); END";
}

void PreviewTest::failingWriteKeepsThePreviousRecord()
{
    QFETCH(QString, trigger);
    const QVariantMap before = storedRow();
    // Installed through the file's own exec, not the case's connection.
    QVERIFY(m_file->exec(trigger));
    const EndocrineOutcome outcome = EndocrinePreview(*m_db, nullptr).run(newPatient(0, Species::Feline));
    QCOMPARE(outcome.status, EndocrineOutcome::Status::DatabaseFailed);
    // The message passes on the database's text and says that nothing was stored.
    QVERIFY2(outcome.message.contains("disk is full"), qPrintable(outcome.message));
    QVERIFY2(outcome.message.contains("nothing was stored"), qPrintable(outcome.message));
    QCOMPARE(storedRow(), before);
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("Earlier"));
    // The connection is usable again afterwards.
    QVERIFY(m_file->exec("DROP TRIGGER stop"));
    // Once the trigger is dropped, the same connection stores again.
    QVERIFY(EndocrinePreview(*m_db, nullptr).run(newPatient(0, Species::Feline)).stored());
}

void PreviewTest::pageStart()
{
    // Adds a vet besides the stored one, to show that the list comes from the Vets table.
    QVERIFY(m_db->addVet("Dr Adams"));
    // Reads the page's opening values from the record init stored.
    const EndocrinePageStart start = EndocrinePageStart::read(*m_db);
    // An empty problem means the record was complete.
    QVERIFY2(start.problem.isEmpty(), qPrintable(start.problem));
    QCOMPARE(start.name, QStringLiteral("Bess"));
    QCOMPARE(start.weight, QStringLiteral("22"));
    QCOMPARE(start.vet, QStringLiteral("Dr Earlier"));
    QCOMPARE(start.weightUnits, QStringLiteral("kg"));
    QCOMPARE(start.latestBloods, QTime(17, 0));
    QVERIFY(start.vets.contains("Dr Adams"));
}

void PreviewTest::pageStartWithoutLatestTime()
{
    // Clearing the latest-bloods hour leaves the record readable but flagged.
    QVERIFY(m_file->exec("UPDATE Protocols SET LastBloodsHr = NULL"));
    const EndocrinePageStart start = EndocrinePageStart::read(*m_db);
    // A missing hour gives an invalid time, not midnight.
    QVERIFY(!start.latestBloods.isValid());
    QVERIFY(start.problem.contains("latest time for blood samples is not set"));
}

QTEST_GUILESS_MAIN(PreviewTest)
#include "tst_preview.moc"
