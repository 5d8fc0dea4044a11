// The fourteen chemotherapy sheets laid out against a sample chemotherapy record: the dose lines
// and their amounts, the schedule grids, the page breaks, and that nothing runs off the page.

#include "ChemoSampleRecord.h"
#include "reports/engine/Document.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/PageSetup.h"
#include "reports/engine/ReportModel.h"
#include "reports/engine/SheetExport.h"
#include "reports/engine/TemplateLoader.h"

#include <QFile>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

// Loads a built-in sheet by name. On failure it only logs the loader's error and returns a default
// Template, so the calling test fails later, on its own comparisons, rather than here.
Template loadSheet(const QString &name)
{
    Template tmpl;
    QString error;
    if (!TemplateLoader::load(name, &tmpl, &error))
        qWarning("%s", qPrintable(error));
    return tmpl;
}

// Loads the named sheet afresh and lays the record out on the given paper. The print date is fixed
// so that any dated text comes out the same on every run. Returns false, with error filled, when
// either the load or the layout fails.
bool layOut(const QString &name, const QVariantMap &record, const PageSetup &setup, Document *doc, QString *error)
{
    Template tmpl;
    if (!TemplateLoader::load(name, &tmpl, error))
        return false;
    LayoutEngine engine(setup);
    engine.setPrintDate(QDate(2024, 3, 7));
    return engine.layout(tmpl, record, doc, error);
}

// The whole text of a laid-out object (all its parts, if it was split between pages).
QString objectText(const Document &doc, const QString &objectName, bool *found = nullptr)
{
    // Paragraphs of every block with this name are gathered page after page in print order and
    // joined by newlines. An object that was not printed gives an empty string, which is why found
    // is reported separately.
    QStringList paragraphs;
    bool any = false;
    for (const Page &page : doc.pages)
        for (const TextBlock &block : page.texts)
            if (block.objectName == objectName) {
                paragraphs << block.paragraphs;
                any = true;
            }
    if (found)
        *found = any;
    return paragraphs.join('\n');
}

QString lineText(const TextLine &line)
{
    // Fragments are joined with nothing between them, so the result is the line as printed, with
    // spaces only where a fragment carries them.
    QString text;
    for (const TextFragment &f : line.fragments)
        text += f.text;
    return text;
}

QString sectionLabel(const Section &s)
{
    // A readable label for failure messages: a Details section by its name, and every other kind
    // by its enum value as a number.
    return s.kind == SectionKind::Details ? "Details " + s.name : QString::number(int(s.kind));
}

QSet<QString> objectNamesOf(const Template &tmpl, SectionKind kind)
{
    // Collects the names of objects in every section of the given kind. The tests use these sets
    // to tell header and footer blocks apart from body blocks on a laid-out page.
    QSet<QString> names;
    for (const Section &s : tmpl.sections)
        if (s.kind == kind)
            for (const ReportObject &o : s.objects)
                names.insert(o.name);
    return names;
}

int sectionHeight(const Template &tmpl, SectionKind kind)
{
    // Returns the height of the first shown section of that kind, or 0 when none is shown, so a
    // hidden header or footer takes no room off the body.
    for (const Section &s : tmpl.sections)
        if (s.kind == kind && s.shown)
            return s.height;
    return 0;
}

// The shown Details sections in print order.
QList<const Section *> shownDetails(const Template &tmpl)
{
    QList<const Section *> list;
    for (const Section &s : tmpl.sections)
        if (s.kind == SectionKind::Details && s.shown)
            list << &s;
    // Sorting by name gives the order a, b, c and so on that the rows of bodySectionsAndPageBreaks
    // spell out. The pointers point into tmpl.sections, so they hold only while that template
    // lives unchanged.
    std::sort(list.begin(), list.end(), [](const Section *a, const Section *b) { return a->name < b->name; });
    return list;
}

// One laid-out schedule grid: its weekday header, left to right, and its columns.
struct LaidGrid {
    // Index of the page the grid was found on. Grids are gathered page by page, so a grid whose
    // parts fell on two pages would be read as two grids.
    int page = 0;
    QStringList header;
    QList<TextBlock> columns;  // week column first, then the days left to right
};

QList<LaidGrid> gridsOf(const Document &doc)
{
    QList<LaidGrid> grids;
    // Group 1 is the section prefix and group 2 the part: "b_GridDay3" gives section "b" and part
    // "Day". Weeks and Column blocks both go to the columns list.
    static const QRegularExpression gridName("^(\\w+)_Grid(Day|Weeks|Column)\\d+$");
    // The result comes out in page order and, within a page, in section-name order, because QMap
    // keeps its keys sorted.
    for (int p = 0; p < doc.pages.size(); ++p) {
        QMap<QString, QList<TextBlock>> days;     // by section, header fields
        QMap<QString, QList<TextBlock>> columns;  // by section
        for (const TextBlock &block : doc.pages.at(p).texts) {
            const auto m = gridName.match(block.objectName);
            if (!m.hasMatch())
                continue;
            (m.captured(2) == "Day" ? days : columns)[m.captured(1)] << block;
        }
        // Only a section with weekday header blocks on this page makes a grid. Columns of a
        // section with no header here are dropped.
        for (auto it = days.begin(); it != days.end(); ++it) {
            // A sheet has at most one grid in a section, so the section names the grid.
            QList<TextBlock> header = it.value();
            std::sort(header.begin(), header.end(),
                      [](const TextBlock &a, const TextBlock &b) { return a.box.left() < b.box.left(); });
            LaidGrid grid;
            grid.page = p;
            for (const TextBlock &b : header)
                grid.header << b.paragraphs.join(' ');
            // value() gives an empty list when the section has header cells but no columns on this
            // page.
            grid.columns = columns.value(it.key());
            // The week column is the leftmost, so after this sort it comes first and day d sits at
            // index d + 1.
            std::sort(grid.columns.begin(), grid.columns.end(),
                      [](const TextBlock &a, const TextBlock &b) { return a.box.left() < b.box.left(); });
            grids << grid;
        }
    }
    return grids;
}

bool overlaps(const QRect &a, const QRect &b)
{
    // Boxes are treated as half-open, using left + width rather than QRect::right(), so two boxes
    // that only touch along an edge do not overlap. A box at left 0 with width 10 and one at left
    // 10 give 10 < 10, which is false.
    return a.left() < b.left() + b.width() && b.left() < a.left() + a.width() && a.top() < b.top() + b.height() &&
           b.top() < a.top() + a.height();
}

}  // namespace

// Qt Test runs each private slot as a test. A slot with a matching _data slot runs once for each
// row added there, and QFETCH reads that row's columns.
class TestChemoSheets : public QObject {
    Q_OBJECT

private slots:
    void everySheetLoadsAndValidates_data();
    void everySheetLoadsAndValidates();
    void bodySectionsAndPageBreaks_data();
    void bodySectionsAndPageBreaks();
    void doseLinesShowTheRecord_data();
    void doseLinesShowTheRecord();
    void fixedTextsOnTheirPage_data();
    void fixedTextsOnTheirPage();
    void scheduleGridsFollowTheStartDay_data();
    void scheduleGridsFollowTheStartDay();
    void scheduleCellsStandUnderTheirDay_data();
    void scheduleCellsStandUnderTheirDay();
    void maintenanceGridSeparatesTheFirstTwoWeeks();
    void optionalCycleRuleStandsBesideItsWeeks();
    void drugNotesInSheetOrder_data();
    void drugNotesInSheetOrder();
    void emphasisOfTheClientCareIntroduction();
    void carboplatinComparisonLinesUp();
    void pagesHoldEverythingInsideTheBody_data();
    void pagesHoldEverythingInsideTheBody();
    void asparaginaseWithoutStrength();
    void sheetsExportToPdf_data();
    void sheetsExportToPdf();
};

void TestChemoSheets::everySheetLoadsAndValidates_data()
{
    // One row per sheet in kChemoSheets, named after the sheet.
    QTest::addColumn<QString>("name");
    for (const QString &name : kChemoSheets)
        QTest::newRow(qPrintable(name)) << name;
}

void TestChemoSheets::everySheetLoadsAndValidates()
{
    QFETCH(QString, name);
    Template tmpl;
    QString error;
    // Loading only parses. validate checks the loaded template on its own, and both must pass
    // before its fields are compared below.
    QVERIFY2(TemplateLoader::load(name, &tmpl, &error), qPrintable(error));
    QVERIFY2(TemplateLoader::validate(tmpl, &error), qPrintable(error));
    QCOMPARE(tmpl.name, name);
    // Every chemotherapy sheet must name this same data source.
    QCOMPARE(tmpl.dataSource, QStringLiteral("ProtoNeoDataHolders"));
    QVERIFY(TemplateLoader::builtInNames().contains(name));
    // Report header and footer must be hidden and page header and footer shown, so the furniture
    // repeats on every page and nothing prints only once at the start or the end.
    for (const Section &s : tmpl.sections) {
        if (s.kind == SectionKind::ReportHeader || s.kind == SectionKind::ReportFooter)
            QVERIFY2(!s.shown, qPrintable(sectionLabel(s)));
        if (s.kind == SectionKind::PageHeader || s.kind == SectionKind::PageFooter)
            QVERIFY2(s.shown, qPrintable(sectionLabel(s)));
    }
    // Every heading of the body has its icon beside it.
    for (const Section &s : tmpl.sections) {
        if (s.kind != SectionKind::Details)
            continue;
        int headings = 0;
        int icons = 0;
        for (const ReportObject &o : s.objects) {
            // Only names containing "_Heading" count. An icon's own "_HeadingIcon" is excluded,
            // and "_SubHeading" does not contain "_Heading", so subheadings need no icon. Every
            // picture in the section counts as an icon, each bool adding 0 or 1.
            headings += o.name.contains("_Heading") && !o.name.contains("_HeadingIcon");
            icons += o.isPicture();
        }
        QCOMPARE(icons, headings);
    }
}

void TestChemoSheets::bodySectionsAndPageBreaks_data()
{
    // Shown Details sections in order; "+" marks a new page after the section.
    QTest::addColumn<QString>("name");
    // body lists the shown Details sections in sorted order, each with "+" when it forces a new
    // page after it. hidden lists the hidden ones in template order, and is empty when all are
    // shown.
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("hidden");
    // In CGL_1, sections a and b each end their page and c is hidden.
    QTest::newRow("CGL_1") << "CGL_1"
                           << "a+ b+"
                           << "c";
    QTest::newRow("CGL_2") << "CGL_2"
                           << "a+ b+"
                           << "c";
    QTest::newRow("CLL_1") << "CLL_1"
                           << "a+ b+ c d"
                           << "";
    QTest::newRow("CLL_2") << "CLL_2"
                           << "a+ c d"
                           << "b";
    QTest::newRow("Lympho_1") << "Lympho_1"
                              << "a+ b+ c d"
                              << "";
    QTest::newRow("Lympho_2") << "Lympho_2"
                              << "a+ b c+ d e"
                              << "";
    QTest::newRow("MultiMyelo_1") << "MultiMyelo_1"
                                  << "a+ b+ c d"
                                  << "";
    QTest::newRow("MultiMyelo_2") << "MultiMyelo_2"
                                  << "a+ b+ c d"
                                  << "";
    QTest::newRow("MultiMyelo_2_Cat") << "MultiMyelo_2_Cat"
                                      << "a+ b+ c d"
                                      << "";
    QTest::newRow("OSarc") << "OSarc"
                           << "a+ b+ c"
                           << "";
    QTest::newRow("ThyMam") << "ThyMam"
                            << "a b c"
                            << "";
    QTest::newRow("HeadNeckCarc") << "HeadNeckCarc"
                                  << "a b c"
                                  << "";
    QTest::newRow("SoftTissSarc") << "SoftTissSarc"
                                  << "a+ b c+ d"
                                  << "";
    QTest::newRow("MCT") << "MCT"
                         << "a+ c d"
                         << "b";
}

void TestChemoSheets::bodySectionsAndPageBreaks()
{
    QFETCH(QString, name);
    QFETCH(QString, body);
    QFETCH(QString, hidden);
    // The first half checks the template's flags alone; the second lays the sheet out on A4 to see
    // those flags obeyed.
    const Template tmpl = loadSheet(name);
    QStringList shown;
    for (const Section *s : shownDetails(tmpl))
        shown << s->name + (s->newPageAfter ? "+" : "");
    QCOMPARE(shown.join(' '), body);
    QStringList hiddenNames;
    for (const Section &s : tmpl.sections)
        if (s.kind == SectionKind::Details && !s.shown)
            hiddenNames << s.name;
    QCOMPARE(hiddenNames.join(' '), hidden);

    // Laid out, a section marked new page after ends before the next one's page begins.
    Document doc;
    QString error;
    QVERIFY2(layOut(name, sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    // Each section's first and last page index come from the names of its objects. INT_MAX and -1
    // remain when none of its blocks appears.
    QHash<QString, QPair<int, int>> pagesOf;  // section -> first and last page
    const QList<const Section *> sections = shownDetails(tmpl);
    for (const Section *s : sections) {
        QSet<QString> names;
        for (const ReportObject &o : s->objects)
            names.insert(o.name);
        int first = INT_MAX;
        int last = -1;
        for (int p = 0; p < doc.pages.size(); ++p)
            for (const TextBlock &b : doc.pages.at(p).texts)
                if (names.contains(b.objectName)) {
                    first = std::min(first, p);
                    last = std::max(last, p);
                }
        // A shown section that printed nothing fails here, so first and last are real page indices
        // in the checks below.
        QVERIFY2(last >= 0, qPrintable("nothing of Details " + s->name + " was printed"));
        pagesOf[s->name] = {first, last};
    }
    // Only pairs where the earlier section has newPageAfter are checked; neighbours without it may
    // share a page.
    for (int i = 0; i + 1 < sections.size(); ++i) {
        const QString here = sections.at(i)->name;
        const QString next = sections.at(i + 1)->name;
        if (sections.at(i)->newPageAfter)
            QVERIFY2(pagesOf[next].first > pagesOf[here].second,
                     qPrintable(QString("Details %1 shares a page with Details %2").arg(next, here)));
    }
    // The last section marked new page after leaves no empty page behind it.
    QCOMPARE(doc.pages.size(), pagesOf[sections.last()->name].second + 1);
}

void TestChemoSheets::doseLinesShowTheRecord_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("object");
    // changes are written over the sample record before layout, so a row can alter one field
    // without building a whole record.
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QString>("expected");
    const QVariantMap none;
    // A heavier dog for the rows whose amounts scale with weight or surface area.
    const QVariantMap dog20{{"Weight", 20.0}, {"SA", 0.74}};

    // 12.5 kg prints with two decimals, and the sample SA of 0.543 prints as 0.54.
    QTest::newRow("weight line") << "CLL_1"
                                 << "Weight" << none << "12.50 kg (SA = 0.54 square metres)";
    // 0.5449 rounded to three places is 0.545, which rounded again to two places is 0.55. Rounding
    // straight to two places would give 0.54.
    QTest::newRow("SA rounded to three places first")
        << "CLL_1"
        << "Weight" << QVariantMap{{"SA", 0.5449}} << "12.50 kg (SA = 0.55 square metres)";
    // Numbers print with a thousands separator: 1500 becomes 1,500.00.
    QTest::newRow("weight with thousands")
        << "CGL_1"
        << "Weight" << QVariantMap{{"Weight", 1500.0}} << "1,500.00 kg (SA = 0.54 square metres)";
    QTest::newRow("tablet preparation") << "CLL_1"
                                        << "Prep1" << none << "2.00 mg tablets Chlorambucil, PO.";
    QTest::newRow("injection form A") << "CLL_1"
                                      << "Prep3" << none << "1.00 mg/ml  Vincristine, iv.";
    QTest::newRow("injection form B") << "Lympho_1"
                                      << "Prep1" << none << "2.00 mg/ml Chlorambucil, iv.";
    QTest::newRow("induction dose rate") << "CLL_1"
                                         << "DR1i" << none << "Chlorambucil: 6.00 mg/m2";
    QTest::newRow("maintenance dose rate") << "CLL_1"
                                           << "DR2m" << none << "Prednisolone: 25.00 mg/m2";
    // Half of slot 2's maintenance rate of 25 gives 12.50.
    QTest::newRow("half maintenance rate") << "CLL_1"
                                           << "DR2mm" << none << "Prednisolone: 12.50 mg/m2";
    // Slot 3 requires 0.2715 ml, printed as 0.272 with three decimals, the half rounding up.
    QTest::newRow("third slot, ml") << "CLL_1"
                                    << "Required3i" << none << "Vincristine: 0.272 ml, iv";
    QTest::newRow("third decimal kept") << "CLL_1"
                                        << "Required1m" << none << "Chlorambucil: 0.815 tablets, PO";
    // Half of slot 2's maintenance amount: 1.25 / 2 = 0.625.
    QTest::newRow("Pmm is half of slot 2") << "CLL_1"
                                           << "Required2mm" << none << "Prednisolone: 0.625 tablets, PO";
    QTest::newRow("Pmm legend") << "CLL_1"
                                << "Legend_b_Pmm" << none << "Pmm = Prednisolone: 0.625 tablets, PO";
    QTest::newRow("legend with suffix") << "CLL_1"
                                        << "Legend_b_Vi" << none
                                        << "Vi = Vincristine: 0.272 ml, iv [at your veterinary surgeons]";
    QTest::newRow("maintenance grid legend") << "CLL_1"
                                             << "Legend_c_Cm" << none << "Cm = Chlorambucil: 0.815 tablets, PO";
    QTest::newRow("CGL maintenance rate") << "CGL_1"
                                          << "D1m=" << none << "Chlorambucil: 3.00 mg/m2";
    // CGL_1 prints this amount with two decimals, so 1.629 becomes 1.63.
    QTest::newRow("CGL induction pair") << "CGL_1"
                                        << "Required1i" << none << "Chlorambucil: 1.63 tablets, PO";
    QTest::newRow("per kg") << "CGL_2"
                            << "DR1i" << none << "Chlorambucil: 6.00 mg/kg";
    QTest::newRow("per cat") << "MultiMyelo_2_Cat"
                             << "DR2m" << none << "Prednisolone: 25.00 mg/cat";
    // Slot 5's strength of 10000 prints as 10,000.00.
    QTest::newRow("asparaginase strength") << "Lympho_2"
                                           << "Prep5" << none << "10,000.00 iu/ml Asparginase, im.";
    QTest::newRow("asparaginase rate") << "Lympho_2"
                                       << "Dr5i" << none << "Asparginase: 400.00 iu/kg";
    QTest::newRow("asparaginase amount") << "Lympho_2"
                                         << "Required5i" << none << "Asparginase: 0.50 ml, im (max dose = 1.00 ml}";
    // Three quarters of slot 4's induction amount: 0.75 × 1.25 = 0.9375, printed as 0.938. The
    // next row's quarter, 0.3125, prints as 0.313.
    QTest::newRow("three quarters of slot 4") << "Lympho_2"
                                              << "Legend_c_P2" << none << "P2 = Cyclophosphamide: 0.938 tablets, PO";
    QTest::newRow("a quarter of slot 4") << "Lympho_2"
                                         << "Legend_c_P4" << none << "P4 = Cyclophosphamide: 0.313 tablets, PO";
    QTest::newRow("legend of slot 5") << "Lympho_2"
                                      << "Legend_c_A" << none
                                      << "A = Asparginase: 0.50 ml, im (max dose = 1.00 ml} "
                                         "[at your veterinary surgeon]";
    // The 12.5 kg sample dog gets 1.3 ml here and the 20 kg dog gets 2.0 ml in the next rows. Both
    // match 0.1 ml per kg rounded to one decimal, 1.25 becoming 1.3.
    QTest::newRow("Lympho_2 premedication")
        << "Lympho_2"
        << "DexInj" << none
        << "4. 1/2 hour before the injection, premedicate with 1.3 ml of 5 mg/ml dexamethasone, iv.";
    QTest::newRow("ThyMam premedication")
        << "ThyMam"
        << "DexInj" << dog20
        << "4. 1/2 hour before the injection, premedicate with 2.0 ml of 5 mg/ml dexamethasone, iv.";
    QTest::newRow("SoftTissSarc premedication")
        << "SoftTissSarc"
        << "DexInj" << dog20
        << "4. 1/2 hour before the injection, premedicate with 2.0 ml of 5 mg/ml dexamethasone, iv.";
    QTest::newRow("OSarc strength") << "OSarc"
                                    << "Prep1" << none << "2.00 mg/ml injection. Chlorambucil.";
    QTest::newRow("OSarc maintenance") << "OSarc"
                                       << "Required1m" << none << "Chlorambucil: 0.815 ml, iv.";
    QTest::newRow("OSarc flush") << "OSarc"
                                 << "Preflush" << dog20
                                 << "4.  Flush through N-saline at a rate of 500.0 ml/hr for 3 hrs";
    QTest::newRow("OSarc metoclopramide") << "OSarc"
                                          << "MetoInj" << dog20 << "Inject : 2.0 ml of 5 mg/ml metoclopramide, sc.";
    QTest::newRow("OSarc dexamethasone") << "OSarc"
                                         << "DexInj" << dog20 << "Inject : 4.0 ml of 5 mg/ml dexamethasone, iv.";
    QTest::newRow("OSarc saline") << "OSarc"
                                  << "ReconCisp" << dog20
                                  << "5.  Add the specified amount of cisplatin as detailed above to "
                                     "500.0 ml of N-saline.";
    // With dog20's SA of 0.74, the mannitol comes to 74.00 ml, and the final infusion below adds
    // 148.00 ml, twice that amount.
    QTest::newRow("OSarc mannitol") << "OSarc"
                                    << "Mannitol" << dog20 << "6.  Add to this 74.00 ml of 10% mannitol.";
    QTest::newRow("OSarc final infusion")
        << "OSarc"
        << "FinalInfusion" << dog20
        << "9.  Finally infuse N-saline  for another 2 hrs at a rate of 500.0 ml/hr.  Add to this "
           "1,000.0 ml of N-saline 148.00 ml of 10% mannitol, and infuse the lot.";
    QTest::newRow("OSarc legend 12 pt") << "OSarc"
                                        << "Legend_b_Ci" << none << "Ci = Chlorambucil: 1.63 ml, iv";
    QTest::newRow("MCT injection") << "MCT"
                                   << "Prep1" << none << "2.00 mg/ml injection Chlorambucil";
    QTest::newRow("MCT tablets") << "MCT"
                                 << "Prep2" << none << "5.00 mg tablets Prednisolone";
    QTest::newRow("MCT vinblastine legend")
        << "MCT"
        << "Legend_c_V" << none << "V = Chlorambucil: 1.63 ml, iv, [at your veterinary surgery]";
    QTest::newRow("ThyMam legend") << "ThyMam"
                                   << "Legend_b_D" << none
                                   << "D = Chlorambucil: 1.63 ml, iv, at your veterinary surgeons";
    // An empty Fax No still prints its label, leaving "Fax No: ," in the line. TelFax is a footer
    // object, so it is checked on each page.
    QTest::newRow("empty practice field") << "CGL_2"
                                          << "TelFax" << QVariantMap{{"Fax No", QString()}}
                                          << "Tel. No: 01234 567890, Fax No: , e-mail: desk@riverside.example";
    QTest::newRow("HeadNeckCarc amount") << "HeadNeckCarc"
                                         << "Required1i" << none << "Chlorambucil: 1.63 ml, iv";
}

void TestChemoSheets::doseLinesShowTheRecord()
{
    QFETCH(QString, name);
    QFETCH(QString, object);
    QFETCH(QVariantMap, changes);
    QFETCH(QString, expected);
    QVariantMap record = sampleRecord();
    // Each change replaces or adds one field in the copy of the sample record.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        record[it.key()] = it.value();
    Document doc;
    QString error;
    QVERIFY2(layOut(name, record, PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    bool found = false;
    const QString text = objectText(doc, object, &found);
    QVERIFY2(found, qPrintable(object + " is not printed"));
    // The template is loaded again only to learn whether the object belongs to the page footer.
    const Template tmpl = loadSheet(name);
    // Over the whole document, a footer object's text would be its copies joined by newlines. So
    // each page is wrapped in a one-page Document and compared on its own.
    if (objectNamesOf(tmpl, SectionKind::PageFooter).contains(object)) {
        // The footer repeats on every page.
        for (const Page &page : doc.pages)
            QCOMPARE(objectText(Document{"", doc.pageSetup, {page}, {}, {}}, object), expected);
        return;
    }
    // A body object split between pages is compared as its parts joined by newlines.
    QCOMPARE(text, expected);
}

void TestChemoSheets::fixedTextsOnTheirPage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");
    // page is counted from 1, as printed.
    QTest::addColumn<int>("page");
    QTest::newRow("CGL_1 schedule") << "CGL_1"
                                    << "Dose daily as above. Perform weekly haematology. When a normal "
                                       "picture emerges reduce to the daily maintenance dose shown."
                                    << 1;
    QTest::newRow("no maintenance rates") << "SoftTissSarc"
                                          << "Induction cycle only." << 1;
    QTest::newRow("SoftTissSarc after the doses") << "SoftTissSarc"
                                                  << "1. Potentiated antibiotic therapy is advised during treatment\n"
                                                     "2. Weekly full blood count advised."
                                                  << 1;
    QTest::newRow("amputation day") << "OSarc"
                                    << "A = Day of amputation" << 2;
    QTest::newRow("OSarc step 8") << "OSarc"
                                  << "8.\tInfuse this over 2 hrs" << 1;
    QTest::newRow("doxorubicin on its own page")
        << "Lympho_2"
        << "Due to its toxicity and irritant properties it is recommended you:\n1. Prepare solution "
           "in a biological safety hood\n2. Wear double gloves\n3. Place an iv catheter"
        << 2;
    QTest::newRow("CLL_1 maintenance note")
        << "CLL_1"
        << "Please photocopy this page before you mark it. Long term maintenance consists of "
           "repeating weeks 3-12 of this maintenance schedule."
        << 3;
    QTest::newRow("HeadNeckCarc note")
        << "HeadNeckCarc"
        << "1. Treatments are performed as in-patients at your veterinary surgery.\n2. The week 13 "
           "and 16 injections are optional and are at the veterinarian's discretion."
        << 1;
}

void TestChemoSheets::fixedTextsOnTheirPage()
{
    QFETCH(QString, name);
    QFETCH(QString, text);
    QFETCH(int, page);
    Document doc;
    QString error;
    QVERIFY2(layOut(name, sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    // Collects the page number of every block whose whole text, paragraphs joined by newlines,
    // equals the expected text. The comparison needs exactly one such block, so a second copy
    // fails, whether it is on another page or the same one.
    QStringList pages;
    for (int p = 0; p < doc.pages.size(); ++p)
        for (const TextBlock &b : doc.pages.at(p).texts)
            if (b.paragraphs.join('\n') == text)
                pages << QString::number(p + 1);
    QCOMPARE(pages, QStringList{QString::number(page)});
}

void TestChemoSheets::scheduleGridsFollowTheStartDay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("grids");
    QTest::addColumn<QList<int>>("weeks");  // weeks of each grid, in print order
    // CLL_1 has an induction grid of 6 weeks, followed by a maintenance grid of 12.
    QTest::newRow("CLL_1") << "CLL_1" << 2 << QList<int>{6, 12};
    QTest::newRow("CLL_2") << "CLL_2" << 1 << QList<int>{12};
    QTest::newRow("Lympho_1") << "Lympho_1" << 2 << QList<int>{4, 12};
    QTest::newRow("Lympho_2") << "Lympho_2" << 2 << QList<int>{12, 13};
    QTest::newRow("MultiMyelo_1") << "MultiMyelo_1" << 2 << QList<int>{6, 12};
    QTest::newRow("MultiMyelo_2") << "MultiMyelo_2" << 2 << QList<int>{9, 12};
    QTest::newRow("MultiMyelo_2_Cat") << "MultiMyelo_2_Cat" << 2 << QList<int>{2, 12};
    QTest::newRow("OSarc") << "OSarc" << 1 << QList<int>{6};
    QTest::newRow("ThyMam") << "ThyMam" << 1 << QList<int>{4};
    QTest::newRow("HeadNeckCarc") << "HeadNeckCarc" << 1 << QList<int>{6};
    QTest::newRow("SoftTissSarc") << "SoftTissSarc" << 1 << QList<int>{12};
    QTest::newRow("MCT") << "MCT" << 1 << QList<int>{12};
    // The CGL sheets have no grid, so no blocks match the grid names.
    QTest::newRow("CGL_1 has none") << "CGL_1" << 0 << QList<int>{};
    QTest::newRow("CGL_2 has none") << "CGL_2" << 0 << QList<int>{};
}

void TestChemoSheets::scheduleGridsFollowTheStartDay()
{
    QFETCH(QString, name);
    QFETCH(int, grids);
    QFETCH(QList<int>, weeks);
    Document doc;
    QString error;
    QVERIFY2(layOut(name, sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    // gridsOf orders grids by page, then by section, which is the print order the weeks list
    // assumes.
    const QList<LaidGrid> laid = gridsOf(doc);
    QCOMPARE(laid.size(), grids);
    for (int g = 0; g < laid.size(); ++g) {
        const LaidGrid &grid = laid.at(g);
        // Thursday first and Wednesday last, as the record's start day says.
        QCOMPARE(grid.header, kWeekFromThursday);
        // One week column and seven day columns.
        QCOMPARE(grid.columns.size(), 8);
        const TextBlock &weekColumn = grid.columns.first();
        // Two lines a week: the week's line and the line below it.
        QCOMPARE(weekColumn.paragraphs.size(), 2 * weeks.at(g));
        for (const TextBlock &column : grid.columns) {
            // The rows of every column line up with the week column.
            QCOMPARE(column.box.top(), weekColumn.box.top());
            QCOMPARE(column.box.height(), weekColumn.box.height());
            QCOMPARE(column.lines.size(), weekColumn.lines.size());
            for (int l = 0; l < column.lines.size(); ++l)
                QCOMPARE(column.lines.at(l).top, weekColumn.lines.at(l).top);
            // QRect::bottom() is top + height - 1, hence the + 1 when comparing where a line ends
            // with the box.
            QVERIFY2(column.lines.last().top + column.lines.last().height <= column.box.bottom() + 1,
                     "the last week of the grid is cut off");
        }
        // Each day's column stands under its weekday.
        const QList<TextBlock> texts = doc.pages.at(grid.page).texts;
        // Each day's header cell is found by its weekday text on the grid's page and must share
        // its left edge with column d + 1. A weekday with no such cell is passed over.
        for (int d = 0; d < 7; ++d) {
            for (const TextBlock &b : texts)
                if (b.paragraphs.join(' ') == kWeekFromThursday.at(d) && b.objectName.contains("_GridDay"))
                    QCOMPARE(b.box.left(), grid.columns.at(d + 1).box.left());
        }
    }
}

void TestChemoSheets::scheduleCellsStandUnderTheirDay_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("week");
    QTest::addColumn<int>("day");  // 0 = the start day
    QTest::addColumn<QString>("codes");
    QTest::newRow("CLL_1 first dose") << "CLL_1" << 0 << "1" << 0 << "Ci Pi Vi";
    QTest::newRow("CLL_1 week 4 Friday") << "CLL_1" << 0 << "4" << 1 << "Ci Pmm";
    QTest::newRow("CLL_1 empty maintenance day") << "CLL_1" << 1 << "3" << 3 << "";
    QTest::newRow("Lympho_2 asparaginase") << "Lympho_2" << 0 << "1" << 0 << "V A";
    // Week labels are looked up as text, so a grid's rows need not start at week 1: this 13-week
    // grid holds week 25.
    QTest::newRow("Lympho_2 week 25") << "Lympho_2" << 1 << "25" << 0 << "D";
    QTest::newRow("MultiMyelo_2 week 9") << "MultiMyelo_2" << 0 << "9" << 5 << "Mm";
    QTest::newRow("OSarc amputation") << "OSarc" << 0 << "1" << 2 << "A";
    QTest::newRow("OSarc week 6 last day") << "OSarc" << 0 << "6" << 6 << "Cm";
    QTest::newRow("HeadNeckCarc every third week") << "HeadNeckCarc" << 0 << "16" << 0 << "C";
    // Codes may run together without a space, as VPm shows; the cell is compared whole.
    QTest::newRow("MCT vinblastine day") << "MCT" << 0 << "12" << 0 << "VPm";
    QTest::newRow("ThyMam week 4") << "ThyMam" << 0 << "4" << 3 << "C";
}

void TestChemoSheets::scheduleCellsStandUnderTheirDay()
{
    QFETCH(QString, name);
    QFETCH(int, grid);
    QFETCH(QString, week);
    QFETCH(int, day);
    QFETCH(QString, codes);
    Document doc;
    QString error;
    QVERIFY2(layOut(name, sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    const QList<LaidGrid> grids = gridsOf(doc);
    QVERIFY(grid < grids.size());
    const LaidGrid &laid = grids.at(grid);
    // The row is the index of the week's label in the week column's paragraphs. Because all
    // columns line up row for row, the same index in a day column holds that week's codes.
    const int row = int(laid.columns.first().paragraphs.indexOf(week));
    QVERIFY2(row >= 0, qPrintable("no week " + week));
    // day + 1 skips the week column. Day 0 is the first weekday in the header, which is the
    // record's start day.
    QCOMPARE(laid.columns.at(day + 1).paragraphs.value(row), codes);
}

void TestChemoSheets::maintenanceGridSeparatesTheFirstTwoWeeks()
{
    Document doc;
    QString error;
    QVERIFY2(layOut("CLL_1", sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    const QList<LaidGrid> grids = gridsOf(doc);
    QCOMPARE(grids.size(), 2);
    // Weeks 3-12 are repeated for ever; a dashed line sets them off from weeks 1 and 2.
    for (const TextBlock &column : grids.at(1).columns) {
        // With two paragraphs a week, index 1 is the line below week 1 and must be blank. Index 3,
        // the line below week 2, holds the dashes in every column, the week column included.
        QCOMPARE(column.paragraphs.value(1), QString());
        QCOMPARE(column.paragraphs.value(3), QStringLiteral("------"));
        QCOMPARE(column.paragraphs.count(QStringLiteral("------")), 1);
    }
    // The induction grid has no such divider.
    for (const TextBlock &column : grids.at(0).columns)
        QCOMPARE(column.paragraphs.count(QStringLiteral("------")), 0);
}

void TestChemoSheets::optionalCycleRuleStandsBesideItsWeeks()
{
    Document doc;
    QString error;
    QVERIFY2(layOut("SoftTissSarc", sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error),
             qPrintable(error));
    const QList<LaidGrid> grids = gridsOf(doc);
    QCOMPARE(grids.size(), 1);
    const TextBlock &weeks = grids.first().columns.first();
    const Page &page = doc.pages.at(grids.first().page);
    // The optional cycle's rule is told apart from the page's other rules by its thickness of 50,
    // and exactly one rule must have it.
    QList<Rule> thick;
    for (const Rule &r : page.rules)
        if (r.thickness == 50)
            thick << r;
    QCOMPARE(thick.size(), 1);
    const Rule &rule = thick.first();
    // The same x at both ends makes the rule vertical, running inside the week column.
    QCOMPARE(rule.from.x(), rule.to.x());
    QVERIFY(rule.from.x() > weeks.box.left() && rule.from.x() < weeks.box.right());
    // Paragraph and line indices are used as one here, which holds while each paragraph of the
    // week column takes one line.
    const int week10 = int(weeks.paragraphs.indexOf("10"));
    // The check is > 0, not >= 0, because week 10 cannot be the first row.
    QVERIFY(week10 > 0);
    QCOMPARE(rule.from.y(), weeks.lines.at(week10).top);
    const TextLine &lastLine = weeks.lines.last();  // the line below week 12
    QCOMPARE(rule.to.y(), lastLine.top + lastLine.height);
    QCOMPARE(rule.colour, 0xFF0000u);  // the optional cycle is set off in red
}

void TestChemoSheets::drugNotesInSheetOrder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("notes");
    // Each entry is the first paragraph of a note, the drug's name with a colon, in the order the
    // notes appear.
    QTest::newRow("CGL_1") << "CGL_1" << QStringList{"Busulphan:"};
    QTest::newRow("CGL_2") << "CGL_2" << QStringList{"Hydroxyurea:"};
    QTest::newRow("CLL_1") << "CLL_1" << QStringList{"Chlorambucil:", "Vincristine:"};
    QTest::newRow("CLL_2") << "CLL_2" << QStringList{"Cyclophosphamide:"};
    QTest::newRow("Lympho_1") << "Lympho_1" << QStringList{"Vincristine:", "Cyclophosphamide:"};
    QTest::newRow("Lympho_2") << "Lympho_2"
                              << QStringList{"Doxorubicin:", "Vincristine:", "Cyclophosphamide:", "Asparginase:"};
    QTest::newRow("MultiMyelo_1") << "MultiMyelo_1" << QStringList{"Melphalan:", "Cyclophosphamide:"};
    QTest::newRow("MultiMyelo_2") << "MultiMyelo_2" << QStringList{"Melphalan:", "Cyclophosphamide:"};
    QTest::newRow("MultiMyelo_2_Cat") << "MultiMyelo_2_Cat" << QStringList{"Melphalan:"};
    QTest::newRow("OSarc") << "OSarc" << QStringList{"Cisplatin:"};
    QTest::newRow("ThyMam") << "ThyMam" << QStringList{"Doxorubicin:", "Cyclophosphamide:"};
    QTest::newRow("HeadNeckCarc") << "HeadNeckCarc" << QStringList{"Carboplatin:"};
    QTest::newRow("SoftTissSarc") << "SoftTissSarc" << QStringList{"Doxorubicin:", "Vincristine:", "Cyclophosphamide:"};
    QTest::newRow("MCT") << "MCT" << QStringList{"Vinblastine:"};
}

void TestChemoSheets::drugNotesInSheetOrder()
{
    QFETCH(QString, name);
    QFETCH(QStringList, notes);
    Document doc;
    QString error;
    QVERIFY2(layOut(name, sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    QStringList printed;
    QSet<QString> seen;
    QString lastBodyText;
    for (const Page &page : doc.pages) {
        // Blocks are put in top-to-bottom order on each page, and pages are taken in order, so
        // printed lists the notes as a reader meets them.
        QList<TextBlock> texts = page.texts;
        std::stable_sort(texts.begin(), texts.end(),
                         [](const TextBlock &a, const TextBlock &b) { return a.box.top() < b.box.top(); });
        for (const TextBlock &b : texts) {
            // Only a note's first part is taken. A part continued on a later page has the same
            // object name and is skipped, so its borders are not checked here.
            if (b.objectName.contains("_DrugNote") && !seen.contains(b.objectName)) {
                seen.insert(b.objectName);
                printed << b.paragraphs.value(0);
                // Each note is boxed on all four sides.
                QCOMPARE(b.borders.left, BorderStyle::Single);
                QCOMPARE(b.borders.right, BorderStyle::Single);
                QCOMPARE(b.borders.top, BorderStyle::Single);
                QCOMPARE(b.borders.bottom, BorderStyle::Single);
            }
        }
    }
    QCOMPARE(printed, notes);
    // The text of every block in the document, for the two phrase checks below.
    const QString text = [&] {
        QStringList all;
        for (const Page &page : doc.pages)
            for (const TextBlock &b : page.texts)
                all << b.paragraphs;
        return all.join('\n');
    }();
    QVERIFY(text.contains("Specific to each medication please take note of the following"));
    // Lympho_2 is the one sheet that ends with its drug notes.
    QCOMPARE(text.contains("Your vet may wish to perform a number of blood samples to monitor for "
                           "blood changes during a treatment course."),
             name != "Lympho_2");
}

void TestChemoSheets::emphasisOfTheClientCareIntroduction()
{
    Document doc;
    QString error;
    QVERIFY2(layOut("CGL_2", sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    // Each fragment's trimmed text maps to its font. When the same text appears more than once,
    // the last fragment's font wins.
    QHash<QString, Font> fontOf;
    for (const Page &page : doc.pages)
        for (const TextBlock &b : page.texts)
            for (const TextLine &line : b.lines)
                for (const TextFragment &f : line.fragments)
                    fontOf.insert(f.text.trimmed(), f.font);
    // Returns the font of some fragment containing the words; QHash order is unspecified, so the
    // words must pick out one font. A font named "missing" at size 1 comes back when no fragment
    // matches.
    auto fontContaining = [&](const QString &words) {
        for (auto it = fontOf.begin(); it != fontOf.end(); ++it)
            if (it.key().contains(words))
                return it.value();
        return Font{"missing", 1};
    };
    const Font sideEffects = fontContaining("side effects");
    QVERIFY(sideEffects.bold && sideEffects.italic);
    QVERIFY(fontContaining("If you are female").bold);
    const Font specific = fontContaining("Specific to each medication");
    QVERIFY(specific.bold && specific.underline);
    QVERIFY(!fontContaining("All cytotoxic drugs").bold);
    const Font heading = fontContaining("Client Care Sheet");
    QCOMPARE(heading.pointSize, 14.0);
    QVERIFY(heading.bold && heading.underline);
}

void TestChemoSheets::carboplatinComparisonLinesUp()
{
    // The note compares carboplatin with cisplatin in a column headed "(cf  with cisplatin)".
    Document doc;
    QString error;
    QVERIFY2(layOut("HeadNeckCarc", sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error),
             qPrintable(error));
    // Keyed by the whole line, simplified, so each line of the comparison counts once. Seven
    // lines, the heading among them, must be found.
    QMap<QString, int> columnOf;
    for (const Page &page : doc.pages)
        for (const TextBlock &b : page.texts) {
            if (!b.objectName.contains("_DrugNote"))
                continue;
            for (const TextLine &line : b.lines)
                for (const TextFragment &f : line.fragments)
                    if (f.text == "much less" || f.text == "lot more" || f.text.startsWith("(cf"))
                        columnOf.insert(lineText(line).simplified(), f.x);
        }
    QCOMPARE(columnOf.size(), 7);
    QStringList all;
    for (auto it = columnOf.begin(); it != columnOf.end(); ++it)
        all << QStringLiteral("%1 at %2").arg(it.key()).arg(it.value());
    // QMap::first() is the value of the smallest key, and every line must share that x.
    const int column = columnOf.first();
    for (auto it = columnOf.begin(); it != columnOf.end(); ++it)
        QVERIFY2(it.value() == column, qPrintable(all.join(", ")));
}

void TestChemoSheets::pagesHoldEverythingInsideTheBody_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("paper");
    // Each sheet is laid out on A4 and on Letter.
    for (const QString &name : kChemoSheets) {
        QTest::newRow(qPrintable(name + " A4")) << name << int(PaperSize::A4);
        QTest::newRow(qPrintable(name + " Letter")) << name << int(PaperSize::Letter);
    }
}

void TestChemoSheets::pagesHoldEverythingInsideTheBody()
{
    QFETCH(QString, name);
    QFETCH(int, paper);
    const PageSetup setup = PageSetup::forPaper(PaperSize(paper));
    const Template tmpl = loadSheet(name);
    Document doc;
    QString error;
    QVERIFY2(layOut(name, sampleRecord(), setup, &doc, &error), qPrintable(error));
    QVERIFY2(doc.warnings.isEmpty(), qPrintable(doc.warnings.join('\n')));
    // Every sheet must run to at least two pages.
    QVERIFY(doc.pages.size() >= 2);

    const QSet<QString> header = objectNamesOf(tmpl, SectionKind::PageHeader);
    const QSet<QString> footer = objectNamesOf(tmpl, SectionKind::PageFooter);
    // The body runs from the bottom of the page header to the top of the page footer, taking their
    // template heights off the content area's edges.
    const int bodyTop = setup.contentTop() + sectionHeight(tmpl, SectionKind::PageHeader);
    const int bodyBottom = setup.contentBottom() - sectionHeight(tmpl, SectionKind::PageFooter);
    const int left = setup.leftMargin();

    for (int p = 0; p < doc.pages.size(); ++p) {
        const Page &page = doc.pages.at(p);
        const QString where = QString("page %1: ").arg(p + 1);
        QCOMPARE(page.number, p + 1);
        // PageNum belongs to the page furniture. Each page is wrapped alone so its own number is
        // read, starting at "Page: 1".
        QCOMPARE(objectText(Document{"", setup, {page}, {}, {}}, "PageNum"), QString("Page: %1").arg(p + 1));

        QList<QPair<QString, QRect>> body;
        for (const TextBlock &b : page.texts) {
            if (header.contains(b.objectName) || footer.contains(b.objectName))
                continue;
            body << qMakePair(b.objectName, b.box);
            // Every line of a text stands inside its box.
            for (const TextLine &line : b.lines)
                QVERIFY2(line.top >= b.box.top() && line.top + line.height <= b.box.bottom() + 1,
                         qPrintable(where + b.objectName + " has a line outside its box"));
        }
        // Heading icons are pictures named "heading". They join the body boxes, so they too must
        // stay inside the body and overlap no text.
        for (const PlacedPicture &picture : page.pictures)
            if (picture.image == "heading")
                body << qMakePair(QStringLiteral("icon"), picture.box);
        QVERIFY2(!body.isEmpty(), qPrintable(where + "an empty page"));
        for (const auto &[objectName, box] : body) {
            // The bottom bound is exclusive: top + height may reach bodyBottom but not pass it.
            QVERIFY2(box.top() >= bodyTop && box.top() + box.height() <= bodyBottom,
                     qPrintable(QString("%1%2 (%3 to %4) is outside the body (%5 to %6)")
                                    .arg(where, objectName)
                                    .arg(box.top())
                                    .arg(box.top() + box.height())
                                    .arg(bodyTop)
                                    .arg(bodyBottom)));
            // A box must start at or right of the left margin and end within kContentWidth of it.
            QVERIFY2(box.left() >= left && box.left() + box.width() <= left + kContentWidth,
                     qPrintable(where + objectName + " is outside the content width"));
        }
        // A rule must lie wholly in the header band, the footer band or the body; one reaching
        // from the header into the body fails.
        for (const Rule &rule : page.rules) {
            const int top = std::min(rule.from.y(), rule.to.y());
            const int bottom = std::max(rule.from.y(), rule.to.y());
            const bool inHeader = bottom <= bodyTop;
            const bool inFooter = top >= bodyBottom;
            QVERIFY2(inHeader || inFooter || (top >= bodyTop && bottom <= bodyBottom),
                     qPrintable(where + "a rule crosses the edge of the body"));
        }
        // Nothing of the body is printed over anything else; the columns of a grid only share
        // their borders.
        for (int i = 0; i < body.size(); ++i)
            for (int j = i + 1; j < body.size(); ++j) {
                // Any two blocks with "_Grid" in their names are skipped, header cells as well as
                // columns, since neighbouring cells share their borders.
                const bool gridPair = body.at(i).first.contains("_Grid") && body.at(j).first.contains("_Grid");
                if (gridPair)
                    continue;
                QVERIFY2(!overlaps(body.at(i).second, body.at(j).second),
                         qPrintable(where + body.at(i).first + " overlaps " + body.at(j).first));
            }
    }
}

void TestChemoSheets::asparaginaseWithoutStrength()
{
    // A strength typed as "-" is stored as 0; the maximum dose of asparaginase cannot be worked
    // out from it. The sheet still prints, with the maximum left blank rather than a made-up one.
    QVariantMap record = sampleRecord();
    record["Prep5"] = 0.0;
    Document doc;
    QString error;
    QVERIFY2(layOut("Lympho_2", record, PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    const QString amount = objectText(doc, "Required5i");
    // The two spaces after "=" are where the maximum would be printed.
    QVERIFY2(amount.contains("(max dose =  ml}"), qPrintable(amount));
    // Dividing by a strength of 0 would give inf or nan if printed, and neither may appear.
    QVERIFY2(!amount.contains("inf") && !amount.contains("nan"), qPrintable(amount));
}

void TestChemoSheets::sheetsExportToPdf_data()
{
    QTest::addColumn<QString>("name");
    for (const QString &name : kChemoSheets)
        QTest::newRow(qPrintable(name)) << name;
}

void TestChemoSheets::sheetsExportToPdf()
{
    QFETCH(QString, name);
    // The temporary directory and the PDF in it are removed when dir goes out of scope.
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    Document doc;
    QString error;
    QVERIFY2(layOut(name, sampleRecord(), PageSetup::forPaper(PaperSize::A4), &doc, &error), qPrintable(error));
    const QString file = dir.filePath(name + ".pdf");
    QVERIFY2(exportDocument(doc, file, &error), qPrintable(error));
    QFile pdf(file);
    QVERIFY(pdf.open(QIODevice::ReadOnly));
    const QByteArray bytes = pdf.readAll();
    // A PDF file begins with the %PDF marker.
    QVERIFY(bytes.startsWith("%PDF"));
    // Counts page objects: "/Type /Page" followed by any character but s, so the /Pages tree nodes
    // are not counted.
    static const QRegularExpression pageObject("/Type\\s*/Page[^s]");
    // The bytes are read as Latin-1 so the regular expression can run over binary content, one
    // byte per character.
    QCOMPARE(int(QString::fromLatin1(bytes).count(pageObject)), int(doc.pages.size()));
    // Setting VORLAN_KEEP_SHEETS to a directory keeps a copy of each PDF there. QFile::copy does
    // not overwrite a file of the same name.
    if (!qEnvironmentVariableIsEmpty("VORLAN_KEEP_SHEETS"))
        QFile::copy(file, qEnvironmentVariable("VORLAN_KEEP_SHEETS") + "/" + name + ".pdf");
}

// Builds main, which runs every private slot of TestChemoSheets. The moc output included below
// supplies the Q_OBJECT code for this class, which is defined in a .cpp file.
QTEST_MAIN(TestChemoSheets)
#include "tst_chemo_sheets.moc"
