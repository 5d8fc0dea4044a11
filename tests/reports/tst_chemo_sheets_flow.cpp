// Flow items of the chemotherapy sheets: what they place where, the formulas they write, and the
// items a template writer can get wrong.

#include "reports/engine/FlowSection.h"
#include "reports/engine/ReportModel.h"
#include "reports/engine/TemplateReader.h"
#include "reports/sheets/chemo/ChemoTexts.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace reports;

namespace {

// Result of one expansion. It holds the success flag and error text, the section with every object
// placed, and the template, which collects the formulas the items define.
struct Expanded {
    // Starts false, so a fixture that fails to parse returns not-ok without expandFlowSection ever
    // running.
    bool ok = false;
    QString error;
    Section section;
    Template tmpl;

    // Linear search for the first object whose name matches exactly, or nullptr if there is none.
    // The pointer points into section.objects, so it is only good while this Expanded lives and
    // the list is unchanged.
    const ReportObject *object(const QString &name) const
    {
        for (const ReportObject &o : section.objects)
            if (o.name == name)
                return &o;
        return nullptr;
    }
    // Matches by substring, not by exact name, so "_Heading" also catches every "_HeadingIcon" and
    // "_" catches all generated names. Results keep the order of section.objects, and the tests
    // rely on that order when they pick an object by index.
    QList<const ReportObject *> objectsNamed(const QString &part) const
    {
        QList<const ReportObject *> list;
        for (const ReportObject &o : section.objects)
            if (o.name.contains(part))
                list << &o;
        return list;
    }
};

// Expands a section holding `items` (JSON text of the array).
Expanded expand(const QByteArray &items)
{
    // Built fresh on each call, so a failure leaves ok false and the section empty.
    Expanded e;
    QJsonParseError parseError;
    // Wraps the array text in an object under "items", which is the shape expandFlowSection reads.
    // For example, [{"weight": true}] becomes {"items": [{"weight": true}]}.
    const QJsonDocument doc = QJsonDocument::fromJson("{\"items\": " + items + "}", &parseError);
    // A typo in a fixture gives an error starting "bad test JSON". The refusal test's check for
    // the "section a, item " prefix then rejects it, so broken fixture JSON cannot pass as an
    // expected refusal.
    if (parseError.error != QJsonParseError::NoError) {
        e.error = "bad test JSON: " + parseError.errorString();
        return e;
    }
    // The section is named "a", and that name shows up in generated names such as the formula
    // "Legend_a_Vi".
    e.tmpl.name = "Fixture";
    e.tmpl.dataSource = "ProtoNeoDataHolders";
    e.section.name = "a";
    // The label "section a" is what every refusal message must begin with. Formulas are added to
    // e.tmpl and placed objects to e.section.
    e.ok = expandFlowSection(doc.object(), QStringLiteral("section a"), e.section, e.tmpl, &e.error);
    return e;
}

// Joins each paragraph's plain text with newlines. For example, a grid column of four paragraphs
// "1", "------", "2" and "" gives "1\n------\n2\n". std::get throws if the object's content is not
// a TextObject.
QString textOf(const ReportObject &o)
{
    QStringList paragraphs;
    for (const Paragraph &p : std::get<TextObject>(o.content).paragraphs)
        paragraphs << p.plainText();
    return paragraphs.join('\n');
}

}  // namespace

// QtTest runs each private slot as a test. Each slot ending in _data supplies the rows for the
// slot of the same name without the suffix.
class TestChemoSheetsFlow : public QObject {
    Q_OBJECT

private slots:
    void refusesMalformedItems_data();
    void refusesMalformedItems();
    void standardLinesWriteTheSheetWording_data();
    void standardLinesWriteTheSheetWording();
    void linesStandBesideTheirHeading();
    void labelledAmountsStandBelowTheHeading();
    void wideHeadingsTakeTheirTextBelow();
    void scheduleGridGeometry();
    void scheduleGridOnItsOwnColumns();
    void sectionHoldsEverythingPlaced();
    void sharedTextsAreComplete();
    void drugNotesAreBoxedAndGrow();
};

// Each row pairs an items array with a substring that the expansion error must contain.
void TestChemoSheetsFlow::refusesMalformedItems_data()
{
    QTest::addColumn<QByteArray>("items");
    QTest::addColumn<QString>("error");
    // A valid grid row: a week label followed by exactly seven day cells. The grid rows below are
    // built by splicing this text in.
    const QByteArray week = R"(["1", "A", "", "", "", "", "", ""])";
    QTest::newRow("unknown kind") << QByteArray(R"([{"headline": "Aim:"}])") << "unknown kind";
    QTest::newRow("two kinds") << QByteArray(R"([{"heading": "Aim:", "aim": "text"}])") << "both";
    // The message gives the item's position counted from 1 and its kind in brackets, e.g. "item 1
    // (required)".
    QTest::newRow("misspelt option") << QByteArray(R"([{"required": 1, "phase": "i", "unti": " ml"}])")
                                     << "item 1 (required): unknown key \"unti\"";
    // Slot numbers run from 1 to 5, so 6 is refused.
    QTest::newRow("slot 6") << QByteArray(R"([{"doseRate": 6, "phase": "i", "unit": " mg/m2"}])") << "slot from 1 to 5";
    // Numbers given as JSON strings are refused, not converted; the "width as text" row checks the
    // same for a heading.
    QTest::newRow("slot as text") << QByteArray(R"([{"required": "1", "phase": "i", "unit": " ml"}])")
                                  << "\"required\" must be a whole number";
    QTest::newRow("phase") << QByteArray(R"([{"required": 1, "phase": "x", "unit": " ml"}])") << "phase";
    QTest::newRow("no unit") << QByteArray(R"([{"required": 1, "phase": "i"}])") << "needs its unit";
    QTest::newRow("preparation form") << QByteArray(R"([{"prep": 1, "form": "capsule"}])")
                                      << "\"form\" must be one of tablet, injectionA, injectionB, not \"capsule\"";
    QTest::newRow("formula twice") << QByteArray(R"([{"weight": true}, {"weight": true}])") << "defined twice";
    // A label plus six cells is seven entries, one day short of a week.
    QTest::newRow("week of six days") << QByteArray(R"([{"grid": [["1", "A", "", "", "", "", ""]]}])") << "seven days";
    // A "------" row separates weeks. It is refused as the first row and straight after another
    // separator.
    QTest::newRow("separator first") << QByteArray(R"([{"grid": [["------"], )" + week + "]}]") << "must follow a week";
    QTest::newRow("two separators") << QByteArray(R"([{"grid": [)" + week + R"(, ["------"], ["------"]]}])")
                                    << "must follow a week";
    QTest::newRow("empty grid") << QByteArray(R"([{"grid": []}])") << "at least one week";
    // A custom dayLefts list must give one left edge per day, seven in all.
    QTest::newRow("six day columns") << QByteArray(R"([{"grid": [)" + week + R"(], "dayLefts": [1, 2, 3, 4, 5, 6]}])")
                                     << "seven day columns";
    // The mark names weeks 10 to 12, but this grid has only week "1".
    QTest::newRow("mark beyond the grid")
        << QByteArray(R"([{"grid": [)" + week + R"(], "mark": {"fromWeek": "10", "toWeek": "12"}}])")
        << "weeks the grid does not have";
    QTest::newRow("mark option") << QByteArray(R"([{"grid": [)" + week + R"(], "mark": {"shade": "red"}}])")
                                 << "\"mark\": unknown key \"shade\"";
    QTest::newRow("mark colour") << QByteArray(R"([{"grid": [)" + week +
                                               R"(], "mark": {"fromWeek": "1", "toWeek": "1", "colour": "crimson"}}])")
                                 << "\"crimson\" is not a rule colour";
    QTest::newRow("unknown drug note") << QByteArray(R"([{"drugNote": "Aspirin"}])") << "no shared text";
    QTest::newRow("font") << QByteArray(R"([{"text": "x", "font": "huge"}])") << "font";
    QTest::newRow("run font") << QByteArray(R"([{"text": [[{"text": "x", "font": 10}]]}])")
                              << "\"font\" must be a text";
    QTest::newRow("width as text") << QByteArray(R"([{"heading": "Aim:", "width": "1560"}])")
                                   << "item 1 (heading): \"width\" must be a whole number";
    QTest::newRow("misspelt font option") << QByteArray(R"([{"text": "x", "fnot": "10"}])") << "unknown key \"fnot\"";
    QTest::newRow("run with an unknown key")
        << QByteArray(R"([{"text": [[{"text": "x", "style": "bold"}]]}])") << "unknown key \"style\"";
    QTest::newRow("flag as text") << QByteArray(R"([{"clientCare": "yes"}])") << "must be true or false";
    QTest::newRow("column") << QByteArray(R"([{"text": "x", "at": "margin"}])")
                            << "\"at\" must be one of body, aim, line, legend";
    QTest::newRow("legend names nothing") << QByteArray(R"([{"legend": "Ci"}])") << "names no line";
    QTest::newRow("formula without expression") << QByteArray(R"([{"formula": "DexInj"}])") << "expression";
    QTest::newRow("not an object") << QByteArray(R"(["Aim:"])") << "not an object";
    QTest::newRow("empty text") << QByteArray(R"([{"text": []}])") << "at least one paragraph";
}

// Checks three things for each row: the expansion fails, the error holds the expected substring,
// and the message starts with the section and item it came from.
void TestChemoSheetsFlow::refusesMalformedItems()
{
    QFETCH(QByteArray, items);
    QFETCH(QString, error);
    const Expanded e = expand(items);
    QVERIFY(!e.ok);
    QVERIFY2(e.error.contains(error), qPrintable(e.error));
    QVERIFY2(e.error.startsWith("section a, item "), qPrintable(e.error));
}

// Each row gives one item, the formula name it should define, and the exact expression text of
// that formula.
void TestChemoSheetsFlow::standardLinesWriteTheSheetWording_data()
{
    QTest::addColumn<QByteArray>("item");
    QTest::addColumn<QString>("formula");
    QTest::addColumn<QString>("expression");
    // Data fields appear as {.Field}; the legend rows below refer to the formula named in "of"
    // through {@...}.
    QTest::newRow("weight") << QByteArray(R"({"weight": true})") << "Weight"
                            << "ToText({.Weight}) + \" \" + {.WtUnits}"
                               " + \" (SA = \" + ToText(Round({.SA}, 3)) + \" square metres)\"";
    // The "form" value picks the wording around the strength and drug name. The two injection
    // forms differ only in the spaces after "mg/ml".
    QTest::newRow("tablets") << QByteArray(R"({"prep": 2, "form": "tablet"})") << "Prep2"
                             << "ToText({.Prep2}) + \" mg tablets \" + "
                                "{.Drug2} + \", PO.\"";
    QTest::newRow("injection A") << QByteArray(R"({"prep": 3, "form": "injectionA"})") << "Prep3"
                                 << "ToText({.Prep3}) + \" mg/ml  \" + "
                                    "{.Drug3} + \", iv.\"";
    QTest::newRow("injection B") << QByteArray(R"({"prep": 1, "form": "injectionB"})") << "Prep1"
                                 << "ToText({.Prep1}) + \" mg/ml \" + "
                                    "{.Drug1} + \", iv.\"";
    // The formula name is built from slot and phase: doseRate 2 with phase "m" gives "DR2m", and
    // it reads the field "Dose Rate 2m".
    QTest::newRow("dose rate") << QByteArray(R"({"doseRate": 2, "phase": "m", "unit": " mg/m2"})") << "DR2m"
                               << "{.Drug2} + \": \" + "
                                  "ToText({.Dose Rate 2m}) + \" mg/m2\"";
    // "name" renames only the formula and its field; the expression still uses slot 1 and phase m.
    QTest::newRow("renamed dose rate") << QByteArray(
                                              R"({"doseRate": 1, "phase": "m", "unit": " mg/m2", "name": "D1m="})")
                                       << "D1m="
                                       << "{.Drug1} + \": \" + ToText({.Dose Rate 1m}) + \" mg/m2\"";
    // Required amounts go through AmountText rather than ToText, and the unit text is added after
    // them unchanged.
    QTest::newRow("required") << QByteArray(R"({"required": 4, "phase": "i", "unit": " tablets, PO"})") << "Required4i"
                              << "{.Drug4} + \": \" + "
                                 "AmountText({.Required4i}) + \" tablets, PO\"";
    // A double quote in the unit is doubled inside the string literal: the unit ` in"` becomes `"
    // in"""`.
    QTest::newRow("quote in a unit") << QByteArray(R"({"required": 1, "phase": "i", "unit": " in\""})") << "Required1i"
                                     << "{.Drug1} + \": \" + "
                                        "AmountText({.Required1i}) + \" in\"\"\"";
    // The legend formula is named "Legend_" plus section name plus legend label, here
    // "Legend_a_Vi". The text is the label, " = ", and the referenced formula.
    QTest::newRow("legend") << QByteArray(R"({"legend": "Vi", "of": "Required3i"})") << "Legend_a_Vi"
                            << "\"Vi = \" + {@Required3i}";
    QTest::newRow("legend with suffix")
        << QByteArray(R"({"legend": "Vi", "of": "Required3i", "suffix": " [at your veterinary surgeons]"})")
        << "Legend_a_Vi"
        << "\"Vi = \" + {@Required3i} + \" [at your veterinary surgeons]\"";
}

// Expands the single item as a one-element array. It then checks the formula text, and that the
// section holds a formula field under the same name to show it.
void TestChemoSheetsFlow::standardLinesWriteTheSheetWording()
{
    QFETCH(QByteArray, item);
    QFETCH(QString, formula);
    QFETCH(QString, expression);
    const Expanded e = expand("[" + item + "]");
    QVERIFY2(e.ok, qPrintable(e.error));
    // Verified before the next line dereferences it, so a missing formula fails the test instead
    // of crashing.
    QVERIFY(e.tmpl.formula(formula));
    QCOMPARE(e.tmpl.formula(formula)->expression, expression);
    // The line on the sheet shows that formula.
    const ReportObject *field = e.object(formula);
    QVERIFY(field);
    QCOMPARE(std::get<FieldObject>(field->content).source, FieldSource::Formula);
    QCOMPARE(std::get<FieldObject>(field->content).name, formula);
}

void TestChemoSheetsFlow::linesStandBesideTheirHeading()
{
    // Two headings, each followed by its lines, check both the layout within a group and the step
    // between groups.
    const Expanded e = expand(R"([{"heading": "Dose Rates:"},
        {"doseRate": 1, "phase": "i", "unit": " mg/m2"},
        {"doseRate": 2, "phase": "i", "unit": " mg/m2"},
        {"heading": "Weight:"}, {"weight": true}])");
    QVERIFY2(e.ok, qPrintable(e.error));
    const QList<const ReportObject *> icons = e.objectsNamed("_HeadingIcon");
    // Because of the substring match this list also holds both icons. The object at index 1 is the
    // one checked at left 960.
    const QList<const ReportObject *> headings = e.objectsNamed("_Heading");
    QCOMPARE(icons.size(), 2);
    const ReportObject *heading = headings.at(1);
    QCOMPARE(heading->left, 960);
    QCOMPARE(heading->width, 1680);
    QCOMPARE(icons.first()->left, 240);
    QCOMPARE(icons.first()->width, 570);
    QCOMPARE(icons.first()->height, 510);
    const ReportObject *dr1 = e.object("DR1i");
    const ReportObject *dr2 = e.object("DR2i");
    // A line starts where its heading ends: 960 + 1680 = 2640. It then runs to 2640 + 8280 =
    // 10920.
    QCOMPARE(dr1->left, 2640);
    QCOMPARE(dr1->width, 8280);
    // The first line shares the heading's row, the next follows a list step below.
    QVERIFY(dr1->top < heading->top + heading->height);
    // Lines after the first in a group are spaced one list step of 360 apart.
    QCOMPARE(dr2->top - dr1->top, 360);
    const ReportObject *weight = e.object("Weight");
    // The weight line starts further right at 2760 but still ends at 2760 + 8160 = 10920.
    QCOMPARE(weight->left, 2760);
    QCOMPARE(weight->width, 8160);
    // A new heading starts below everything of the group before.
    QVERIFY(icons.at(1)->top >= dr2->top + dr2->height);
    QVERIFY(weight->top >= icons.at(1)->top);
}

void TestChemoSheetsFlow::labelledAmountsStandBelowTheHeading()
{
    // The heading width is given explicitly. The heading then spans 960 to 2520, which the label's
    // left edge of 2040 would overlap.
    const Expanded e = expand(R"([{"heading": "Required:", "width": 1560},
        {"required": 1, "phase": "i", "unit": " tablets, PO", "label": "Induction: "},
        {"required": 1, "phase": "m", "unit": " tablets, PO", "label": "Maintenance: ", "labelFont": "12 bold"}])");
    QVERIFY2(e.ok, qPrintable(e.error));
    const ReportObject *heading = e.objectsNamed("_Heading").at(1);
    QCOMPARE(heading->width, 1560);
    const QList<const ReportObject *> labels = e.objectsNamed("_Label");
    QCOMPARE(labels.size(), 2);
    const ReportObject *induction = e.object("Required1i");
    const ReportObject *maintenance = e.object("Required1m");
    // The label stands at 2040 and its amount at 3600, on the same top.
    QCOMPARE(labels.at(0)->left, 2040);
    QCOMPARE(induction->left, 3600);
    QCOMPARE(textOf(*labels.at(0)), QStringLiteral("Induction: "));
    QCOMPARE(labels.at(0)->top, induction->top);
    QCOMPARE(labels.at(1)->top, maintenance->top);
    // The label would run into the heading on its row, so the pair starts below it.
    QVERIFY(induction->top >= heading->top + heading->height);
    QVERIFY(maintenance->top >= induction->top + induction->height);
    // "labelFont": "12 bold" makes the maintenance label bold, while the induction label without
    // it is not.
    QVERIFY(std::get<TextObject>(labels.at(1)->content).paragraphs.first().runs.first().font.bold);
    QVERIFY(!std::get<TextObject>(labels.at(0)->content).paragraphs.first().runs.first().font.bold);
}

void TestChemoSheetsFlow::wideHeadingsTakeTheirTextBelow()
{
    // A wide heading puts the text item below its icon instead of beside it, across the full width
    // from 960.
    const Expanded e = expand(R"([{"wideHeading": "Note"}, {"text": "Please photocopy this page."}])");
    QVERIFY2(e.ok, qPrintable(e.error));
    const ReportObject *icon = e.objectsNamed("_HeadingIcon").first();
    const ReportObject *heading = e.objectsNamed("_Heading").at(1);
    const ReportObject *text = e.objectsNamed("_Text").first();
    // 960 + 9960 = 10920, the same right edge as ordinary lines.
    QCOMPARE(heading->width, 9960);
    const Font font = std::get<TextObject>(heading->content).paragraphs.first().runs.first().font;
    QCOMPARE(font.pointSize, 14.0);
    QVERIFY(font.bold && font.underline);
    QCOMPARE(text->left, 960);
    QCOMPARE(text->width, 9960);
    QVERIFY(text->canGrow);
    QVERIFY(text->top >= icon->top + icon->height);
}

void TestChemoSheetsFlow::scheduleGridGeometry()
{
    // Two weeks split by a separator row, with a legend item after the grid for the "Ci" code.
    const Expanded e = expand(R"([{"grid": [
        ["1", "Ci Pi Vi", "Ci Pi", "", "", "", "", "Ci"],
        ["------"],
        ["2", "", "", "", "", "", "", "Cm"]]},
        {"legend": "Ci", "of": "Required1i"}])");
    QVERIFY2(e.ok, qPrintable(e.error));
    const ReportObject *corner = e.objectsNamed("_GridCorner").first();
    // The corner cell holds fixed text and is centred.
    QCOMPARE(textOf(*corner), QStringLiteral("W\\D "));
    QCOMPARE(corner->left, 480);
    QCOMPARE(corner->width, 840);
    QCOMPARE(corner->align, Align::Centre);
    const QList<const ReportObject *> days = e.objectsNamed("_GridDay");
    QCOMPARE(days.size(), 7);
    for (int d = 0; d < 7; ++d) {
        // Day headers step 1320 apart and are 1200 wide, leaving a 120 gap. The last header (d =
        // 6) sits at 9360 and ends at 10560.
        QCOMPARE(days.at(d)->left, 1440 + 1320 * d);
        QCOMPARE(days.at(d)->width, 1200);
        const FieldObject field = std::get<FieldObject>(days.at(d)->content);
        QCOMPARE(field.source, FieldSource::DatabaseField);
        // Headers are database fields StartDay0 to StartDay6, so the weekday names come from the
        // data.
        QCOMPARE(field.name, QStringLiteral("StartDay%1").arg(d));
        QCOMPARE(field.font.pointSize, 10.0);
    }
    const QList<const ReportObject *> weeks = e.objectsNamed("_GridWeeks");
    // The grid body is one text object for the week labels and one per day column, not one object
    // per cell.
    const QList<const ReportObject *> columns = e.objectsNamed("_GridColumn");
    QCOMPARE(weeks.size(), 1);
    QCOMPARE(columns.size(), 7);
    const ReportObject *weekColumn = weeks.first();
    // The body starts 440 below the top of the corner row.
    QCOMPARE(weekColumn->top - corner->top, 440);
    // Each row becomes one paragraph, and the separator is copied into every column. The trailing
    // newline comes from an empty last paragraph.
    QCOMPARE(textOf(*weekColumn), QStringLiteral("1\n------\n2\n"));
    // Column 0 is the first day: "Ci Pi Vi" in week 1, the separator, then an empty cell for week
    // 2.
    QCOMPARE(textOf(*columns.at(0)), QStringLiteral("Ci Pi Vi\n------\n\n"));
    QCOMPARE(textOf(*columns.at(6)), QStringLiteral("Ci\n------\nCm\n"));
    // The week column is boxed on both sides. Day columns carry only a right border, so
    // neighbouring columns share a single line. Top and bottom are double.
    QCOMPARE(weekColumn->borders.left, BorderStyle::Single);
    QCOMPARE(weekColumn->borders.right, BorderStyle::Single);
    QCOMPARE(weekColumn->borders.top, BorderStyle::Double);
    QCOMPARE(weekColumn->borders.bottom, BorderStyle::Double);
    for (const ReportObject *column : columns) {
        QCOMPARE(column->top, weekColumn->top);
        QCOMPARE(column->height, weekColumn->height);
        QCOMPARE(column->borders.left, BorderStyle::None);
        QCOMPARE(column->borders.right, BorderStyle::Single);
        QCOMPARE(column->borders.top, BorderStyle::Double);
        QCOMPARE(column->borders.bottom, BorderStyle::Double);
        QCOMPARE(column->align, Align::Centre);
    }
    // The legend spans 480 to 480 + 10440 = 10920 and sits below the grid body.
    const ReportObject *legend = e.object("Legend_a_Ci");
    QCOMPARE(legend->left, 480);
    QCOMPARE(legend->width, 10440);
    QVERIFY(legend->top >= weekColumn->top + weekColumn->height);
    // By default the legend is 10 point bold; the next test shows a "font" option replacing this
    // with plain 12 point.
    const Font legendFont = std::get<FieldObject>(legend->content).font;
    QCOMPARE(legendFont.pointSize, 10.0);
    QVERIFY(legendFont.bold);
}

void TestChemoSheetsFlow::scheduleGridOnItsOwnColumns()
{
    // cornerLeft, weekLeft and dayLefts override the default grid positions. Here the days step
    // 1200 from 1800.
    const Expanded e = expand(R"([{"grid": [["1", "Ci", "", "A", "", "", "", ""]],
        "cornerLeft": 960, "weekLeft": 1000, "dayLefts": [1800, 3000, 4200, 5400, 6600, 7800, 9000]},
        {"legend": "Ci", "of": "Required1i", "font": "12"}])");
    QVERIFY2(e.ok, qPrintable(e.error));
    QCOMPARE(e.objectsNamed("_GridCorner").first()->left, 960);
    QCOMPARE(e.objectsNamed("_GridWeeks").first()->left, 1000);
    const QList<const ReportObject *> days = e.objectsNamed("_GridDay");
    const QList<const ReportObject *> columns = e.objectsNamed("_GridColumn");
    for (int d = 0; d < 7; ++d) {
        // Each header and its column share the same left edge from dayLefts.
        QCOMPARE(days.at(d)->left, 1800 + 1200 * d);
        QCOMPARE(columns.at(d)->left, 1800 + 1200 * d);
    }
    const Font legendFont = std::get<FieldObject>(e.object("Legend_a_Ci")->content).font;
    QCOMPARE(legendFont.pointSize, 12.0);
    QVERIFY(!legendFont.bold);
}

void TestChemoSheetsFlow::sectionHoldsEverythingPlaced()
{
    // One item of each remaining kind, so the bounds and overlap checks cover headings, aim,
    // client care, drug note and closing together.
    const Expanded e = expand(R"([{"heading": "Aim:"}, {"aim": "Remission by 3-6 weeks."},
        {"wideHeading": "Client Care Sheet"}, {"clientCare": true}, {"drugNote": "Melphalan"},
        {"closing": true}])");
    QVERIFY2(e.ok, qPrintable(e.error));
    int lowest = 0;
    for (const ReportObject &o : e.section.objects) {
        lowest = std::max(lowest, o.top + o.height);
        // Every object must end within kContentWidth, and the section height must reach at least
        // the lowest object's bottom.
        QVERIFY2(o.left + o.width <= kContentWidth, qPrintable(o.name));
    }
    QVERIFY(e.section.height >= lowest);
    // Stacked texts never share a line: each starts below the one before.
    QList<const ReportObject *> texts = e.objectsNamed("_");
    std::sort(texts.begin(), texts.end(), [](const ReportObject *a, const ReportObject *b) { return a->top < b->top; });
    for (int i = 0; i + 1 < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            const ReportObject *a = texts.at(i);
            const ReportObject *b = texts.at(j);
            const bool sideBySide = a->left + a->width <= b->left || b->left + b->width <= a->left;
            QVERIFY2(sideBySide || a->top + a->height <= b->top, qPrintable(a->name + " overlaps " + b->name));
        }
    // The closing text is the last "_Text" object in section order. It is 9840 wide and can grow
    // with its text.
    const ReportObject *closing = e.objectsNamed("_Text").last();
    QCOMPARE(closing->width, 9840);
    QVERIFY(closing->canGrow);
}

void TestChemoSheetsFlow::sharedTextsAreComplete()
{
    // An empty loadError means the shared texts loaded; it is checked first so later failures are
    // not load failures.
    QVERIFY2(ChemoTexts::loadError().isEmpty(), qPrintable(ChemoTexts::loadError()));
    const QStringList drugs{"Asparginase", "Busulphan",        "Carboplatin", "Chlorambucil",
                            "Cisplatin",   "Cyclophosphamide", "Doxorubicin", "Hydroxyurea",
                            "Melphalan",   "Vinblastine",      "Vincristine"};
    // After sorting, the names must equal exactly these eleven, so adding or dropping a note fails
    // here.
    QStringList names = ChemoTexts::drugNoteNames();
    names.sort();
    QCOMPARE(names, drugs);
    for (const QString &drug : drugs) {
        QList<Paragraph> paragraphs;
        QString error;
        // Each note must parse as paragraphs with the default font. The drug name is the label
        // used in parse errors.
        QVERIFY2(TemplateReader::parseParagraphs(ChemoTexts::drugNote(drug), Font{}, drug, &paragraphs, &error),
                 qPrintable(drug + ": " + error));
        // A note opens with the drug it is about, so a note filed under the wrong name shows.
        QCOMPARE(paragraphs.first().plainText(), drug + ":");
        QVERIFY(paragraphs.first().runs.first().font.bold);
        // Each note must hold both section headings as whole paragraphs of exactly this text.
        bool interactions = false;
        bool precautions = false;
        for (const Paragraph &p : paragraphs) {
            interactions = interactions || p.plainText() == "Drug interactions:";
            precautions = precautions || p.plainText() == "Additional Precautions:";
        }
        QVERIFY2(interactions && precautions, qPrintable(drug));
    }
    QList<Paragraph> intro;
    QString error;
    // The client care introduction must parse to eight paragraphs. Its second is empty, with no
    // runs, and its eighth is the lead-in line shown.
    QVERIFY(TemplateReader::parseParagraphs(ChemoTexts::clientCareIntroduction(), Font{}, "intro", &intro, &error));
    QCOMPARE(intro.size(), 8);
    QCOMPARE(intro.at(7).plainText(), QStringLiteral(" Specific to each medication please take note of the following"));
    QVERIFY(intro.at(1).runs.isEmpty());
}

void TestChemoSheetsFlow::drugNotesAreBoxedAndGrow()
{
    // Two notes placed one after the other, so both the box style and the spacing between boxes
    // can be checked.
    const Expanded e = expand(R"([{"drugNote": "Carboplatin"}, {"drugNote": "Asparginase"}])");
    QVERIFY2(e.ok, qPrintable(e.error));
    const QList<const ReportObject *> notes = e.objectsNamed("_DrugNote");
    QCOMPARE(notes.size(), 2);
    for (const ReportObject *note : notes) {
        QCOMPARE(note->left, 960);
        QCOMPARE(note->width, 9960);
        QVERIFY(note->canGrow);
        QCOMPARE(note->borders.left, BorderStyle::Single);
        QCOMPARE(note->borders.right, BorderStyle::Single);
        QCOMPARE(note->borders.top, BorderStyle::Single);
        QCOMPARE(note->borders.bottom, BorderStyle::Single);
    }
    // Strictly greater, so there is a gap between the two boxes rather than shared edges.
    QVERIFY(notes.at(1)->top > notes.at(0)->top + notes.at(0)->height);
    const QList<Paragraph> carboplatin = std::get<TextObject>(notes.at(0)->content).paragraphs;
    // Tabs line the comparison with cisplatin up in a column.
    QCOMPARE(carboplatin.at(2).plainText(), QStringLiteral("1. Nausa\t\t\t\t\t\tmuch less"));
    // Paragraph 1 of the Carboplatin note is bold italic.
    const Font sideEffects = carboplatin.at(1).runs.first().font;
    QVERIFY(sideEffects.bold && sideEffects.italic);
    const QList<Paragraph> asparginase = std::get<TextObject>(notes.at(1)->content).paragraphs;
    // Body paragraphs of a note are 10 point and not bold.
    QCOMPARE(asparginase.at(2).runs.first().font.pointSize, 10.0);
    QVERIFY(!asparginase.at(2).runs.first().font.bold);
    // "Asparginase" is bold, its colon is not.
    QCOMPARE(asparginase.first().runs.size(), 2);
    QVERIFY(asparginase.first().runs.at(0).font.bold);
    QVERIFY(!asparginase.first().runs.at(1).font.bold);
}

// QTEST_MAIN provides main(). The .moc include is needed because the Q_OBJECT class is declared in
// this .cpp file.
QTEST_MAIN(TestChemoSheetsFlow)
#include "tst_chemo_sheets_flow.moc"
