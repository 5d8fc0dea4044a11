// The converter's rows: the summary both ways, the lenient value, the factor-0 and empty-table
// refusals, and the sort that every selection makes.

#include "converter/ConversionTable.h"
#include "practice/Database.h"
#include "support/TempDatabase.h"

#include <QTest>

using namespace converter;

// Lets Direction serve as a QTest data column; addColumn<Direction> needs this metatype
// declaration.
Q_DECLARE_METATYPE(converter::Direction)

namespace {

// Builds a row through ConversionRow::of in aspect, SI unit, gravimetric unit, factor order. The
// factor stays a QVariant, so rows can pass a double, text or an empty value.
ConversionRow row(const QString &aspect, const QString &si, const QString &gv, const QVariant &factor)
{
    return ConversionRow::of(practice::Conversion{aspect, si, gv, factor});
}

}  // namespace

class tst_ConversionTable : public QObject {
    Q_OBJECT

private slots:
    void summary_data();
    void summary();
    void refusals_data();
    void refusals();
    void settledValue_data();
    void settledValue();
    void sortKeepsTheSelectedRow();
    void findsAnAspect();
    void readsTheStartingTable();
    void emptyTableIsNamed();
};

// SiToGravimetric multiplies by the factor and GravimetricToSi divides: 5 mmol/l × 18 = 90 mg/dl,
// 90 ÷ 18 = 5, and 1 ÷ 18.02 prints with 15 significant digits as 0.0554938956714761. The typed
// text is echoed unchanged while its leading number is converted, so "5abc" counts as 5 and "0,5"
// as 0.5 (× 18 = 9). 3 × 0.1 prints as 0.3, with no float residue. A text factor "18" reads as 18,
// and factor 0 gives 0 because nothing is divided.
void tst_ConversionTable::summary_data()
{
    QTest::addColumn<QVariant>("factor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QString>("summary");
    QTest::newRow("si to gravimetric") << QVariant(18.0) << "5" << Direction::SiToGravimetric
                                       << "For Glucose: 5 mmol/l = 90 mg/dl";
    QTest::newRow("gravimetric to si") << QVariant(18.0) << "90" << Direction::GravimetricToSi
                                       << "For Glucose: 90 mg/dl = 5 mmol/l";
    QTest::newRow("value shown as typed, read leniently")
        << QVariant(18.0) << "5abc" << Direction::SiToGravimetric << "For Glucose: 5abc mmol/l = 90 mg/dl";
    QTest::newRow("general number format")
        << QVariant(18.02) << "1" << Direction::GravimetricToSi << "For Glucose: 1 mg/dl = 0.0554938956714761 mmol/l";
    QTest::newRow("decimal comma") << QVariant(18.0) << "0,5" << Direction::SiToGravimetric
                                   << "For Glucose: 0,5 mmol/l = 9 mg/dl";
    QTest::newRow("no trailing zeros") << QVariant(0.1) << "3" << Direction::SiToGravimetric
                                       << "For Glucose: 3 mmol/l = 0.3 mg/dl";
    QTest::newRow("factor stored as text")
        << QVariant(QStringLiteral("18")) << "2" << Direction::SiToGravimetric << "For Glucose: 2 mmol/l = 36 mg/dl";
    QTest::newRow("factor 0 is fine towards gravimetric")
        << QVariant(0.0) << "2" << Direction::SiToGravimetric << "For Glucose: 2 mmol/l = 0 mg/dl";
}

void tst_ConversionTable::summary()
{
    QFETCH(QVariant, factor);
    QFETCH(QString, value);
    QFETCH(Direction, direction);
    QFETCH(QString, summary);
    QString error;
    const std::optional<QString> text = ConversionTable::summary(
        row(QStringLiteral("Glucose"), QStringLiteral("mmol/l"), QStringLiteral("mg/dl"), factor), value, direction,
        &error);
    QVERIFY2(text, qPrintable(error));
    QCOMPARE(*text, summary);
}

// Every row runs GravimetricToSi, which divides by the factor, so 0 is refused instead of giving
// infinity. An empty or non-numeric factor counts as no factor. 1e400 lies beyond a double's range
// (about 1.8e308). "12,000" is refused because a comma followed by exactly three digits reads
// either way; "0,5" passes because only one digit follows.
void tst_ConversionTable::refusals_data()
{
    QTest::addColumn<QVariant>("factor");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("factor 0 would be infinite")
        << QVariant(0.0) << "5"
        << "The conversion factor for Glucose is 0, so a value in mg/dl cannot be converted to mmol/l.";
    QTest::newRow("no factor") << QVariant() << "5"
                               << "The conversions table holds no conversion factor for Glucose.";
    QTest::newRow("factor not a number") << QVariant(QStringLiteral("abc")) << "5"
                                         << "The conversions table holds no conversion factor for Glucose.";
    QTest::newRow("value beyond a double") << QVariant(18.0) << "1e400"
                                           << "The value to convert, 1e400, is too large or too small to convert.";
    QTest::newRow("thousands question")
        << QVariant(18.0) << "12,000"
        << "The number in the Value to convert box is ambiguous: a comma followed by three digits may be a decimal "
           "comma or a thousands separator. Type the number with a decimal point (12.5) and no thousands separator.";
}

void tst_ConversionTable::refusals()
{
    QFETCH(QVariant, factor);
    QFETCH(QString, value);
    QFETCH(QString, error);
    QString message;
    const std::optional<QString> text = ConversionTable::summary(
        row(QStringLiteral("Glucose"), QStringLiteral("mmol/l"), QStringLiteral("mg/dl"), factor), value,
        Direction::GravimetricToSi, &message);
    QVERIFY(!text);
    QCOMPARE(message, error);
}

// settledValue replaces text that reads as no number, or as zero, with "1". Any other text,
// trailing letters or a minus sign included, is kept exactly as typed.
void tst_ConversionTable::settledValue_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("settled");
    QTest::newRow("empty") << ""
                           << "1";
    QTest::newRow("letters") << "abc"
                             << "1";
    QTest::newRow("zero") << "0.0"
                          << "1";
    QTest::newRow("number stays as typed") << "5abc"
                                           << "5abc";
    QTest::newRow("negative stays") << "-2"
                                    << "-2";
}

void tst_ConversionTable::settledValue()
{
    QFETCH(QString, typed);
    QFETCH(QString, settled);
    QCOMPARE(ConversionTable::settledValue(typed), settled);
}

void tst_ConversionTable::sortKeepsTheSelectedRow()
{
    // sortKeeping(i) sorts the rows and returns where row i now sits. Row 0, "Urea", ends at index
    // 2, after "Albumin" and "Bile acids"; "albumin" goes last because small letters sort after
    // capitals.
    ConversionTable table({row("Urea", "mmol/l", "mg/dl", 2.8), row("albumin", "g/l", "g/dl", 0.1),
                           row("Albumin", "g/l", "g/dl", 0.1), row("Bile acids", "umol/l", "ug/ml", 0.4)});
    // Case-sensitive: capitals before small letters.
    const int moved = table.sortKeeping(0);
    QStringList order;
    for (const ConversionRow &r : table.rows())
        order << r.aspect;
    QCOMPARE(order, (QStringList{"Albumin", "Bile acids", "Urea", "albumin"}));
    QCOMPARE(moved, 2);
    // Sorted rows keep their places on the next selection.
    QCOMPARE(table.sortKeeping(1), 1);
}

// A case-insensitive match is enough when only one row fits, so "glucose" finds "Glucose". When
// "Albumin" and "albumin" both exist, only the exact spelling finds a row ("albumin" gives 2), and
// "ALBUMIN" gives -1.
void tst_ConversionTable::findsAnAspect()
{
    const ConversionTable table({row("Glucose", "mmol/l", "mg/dl", 18.0), row("Albumin", "g/l", "g/dl", 0.1),
                                 row("albumin", "g/l", "g/dl", 0.1)});
    QCOMPARE(table.find(QStringLiteral("Glucose")), 0);
    QCOMPARE(table.find(QStringLiteral("glucose")), 0);
    QCOMPARE(table.find(QStringLiteral("albumin")), 2);
    QCOMPARE(table.find(QStringLiteral("ALBUMIN")), -1);  // two rows differ only in case
    QCOMPARE(table.find(QStringLiteral("Iron")), -1);
}

// Reads the conversions table that ships in the temporary database. Only Glucose's SI unit and the
// presence of its factor are checked, not every row.
void tst_ConversionTable::readsTheStartingTable()
{
    TempDatabase temp;
    QVERIFY2(temp.isValid(), qPrintable(temp.error()));
    QString error;
    std::optional<practice::Database> database = practice::Database::open(temp.path(), "tst_conversion_table", &error);
    QVERIFY2(database, qPrintable(error));
    const std::optional<ConversionTable> table = ConversionTable::read(*database, &error);
    QVERIFY2(table, qPrintable(error));
    const int glucose = table->find(QStringLiteral("Glucose"));
    QVERIFY(glucose >= 0);
    QCOMPARE(table->rows().at(glucose).si, QStringLiteral("mmol/l"));
    QVERIFY(table->rows().at(glucose).factor.has_value());
}

// Emptying the table makes read fail, with a message that names the conversions table and says it
// is empty.
void tst_ConversionTable::emptyTableIsNamed()
{
    TempDatabase temp;
    QVERIFY2(temp.isValid(), qPrintable(temp.error()));
    QVERIFY(temp.exec(QStringLiteral("DELETE FROM \"conversions\"")));
    QString error;
    std::optional<practice::Database> database = practice::Database::open(temp.path(), "tst_conversion_table", &error);
    QVERIFY2(database, qPrintable(error));
    QVERIFY(!ConversionTable::read(*database, &error));
    QVERIFY2(error.contains(QStringLiteral("conversions table")) && error.contains(QStringLiteral("empty")),
             qPrintable(error));
}

QTEST_GUILESS_MAIN(tst_ConversionTable)
#include "tst_conversion_table.moc"
