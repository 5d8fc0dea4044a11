// The converter page through its controls: the grid from the conversions table, the selection
// that sorts and marks a row, the value box, and the refusals (a factor of 0 towards SI, an
// empty table, a database that cannot be opened).

#include "converter/ConversionTable.h"
#include "converter/frmConverter.h"
#include "shell/AppState.h"
#include "shell/Twips.h"
#include "support/PageDriver.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include <QHeaderView>
#include <QTableWidget>
#include <QtTest>

using namespace converter;

namespace {

// The background of every unmarked data cell; markedCells reports any cell with another colour.
const QColor yellow(255, 255, 0);
// The background the selected row's first cell takes.
const QColor blue(0, 0, 255);

// Replaces the table's rows with these (aspect, SI unit, gravimetric unit, factor), in this order.
bool setRows(const TempDatabase &database, const QList<QStringList> &rows)
{
    if (!database.exec(QStringLiteral("DELETE FROM \"conversions\"")))
        return false;
    // Ids count from 1 in list order. Aspect and units go in quoted, while the factor (%5) goes in
    // unquoted, so the column receives a number.
    int id = 1;
    for (const QStringList &row : rows)
        if (!database.exec(QStringLiteral("INSERT INTO \"conversions\" VALUES (%1, '%2', '%3', '%4', %5)")
                               .arg(id++)
                               .arg(row[0], row[1], row[2], row[3])))
            return false;
    return true;
}

// Reads one column's texts from top to bottom. Every cell must hold an item, because item() is
// used without a check.
QStringList column(QTableWidget *grid, int column)
{
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r)
        texts << grid->item(r, column)->text();
    return texts;
}

// The data cells with a background other than yellow, as "row,column".
QStringList markedCells(QTableWidget *grid)
{
    QStringList marked;
    for (int r = 0; r < grid->rowCount(); ++r)
        for (int c = 0; c < grid->columnCount(); ++c)
            if (grid->item(r, c)->background().color() != yellow)
                marked << QStringLiteral("%1,%2").arg(r).arg(c);
    return marked;
}

}  // namespace

class tst_ConverterPage : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test: a fresh temporary database holding four rows in unsorted order, with
    // lower-case "albumin" among them so that the case-sensitive sort shows.
    void init();
    void opensOnTheLastRowUnsorted();
    void selectionSortsAndMarksOneCell();
    void bothDirections();
    void valueBoxGoesBackToOne();
    void factorZeroTowardsSiIsRefused();
    void unreadableTableDoesNotOpen_data();
    void unreadableTableDoesNotOpen();

private:
    std::unique_ptr<TempDatabase> m_database;
};

void tst_ConverterPage::init()
{
    m_database = std::make_unique<TempDatabase>();
    QVERIFY2(m_database->isValid(), qPrintable(m_database->error()));
    QVERIFY(setRows(*m_database, {{"Urea", "mmol/l", "mg/dl", "6.006"},
                                  {"Glucose", "mmol/l", "mg/dl", "18"},
                                  {"albumin", "g/l", "g/dl", "0.1"},
                                  {"Calcium", "mmol/l", "mg/dl", "4.008"}}));
}

// The grid arrives in the table's order; the load selects the last row, which sorts the grid
// and converts 1 of that row's SI unit.
void tst_ConverterPage::opensOnTheLastRowUnsorted()
{
    ScriptedMessages messages;
    // open() returns null when the page cannot be built, as unreadableTableDoesNotOpen relies on.
    std::unique_ptr<frmConverter> window = frmConverter::open();
    QVERIFY(window);
    PageDriver page(window.get(), &messages);
    auto *grid = page.control<QTableWidget>("CVList");
    QVERIFY(grid);
    QCOMPARE(grid->columnCount(), 4);
    QCOMPARE(grid->horizontalHeaderItem(0)->text(), QStringLiteral("ASPECT"));
    QCOMPARE(grid->horizontalHeaderItem(2)->text(), QStringLiteral("Gravimetric Units"));
    QCOMPARE(grid->horizontalHeaderItem(3)->text(), QStringLiteral("Conversion factor"));
    // Widths are given in twips and converted at the grid's horizontal DPI: 3300 twips at 1440 per
    // inch is about 220 px at 96 DPI.
    QCOMPARE(grid->columnWidth(0), shell::twipsToPixels(3300, grid->logicalDpiX()));
    QCOMPARE(grid->columnWidth(3), shell::twipsToPixels(2300, grid->logicalDpiX()));
    // Calcium was inserted last, so the load selects it and converts the starting value 1: 1 ×
    // 4.008.
    QCOMPARE(page.text("Summary"), QStringLiteral("For Calcium: 1 mmol/l = 4.008 mg/dl"));
    // Sorted case-sensitively: capitals before small letters.
    QCOMPARE(column(grid, 0), (QStringList{"Calcium", "Glucose", "Urea", "albumin"}));
    // Each factor moves with its aspect when the grid sorts.
    QCOMPARE(column(grid, 3), (QStringList{"4.008", "18", "6.006", "0.1"}));
    // Only the selected row's first cell is marked, and it is the blue one.
    QCOMPARE(markedCells(grid), QStringList{"0,0"});
    QCOMPARE(grid->item(0, 0)->background().color(), blue);
    QVERIFY(page.isChecked("Direction_0"));
    QCOMPARE(page.text("ValToConvert"), QStringLiteral("1"));
    QVERIFY(messages.shown().isEmpty());
}

void tst_ConverterPage::selectionSortsAndMarksOneCell()
{
    std::unique_ptr<frmConverter> window = frmConverter::open();
    QVERIFY(window);
    PageDriver page(window.get());
    auto *grid = page.control<QTableWidget>("CVList");
    // Typing alone converts nothing; selectRow converts whatever the box holds. Indexes refer to
    // the sorted grid, where 1 is Glucose and 3 is albumin.
    page.type("ValToConvert", "5");
    window->selectRow(1);
    QCOMPARE(page.text("Summary"), QStringLiteral("For Glucose: 5 mmol/l = 90 mg/dl"));
    QCOMPARE(markedCells(grid), QStringList{"1,0"});
    window->selectRow(3);
    // 5 g/l × 0.1 = 0.5 g/dl.
    QCOMPARE(page.text("Summary"), QStringLiteral("For albumin: 5 g/l = 0.5 g/dl"));
    QCOMPARE(markedCells(grid), QStringList{"3,0"});
    // Selecting in an already sorted grid leaves the order as it is.
    QCOMPARE(column(grid, 0), (QStringList{"Calcium", "Glucose", "Urea", "albumin"}));
}

void tst_ConverterPage::bothDirections()
{
    std::unique_ptr<frmConverter> window = frmConverter::open();
    QVERIFY(window);
    PageDriver page(window.get());
    // Changing the direction or the value waits for the next selection.
    page.choose("Direction_1");
    page.type("ValToConvert", "90");
    QCOMPARE(page.text("Summary"), QStringLiteral("For Calcium: 1 mmol/l = 4.008 mg/dl"));
    window->selectRow(1);
    // Direction_1 runs gravimetric to SI: 90 ÷ 18 = 5.
    QCOMPARE(page.text("Summary"), QStringLiteral("For Glucose: 90 mg/dl = 5 mmol/l"));
    QVERIFY(!page.isChecked("Direction_0"));
    page.type("ValToConvert", "5abc");
    page.choose("Direction_0");
    window->selectRow(1);
    // The box text is echoed as typed, while its leading 5 is converted: 5 × 18 = 90.
    QCOMPARE(page.text("Summary"), QStringLiteral("For Glucose: 5abc mmol/l = 90 mg/dl"));
}

void tst_ConverterPage::valueBoxGoesBackToOne()
{
    std::unique_ptr<frmConverter> window = frmConverter::open();
    QVERIFY(window);
    PageDriver page(window.get());
    // Leaving the box settles it: empty text, letters and zero all become 1.
    for (const char *typed : {"", "abc", "0.0"}) {
        page.type("ValToConvert", typed);
        page.leave("ValToConvert");
        QCOMPARE(page.text("ValToConvert"), QStringLiteral("1"));
    }
    page.type("ValToConvert", "-2");
    page.leave("ValToConvert");
    // A negative number survives leaving the box unchanged.
    QCOMPARE(page.text("ValToConvert"), QStringLiteral("-2"));
}

void tst_ConverterPage::factorZeroTowardsSiIsRefused()
{
    // Oddity, inserted last, is selected on load and converts towards gravimetric as 1 × 0 = 0.
    // After the switch to SI, selecting row 1 (Oddity after the sort) must raise exactly one
    // critical message and clear the summary rather than show infinity.
    QVERIFY(setRows(*m_database, {{"Glucose", "mmol/l", "mg/dl", "18"}, {"Oddity", "mmol/l", "mg/dl", "0"}}));
    ScriptedMessages messages;
    std::unique_ptr<frmConverter> window = frmConverter::open();
    QVERIFY(window);
    PageDriver page(window.get(), &messages);
    QCOMPARE(page.text("Summary"), QStringLiteral("For Oddity: 1 mmol/l = 0 mg/dl"));
    page.choose("Direction_1");
    window->selectRow(1);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(
        messages.last().text,
        QStringLiteral("The conversion factor for Oddity is 0, so a value in mg/dl cannot be converted to mmol/l."));
    QCOMPARE(messages.last().icon, shell::MsgIcon::Critical);
    QVERIFY2(!page.text("Summary").contains(QStringLiteral("inf")), qPrintable(page.text("Summary")));
    QCOMPARE(page.text("Summary"), QString());
}

void tst_ConverterPage::unreadableTableDoesNotOpen_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("problem");
    QTest::newRow("empty table") << "DELETE FROM \"conversions\""
                                 << "empty";
    QTest::newRow("missing table") << "DROP TABLE \"conversions\""
                                   << "conversions";
    QTest::newRow("missing database") << ""
                                      << "could not be opened";
}

// An empty statement points the application's database path at a file in a folder that does not
// exist; any other statement empties or drops the table. In every case open() returns nothing, and
// a single critical message opens with the same phrase and names the problem.
void tst_ConverterPage::unreadableTableDoesNotOpen()
{
    QFETCH(QString, statement);
    QFETCH(QString, problem);
    if (statement.isEmpty())
        shell::AppState::instance().databasePath = m_database->folder() + QStringLiteral("nowhere/Vorlan.mdb");
    else
        QVERIFY(m_database->exec(statement));
    ScriptedMessages messages;
    QVERIFY(!frmConverter::open());
    QCOMPARE(messages.shown().size(), 1);
    QVERIFY2(messages.last().text.startsWith(QStringLiteral("The unit converter cannot be opened")),
             qPrintable(messages.last().text));
    QVERIFY2(messages.last().text.contains(problem), qPrintable(messages.last().text));
    QCOMPARE(messages.last().icon, shell::MsgIcon::Critical);
}

QTEST_MAIN(tst_ConverterPage)
#include "tst_converter_page.moc"
