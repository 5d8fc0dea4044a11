// The practice details print on every sheet: a control character or an unusable number in a box
// is refused with the box named, and nothing is stored.

#include "practice/Database.h"
#include "practice/PracticeDetails.h"
#include "practice/TableLayout.h"
#include "support/TempDatabase.h"

#include <QtTest>

using namespace practice;

// Each row names one box, the text put in it and the opening words the refusal must start with.
// The other five details and the time keep good values, so only that box can be at fault.
class PracticeDetailsTextTest : public QObject {
    Q_OBJECT

private slots:
    void refusedAndNothingStored_data();
    void refusedAndNothingStored();
};

void PracticeDetailsTextTest::refusedAndNothingStored_data()
{
    QTest::addColumn<int>("box");  // 0..5 a detail, 6 the hour, 7 the minute
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("message");
    // The message column is matched only as a prefix, so a row may check just the box's name, as
    // the tab and NUL rows do.
    QTest::newRow("line break in the surgery") << 0 << "Riverside\nVets"
                                               << "The box \"Surgery:\" holds a line break";
    QTest::newRow("tab in the e-mail") << 5 << "a@b\t.c"
                                       << "The box \"e-mail Address:\" holds";
    QTest::newRow("NUL in the hour") << 6 << QString("1") + QChar(0) << "The hour box";
    // 1e400 lies beyond the largest value a double can hold, and 1e-400 below the smallest, so
    // both pass as number syntax yet cannot be stored as the number written.
    QTest::newRow("hour 1e400") << 6 << "1e400"
                                << "The hour box of the latest permissible time for bloods holds a number";
    QTest::newRow("minute 1e-400") << 7 << "1e-400"
                                   << "The minute box";
}

void PracticeDetailsTextTest::refusedAndNothingStored()
{
    QFETCH(int, box);
    QFETCH(QString, text);
    QFETCH(QString, message);
    TempDatabase file;
    QVERIFY2(file.isValid(), qPrintable(file.error()));
    QString error;
    std::optional<Database> db = Database::open(file.path(), QStringLiteral("details"), &error);
    QVERIFY2(db, qPrintable(error));
    // Both single-row tables are read before the save, so the comparisons afterwards prove that
    // the refusal wrote nothing to either.
    const auto before = db->readSingleRow(protocolsLayout());
    const auto neoBefore = db->readSingleRow(neoProtocolsLayout());

    PracticeDetails details;
    details.texts = QStringList{"Riverside Vets", "1 High St", "Town", "0123", "0456", "vets@example.org"};
    details.lastBloodsHr = QStringLiteral("15");
    details.lastBloodsMin = QStringLiteral("30");
    // Box indexes 0 to 5 address the texts list in the order filled above, and 6 and 7 pick the
    // hour and the minute.
    if (box < 6)
        details.texts[box] = text;
    else if (box == 6)
        details.lastBloodsHr = text;
    else
        details.lastBloodsMin = text;

    QVERIFY(!details.save(*db, &error));
    // The refusal must begin with the row's message and end with the sentence saying nothing was
    // stored.
    QVERIFY2(error.startsWith(message) && error.endsWith("Nothing was stored."), qPrintable(error));
    QCOMPARE(db->readSingleRow(protocolsLayout()), before);
    QCOMPARE(db->readSingleRow(neoProtocolsLayout()), neoBefore);
}

QTEST_MAIN(PracticeDetailsTextTest)
#include "tst_practice_details_text.moc"
