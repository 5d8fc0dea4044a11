/*
 * Tests for the report layout engine. Each test builds a Template, mostly from an inline JSON
 * string through loadInline and in one test section by section in code, then lays it out with
 * layOut against a record of field values. It then checks the resulting Document: page count, text
 * block boxes, lines and fragments, rules, pictures, warnings and cut objects. Positions are in
 * twips and are compared with exact offsets from the A4 setup's content top and bottom, so a
 * change in margins, furniture heights or font measurement shows up as failed numbers. A few tests
 * call TextMeasurer, PageSetup, LayoutEngine::printDateText or TextExport directly.
 */
#include "ReportTestSupport.h"

#include "reports/engine/TextExport.h"
#include "reports/engine/TextMeasurer.h"

#include <QFontInfo>
#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

// Builds `words` distinct space-separated words, word0 word1 and so on, as UTF-8 so it can be
// spliced into a JSON byte template with replace. The words need no escaping inside a JSON string,
// and because each word differs, a lost or doubled word changes the text.
QByteArray longText(int words)
{
    QStringList list;
    for (int i = 0; i < words; ++i)
        list << QStringLiteral("word%1").arg(i);
    return list.join(u' ').toUtf8();
}

// Builds `count` quoted JSON strings joined by commas, ready to sit inside a JSON array. The
// numbers are zero-padded to three digits, so a count of 2 gives "Paragraph 001 of the long client
// notes","Paragraph 002 of the long client notes".
QByteArray numberedParagraphs(int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("\"Paragraph %1 of the long client notes\"").arg(i, 3, 10, QLatin1Char('0'));
    return list.join(u',').toUtf8();
}

// Returns one past the line's last twip. QRect::bottom() would be top + height - 1, so callers
// compare this value with <= against the top of whatever lies below.
int bottomOf(const TextLine &line)
{
    return line.top + line.height;
}

}  // namespace

class TestLayout : public QObject {
    Q_OBJECT

private slots:
    // The bodies follow the class: the meta-object compiler does not read the raw string
    // literals that hold the inline templates, so they stay out of the class it parses.
    void fontsAreMeasuredInTwips();
    void paperFromLocale_data();
    void paperFromLocale();
    void contentAreaIsCentred_data();
    void contentAreaIsCentred();
    void objectsArePlacedRelativeToTheirSection();
    void reportHeaderOnlyOnTheFirstPageAbovePageHeader();
    void canGrowPushesLaterObjectsDown();
    void fixedBoxShowsWhatFitsAndWarns();
    void hiddenSectionsTakeNoSpace();
    void detailsPrintInLetterOrderThenReportFooter();
    void newPageAfter();
    void sectionThatDoesNotFitMovesToTheNextPage();
    void tallSectionIsSplitWithoutLossOrOverlap();
    void nothingOverlapsTheFooter();
    void sparseTallSectionIsSplit();
    void itemTallerThanAPageIsReported();
    void pageNumbersInHeaderAndFooter();
    void alignment_data();
    void alignment();
    void tabsAdvanceToTabStops();
    void longWordIsCutNotLost();
    void keptTextsAndHeadingsAtPageBreaks_data();
    void keptTextsAndHeadingsAtPageBreaks();
    void shrinkToFitKeepsAParagraphOnOneLine_data();
    void shrinkToFitKeepsAParagraphOnOneLine();
    void runsKeepTheirFonts();
    void wordInSeveralFontsIsNotBrokenBetweenThem();
    void layoutIsTheSameEveryTime();
    void fieldValues();
    void printDateHasAFourDigitYear_data();
    void printDateHasAFourDigitYear();
    void layoutFailsRatherThanPrintAWrongValue_data();
    void layoutFailsRatherThanPrintAWrongValue();
    void pageTooSmallForFurnitureFails();
};

void TestLayout::fontsAreMeasuredInTwips()
{
    const QFont font = TextMeasurer::qfont(Font());
    // A pixel size of 240 is 12 pt at 20 twips to the point. Measuring fonts in pixels that are
    // really twips keeps every width and height in the same unit as the layout.
    QCOMPARE(font.pixelSize(), 240);
    // QFontInfo reports the family that was actually matched, so these checks expect the requested
    // families to resolve to the Liberation fonts. That keeps measured widths the same wherever
    // the tests run.
    QCOMPARE(QFontInfo(font).family(), QStringLiteral("Liberation Serif"));
    QCOMPARE(QFontInfo(TextMeasurer::qfont(Font{QStringLiteral("Arial"), 10})).family(),
             QStringLiteral("Liberation Sans"));
    // Width scales with the size: layout does not depend on any device's pixel grid.
    const double w12 = TextMeasurer::width(Font(), QStringLiteral("Vincristine 0.50 mg/m2"));
    const double w24 =
        TextMeasurer::width(Font{QStringLiteral("Times New Roman"), 24}, QStringLiteral("Vincristine 0.50 mg/m2"));
    // Doubling the point size must double the width to within 2 twips. If w12 were 2000, w24 would
    // have to lie between 3998 and 4002.
    QVERIFY(qAbs(w24 - 2 * w12) < 2);
    // The line spacing must exceed the point size in twips, which leaves a gap between stacked
    // lines.
    QVERIFY(TextMeasurer::lineSpacing(Font()) > 240);
}

void TestLayout::paperFromLocale_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<int>("paper");
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << int(PaperSize::Letter);
    // French in Canada still expects Letter, so the paper is chosen by the locale's country and
    // not by its language.
    QTest::newRow("Canada") << QLocale(QLocale::French, QLocale::Canada) << int(PaperSize::Letter);
    QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom) << int(PaperSize::A4);
    QTest::newRow("Germany") << QLocale(QLocale::German, QLocale::Germany) << int(PaperSize::A4);
}

void TestLayout::paperFromLocale()
{
    QFETCH(QLocale, locale);
    QFETCH(int, paper);
    QCOMPARE(int(PageSetup::paperForLocale(locale)), paper);
}

void TestLayout::contentAreaIsCentred_data()
{
    QTest::addColumn<int>("paper");
    QTest::addColumn<int>("left");
    QTest::newRow("A4") << int(PaperSize::A4) << 313;
    QTest::newRow("Letter") << int(PaperSize::Letter) << 480;
}

void TestLayout::contentAreaIsCentred()
{
    QFETCH(int, paper);
    QFETCH(int, left);
    const PageSetup setup = PageSetup::forPaper(PaperSize(paper));
    QCOMPARE(setup.leftMargin(), left);
    // Checks that the right margin equals the left to within a twip. A4 is 11906 twips wide and
    // Letter 12240, so the expected margins of 313 and 480 match a centred content width of 11280.
    // That is the width other tests give full-width rules.
    QVERIFY(qAbs(setup.pageWidth - (setup.leftMargin() + kContentWidth) - setup.leftMargin()) <= 1);
}

void TestLayout::objectsArePlacedRelativeToTheirSection()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Pos", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "PageHeader", "height": 500, "objects": [
          {"kind": "text", "name": "Head", "text": "Head", "left": 0, "top": 0, "width": 2000, "height": 300}]},
        {"kind": "Details", "name": "a", "height": 1000, "objects": [
          {"kind": "text", "name": "Body", "text": "Body", "left": 960, "top": 120, "width": 2000, "height": 300},
          {"kind": "line", "name": "Rule", "left": 0, "top": 900, "width": 11280},
          {"kind": "picture", "name": "Icon", "image": "heading", "left": 240, "top": 100, "width": 570, "height": 510}]},
        {"kind": "PageFooter", "height": 400, "objects": [
          {"kind": "text", "name": "Foot", "text": "Foot", "left": 120, "top": 40, "width": 2000, "height": 300}]}
      ]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    QCOMPARE(document.pages.size(), 1);
    const PageSetup setup = a4();
    const int left = setup.leftMargin();
    // The page header's object at top 0 lands exactly on the content top. The sections below are
    // offset by that header's 500-twip height.
    QCOMPARE(blocksNamed(document, "Head").first()->box, QRect(left, setup.contentTop(), 2000, 300));
    // Body sits in the Details section after the 500-twip page header, so its box is at contentTop
    // + 500 + 120 and is shifted right by its own left of 960.
    QCOMPARE(blocksNamed(document, "Body").first()->box, QRect(left + 960, setup.contentTop() + 500 + 120, 2000, 300));
    // The page footer is pinned to the content bottom rather than stacked after Details. Its top
    // is contentBottom - 400, and the object adds its own 40.
    QCOMPARE(blocksNamed(document, "Foot").first()->box.top(), setup.contentBottom() - 400 + 40);
    const Page &page = document.pages.first();
    QCOMPARE(page.rules.size(), 1);
    QCOMPARE(page.rules.first().from, QPoint(left, setup.contentTop() + 500 + 900));
    QCOMPARE(page.rules.first().to, QPoint(left + 11280, setup.contentTop() + 500 + 900));
    QCOMPARE(page.pictures.size(), 1);
    // The picture's top is the section offset 500 plus its own 100, which gives 600.
    QCOMPARE(page.pictures.first().box, QRect(left + 240, setup.contentTop() + 600, 570, 510));
    const TextLine &line = blocksNamed(document, "Body").first()->lines.first();
    // The first line starts at the box top, 500 + 120 = 620. Its baseline must fall strictly
    // inside the line's height.
    QCOMPARE(line.top, setup.contentTop() + 620);
    QVERIFY(line.baseline > line.top && line.baseline < line.top + line.height);
    QCOMPARE(line.fragments.first().x, left + 960);
    // Every object here fits its box, so no warning may be raised.
    QVERIFY(document.warnings.isEmpty());
}

void TestLayout::reportHeaderOnlyOnTheFirstPageAbovePageHeader()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "RH", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "ReportHeader", "height": 300, "objects": [
          {"kind": "text", "name": "Title", "text": "Report title", "width": 3000, "height": 300}]},
        {"kind": "PageHeader", "height": 200, "objects": [
          {"kind": "text", "name": "Head", "text": "Head", "width": 3000, "height": 200}]},
        {"kind": "Details", "name": "a", "height": 100, "newPageAfter": true, "objects": [
          {"kind": "text", "name": "A", "text": "A", "width": 3000, "height": 100}]},
        {"kind": "Details", "name": "b", "height": 100, "objects": [
          {"kind": "text", "name": "B", "text": "B", "width": 3000, "height": 100}]}
      ]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    QCOMPARE(document.pages.size(), 2);
    const int top = a4().contentTop();
    QCOMPARE(blocksNamed(document, "Title", 0).first()->box.top(), top);
    // On page 1 the report header (300) comes first and the page header (200) follows it. Head is
    // therefore at +300 and A at +300 + 200 = +500.
    QCOMPARE(blocksNamed(document, "Head", 0).first()->box.top(), top + 300);
    QCOMPARE(blocksNamed(document, "A", 0).first()->box.top(), top + 500);
    QVERIFY(blocksNamed(document, "Title", 1).isEmpty());
    // Page 2 has no report header, so the page header moves up to the content top and B follows at
    // +200.
    QCOMPARE(blocksNamed(document, "Head", 1).first()->box.top(), top);
    QCOMPARE(blocksNamed(document, "B", 1).first()->box.top(), top + 200);
}

void TestLayout::canGrowPushesLaterObjectsDown()
{
    Template tmpl;
    QString error;
    // Notes grows downward from a 300-twip box. Beside starts at 100, above Notes's original
    // bottom, so it stays put. Below (400) and Touching (exactly 300, where the bottom was) move
    // down by the growth, as do the rule and the next section.
    const QByteArray json = QByteArray(R"({"name": "Grow", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 1000, "objects": [
          {"kind": "text", "name": "Notes", "canGrow": true, "text": "@0@",
           "left": 960, "top": 0, "width": 3000, "height": 300, "borders": "single"},
          {"kind": "text", "name": "Beside", "text": "Beside", "left": 5000, "top": 100, "width": 2000, "height": 300},
          {"kind": "text", "name": "Below", "text": "Below", "left": 960, "top": 400, "width": 2000, "height": 300},
          {"kind": "text", "name": "Touching", "text": "Touching", "left": 3000, "top": 300, "width": 2000, "height": 300},
          {"kind": "line", "name": "Rule", "left": 0, "top": 950, "width": 11280}]},
        {"kind": "Details", "name": "b", "height": 300, "objects": [
          {"kind": "text", "name": "Next", "text": "Next", "width": 2000, "height": 300}]}
      ]})")
                                .replace("@0@", longText(60));
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    const int top = a4().contentTop();
    const TextBlock *notes = blocksNamed(document, "Notes").first();
    QVERIFY(notes->lines.size() > 3);
    const int grownHeight = notes->box.height();
    // The grown box spans exactly from the first line's top to the last line's bottom, with no
    // padding.
    QCOMPARE(grownHeight, bottomOf(notes->lines.last()) - notes->lines.first().top);
    const int growth = grownHeight - 300;
    QVERIFY(growth > 0);
    QCOMPARE(blocksNamed(document, "Beside").first()->box.top(), top + 100);
    // Objects at or below the original bottom move by the same growth. With growth 600, Below goes
    // from +400 to +1000.
    QCOMPARE(blocksNamed(document, "Below").first()->box.top(), top + 400 + growth);
    QCOMPARE(blocksNamed(document, "Touching").first()->box.top(), top + 300 + growth);
    QCOMPARE(document.pages.first().rules.first().from.y(), top + 950 + growth);
    // The following section is pushed down too: it starts at section a's height 1000 plus the
    // growth.
    QCOMPARE(blocksNamed(document, "Next").first()->box.top(), top + 1000 + growth);
    // Every wrapped line stays inside the box's width.
    for (const TextLine &line : notes->lines) {
        const TextFragment &last = line.fragments.last();
        // QRect::right() is left + width - 1, and 2 twips of slack absorb rounding of measured
        // widths.
        QVERIFY(last.x + TextMeasurer::width(last.font, last.text) <= notes->box.right() + 2);
    }
    // The text export keeps the paragraph whole.
    QCOMPARE(notes->paragraphs, QStringList{QString::fromUtf8(longText(60))});
    QVERIFY(document.warnings.isEmpty());
}

void TestLayout::fixedBoxShowsWhatFitsAndWarns()
{
    Template tmpl;
    QString error;
    const QByteArray json = QByteArray(R"({"name": "Fixed", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 1000, "objects": [
          {"kind": "text", "name": "Notes", "text": "@0@",
           "left": 960, "top": 0, "width": 3000, "height": 300},
          {"kind": "text", "name": "Below", "text": "Below", "left": 960, "top": 400, "width": 2000, "height": 300}]}
      ]})")
                                .replace("@0@", longText(60));
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    const TextBlock *notes = blocksNamed(document, "Notes").first();
    // Without canGrow the box keeps its 300-twip height.
    QCOMPARE(notes->box.height(), 300);
    QVERIFY(notes->lines.size() >= 1);
    for (const TextLine &line : notes->lines)
        QVERIFY(line.top < notes->box.top() + 300);
    // Below is not pushed down, because nothing grew.
    QCOMPARE(blocksNamed(document, "Below").first()->box.top(), a4().contentTop() + 400);
    // Exactly one warning is raised. It names the section and the object whose text was cut, and
    // cutObjects lists that object once.
    QCOMPARE(document.warnings.size(), 1);
    QVERIFY2(document.warnings.first().contains("Details a, object Notes"), qPrintable(document.warnings.first()));
    QCOMPARE(document.cutObjects, QStringList{"Notes"});
}

void TestLayout::hiddenSectionsTakeNoSpace()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Hidden", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "PageHeader", "height": 800, "shown": false, "objects": [
          {"kind": "text", "name": "Columns", "text": "Column titles", "width": 3000, "height": 300}]},
        {"kind": "Details", "name": "a", "height": 500, "objects": [
          {"kind": "text", "name": "A", "text": "A", "width": 2000, "height": 300}]},
        {"kind": "Details", "name": "b", "height": 3000, "shown": false, "newPageAfter": true, "objects": [
          {"kind": "text", "name": "Secret", "text": "Secret", "width": 2000, "height": 300}]},
        {"kind": "Details", "name": "c", "height": 500, "objects": [
          {"kind": "text", "name": "C", "text": "C", "width": 2000, "height": 300}]},
        {"kind": "ReportFooter", "height": 700, "shown": false, "objects": [
          {"kind": "text", "name": "End", "text": "End", "width": 2000, "height": 300}]}
      ]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    // Section b is hidden, so its newPageAfter does not apply and everything stays on one page.
    QCOMPARE(document.pages.size(), 1);
    const int top = a4().contentTop();
    // The hidden page header reserves no height, so A starts right at the content top.
    QCOMPARE(blocksNamed(document, "A").first()->box.top(), top);
    // C follows A directly: the hidden b's 3000 twips are skipped entirely.
    QCOMPARE(blocksNamed(document, "C").first()->box.top(), top + 500);
    QVERIFY(blocksNamed(document, "Secret").isEmpty());
    QVERIFY(blocksNamed(document, "Columns").isEmpty());
    QVERIFY(blocksNamed(document, "End").isEmpty());
}

void TestLayout::detailsPrintInLetterOrderThenReportFooter()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Order", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "ReportFooter", "height": 300, "objects": [{"kind": "text", "name": "F", "text": "F", "width": 100, "height": 300}]},
        {"kind": "Details", "name": "c", "height": 300, "objects": [{"kind": "text", "name": "C", "text": "C", "width": 100, "height": 300}]},
        {"kind": "Details", "name": "a", "height": 300, "objects": [{"kind": "text", "name": "A", "text": "A", "width": 100, "height": 300}]},
        {"kind": "Details", "name": "b", "height": 300, "objects": [{"kind": "text", "name": "B", "text": "B", "width": 100, "height": 300}]}
      ]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    // The sections are given as F, c, a, b, yet the export reads A, B, C, F. Details sections are
    // ordered by name, and the report footer comes after them wherever it appears in the JSON.
    QCOMPARE(TextExport::toText(document), QStringLiteral("A\nB\nC\nF\n"));
}

void TestLayout::newPageAfter()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Pages", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 300, "newPageAfter": true, "objects": [{"kind": "text", "name": "A", "text": "A", "width": 100, "height": 300}]},
        {"kind": "Details", "name": "b", "height": 300, "newPageAfter": true, "objects": [{"kind": "text", "name": "B", "text": "B", "width": 100, "height": 300}]},
        {"kind": "Details", "name": "c", "height": 300, "shown": false, "objects": [{"kind": "text", "name": "C", "text": "C", "width": 100, "height": 300}]}
      ]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    // The last shown section asks for a new page, but nothing follows: no empty page.
    QCOMPARE(document.pages.size(), 2);
    QCOMPARE(blocksNamed(document, "A", 0).size(), 1);
    QCOMPARE(blocksNamed(document, "B", 1).size(), 1);
    // After the break, B starts at the content top of the new page.
    QCOMPARE(blocksNamed(document, "B", 1).first()->box.top(), a4().contentTop());
}

void TestLayout::sectionThatDoesNotFitMovesToTheNextPage()
{
    Template tmpl;
    QString error;
    // With the chemo furniture, section a takes 9000 twips, and b (4000) does not fit below it on
    // page 1. The test expects b to move whole to page 2 rather than be split.
    const QByteArray json =
        R"({"name": "Move", "dataSource": "ProtoNeoDataHolders", "furniture": "chemo", "sections": [
        {"kind": "Details", "name": "a", "height": 9000, "objects": [{"kind": "text", "name": "A", "text": "A", "width": 100, "height": 300}]},
        {"kind": "Details", "name": "b", "height": 4000, "objects": [
          {"kind": "text", "name": "B", "text": "B", "width": 100, "height": 300},
          {"kind": "text", "name": "B2", "text": "B2", "top": 3500, "width": 100, "height": 300}]}
      ]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    // neoRecord() supplies the record used by every test here that has the chemo furniture.
    QVERIFY2(layOut(tmpl, neoRecord(), &document, &error), qPrintable(error));
    QCOMPARE(document.pages.size(), 2);
    // The test takes the chemo furniture to occupy 2020 twips above the body on every page.
    const int bodyTop = a4().contentTop() + 2020;
    QCOMPARE(blocksNamed(document, "B", 1).first()->box.top(), bodyTop);
    // B2 keeps its 3500-twip distance from B, so the section was moved whole and not cut.
    QCOMPARE(blocksNamed(document, "B2", 1).first()->box.top(), bodyTop + 3500);
}

void TestLayout::tallSectionIsSplitWithoutLossOrOverlap()
{
    Template tmpl;
    QString error;
    const QByteArray json =
        QByteArray(R"({"name": "Tall", "dataSource": "ProtoNeoDataHolders", "furniture": "chemo", "sections": [
        {"kind": "Details", "name": "a", "height": 600, "objects": [
          {"kind": "text", "name": "Intro", "text": "Client Care Sheet", "left": 960, "width": 5000, "height": 400, "font": "14 bold underline"}]},
        {"kind": "Details", "name": "b", "height": 400, "objects": [
          {"kind": "text", "name": "Notes", "canGrow": true, "borders": "single", "left": 960, "width": 9960, "height": 400,
           "paragraphs": [@0@]}]},
        {"kind": "Details", "name": "c", "height": 400, "objects": [
          {"kind": "text", "name": "Closing", "text": "Your vet may wish to perform blood samples.", "left": 960, "width": 9840, "height": 300}]}
      ]})")
            .replace("@0@", numberedParagraphs(150));
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, neoRecord(), &document, &error), qPrintable(error));
    QVERIFY(document.pages.size() >= 3);

    const PageSetup setup = a4();
    // The test takes the chemo furniture's footer to begin 1672 twips above the content bottom.
    const int footerTop = setup.contentBottom() - 1672;
    const int bodyTop = setup.contentTop() + 2020;
    QStringList seen;
    for (int p = 0; p < document.pages.size(); ++p) {
        const QList<const TextBlock *> parts = blocksNamed(document, "Notes", p);
        for (const TextBlock *part : parts) {
            QVERIFY(part->box.top() >= bodyTop);
            // Each part's box must end at or above the footer's top, measured as top + height, one
            // past QRect::bottom().
            QVERIFY2(part->box.top() + part->box.height() <= footerTop,
                     qPrintable(QStringLiteral("page %1 box reaches %2, footer at %3")
                                    .arg(p + 1)
                                    .arg(part->box.bottom())
                                    .arg(footerTop)));
            for (const TextLine &line : part->lines)
                QVERIFY(bottomOf(line) <= footerTop);
            // Paragraphs are collected in page order. Comparing them with the numbered list
            // afterwards catches loss, duplication and reordering across the breaks.
            seen << part->paragraphs;
            if (p > 0)
                QCOMPARE(part->lines.first().top, bodyTop);  // a continuation starts at the top
        }
        // The furniture repeats on every page with that page's number.
        QCOMPARE(lineText(blocksNamed(document, "PageNum", p).first()->lines.first()),
                 QStringLiteral("Page: %1").arg(p + 1));
        // The surgery name is repeated on every page as part of the furniture.
        QCOMPARE(lineText(blocksNamed(document, "Surgery", p).first()->lines.first()),
                 QStringLiteral("Riverside Surgery"));
    }
    QStringList expected;
    for (int i = 1; i <= 150; ++i)
        expected << QStringLiteral("Paragraph %1 of the long client notes").arg(i, 3, 10, QLatin1Char('0'));
    QCOMPARE(seen, expected);
    // Total lines printed equals the paragraphs (each fits one line): nothing lost or doubled.
    int lines = 0;
    for (const TextBlock *part : blocksNamed(document, "Notes"))
        lines += part->lines.size();
    // Each paragraph fits on one line, so exactly 150 lines in all means no line was dropped or
    // printed twice at a break.
    QCOMPARE(lines, 150);
    // The section after the split notes is printed once, after the last part.
    QCOMPARE(blocksNamed(document, "Closing").size(), 1);
    QVERIFY(document.warnings.isEmpty());
}

void TestLayout::nothingOverlapsTheFooter()
{
    Template tmpl;
    QString error;
    // Sections of varied heights, so a break falls somewhere awkward.
    QByteArray sections;
    // Each section is 3700 twips tall, with text at 0, a picture at 3000 and a rule at 3650. Five
    // of them (18500 twips) cannot fit one page, so breaks fall in the middle of sections.
    const QByteArray pattern =
        "{\"kind\": \"Details\", \"name\": \"@\", \"height\": 3700, \"objects\": ["
        "{\"kind\": \"text\", \"name\": \"T@\", \"text\": \"Top\", \"width\": 2000, \"height\": 300},"
        "{\"kind\": \"picture\", \"name\": \"P@\", \"image\": \"heading\", \"top\": 3000, \"width\": 570, "
        "\"height\": 510},"
        "{\"kind\": \"line\", \"name\": \"L@\", \"top\": 3650, \"width\": 11280}]}";
    for (char name = 'a'; name <= 'e'; ++name) {
        if (name != 'a')
            sections += ',';
        // Every '@' becomes the section letter, giving sections a to e and objects Ta, Pa, La
        // through Te, Pe, Le.
        sections += QByteArray(pattern).replace('@', QByteArray(1, name));
    }
    const QByteArray json = QByteArray("{\"name\": \"Many\", \"dataSource\": \"ProtoNeoDataHolders\", "
                                       "\"furniture\": \"chemo\", \"sections\": [") +
                            sections + "]}";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, neoRecord(), &document, &error), qPrintable(error));
    QVERIFY(document.pages.size() >= 2);
    const int footerTop = a4().contentBottom() - 1672;
    int pictures = 0;
    for (const Page &page : document.pages) {
        for (const PlacedPicture &picture : page.pictures)
            if (picture.image == QLatin1String("heading")) {
                ++pictures;
                QVERIFY(picture.box.top() + picture.box.height() <= footerTop);
            }
        for (const TextBlock &block : page.texts)
            if (block.objectName.size() == 2 && block.objectName.startsWith('T'))
                QVERIFY(block.box.top() + block.box.height() <= footerTop);
    }
    // Five pictures in total: none was lost or duplicated at a break.
    QCOMPARE(pictures, 5);
}

void TestLayout::sparseTallSectionIsSplit()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Sparse", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 20000, "objects": [
          {"kind": "text", "name": "First", "text": "First", "width": 2000, "height": 300},
          {"kind": "text", "name": "Last", "text": "Last", "top": 19000, "width": 2000, "height": 300}]},
        {"kind": "PageFooter", "height": 500, "objects": []}]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    QCOMPARE(document.pages.size(), 2);
    const PageSetup setup = a4();
    // The test expects page 1's part to end 120 twips above the footer. If the body from
    // contentTop to contentBottom were 16000 twips, firstPart would be 16000 - 500 - 120 = 15380,
    // and Last (at 19000) would land at contentTop + 3620 on page 2.
    const int firstPart = setup.contentBottom() - 500 - setup.contentTop() - 120;
    QCOMPARE(blocksNamed(document, "First", 0).size(), 1);
    // The cut falls just above the foot of page 1, so the rest keeps its distances.
    QCOMPARE(blocksNamed(document, "Last", 1).first()->box.top(), setup.contentTop() + 19000 - firstPart);
}

void TestLayout::itemTallerThanAPageIsReported()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Giant", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 20000, "objects": [
          {"kind": "picture", "name": "Big", "image": "logo", "width": 2000, "height": 20000}]}]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    // A single picture 20000 twips high cannot be split across pages, so layOut must fail and name
    // the section.
    QVERIFY(!layOut(tmpl, {}, &document, &error));
    QVERIFY2(error.contains("Details a holds an item taller than a page"), qPrintable(error));
}

void TestLayout::pageNumbersInHeaderAndFooter()
{
    Template tmpl;
    QString error;
    const QByteArray json =
        R"({"name": "Numbers", "dataSource": "ProtoTestDataHolders", "furniture": "endocrine", "sections": [
        {"kind": "PageHeader", "height": 400, "objects": [
          {"kind": "field", "name": "Number", "formula": "PageNum", "width": 3000, "height": 400}]},
        {"kind": "Details", "name": "a", "height": 300, "newPageAfter": true, "objects": [{"kind": "text", "name": "A", "text": "A", "width": 100, "height": 300}]},
        {"kind": "Details", "name": "b", "height": 300, "objects": [{"kind": "text", "name": "B", "text": "B", "width": 100, "height": 300}]}
      ], "formulas": {"PageNum": "\"Page: \" + ToText(PageNumber,0\u0029"}})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    // The Name field feeds the endocrine furniture's title block on page 1.
    QVERIFY2(layOut(tmpl, {{"Name", "Tiddles"}}, &document, &error), qPrintable(error));
    QCOMPARE(document.pages.size(), 2);
    for (int p = 0; p < 2; ++p) {
        QCOMPARE(document.pages.at(p).number, p + 1);
        QCOMPARE(lineText(blocksNamed(document, "Number", p).first()->lines.first()),
                 QStringLiteral("Page: %1").arg(p + 1));
        // The furniture's own PageNumber block shows the bare number, while the template's formula
        // field prefixes "Page: ".
        QCOMPARE(lineText(blocksNamed(document, "PageNumber", p).first()->lines.first()), QString::number(p + 1));
        QCOMPARE(blocksNamed(document, "Surgery", p).size(), 1);
    }
    // The endocrine title block is the Report Header: page 1 only.
    QCOMPARE(lineText(blocksNamed(document, "Title", 0).first()->lines.first()), QStringLiteral("Patient: Tiddles"));
    QVERIFY(blocksNamed(document, "Title", 1).isEmpty());
}

void TestLayout::alignment_data()
{
    QTest::addColumn<QString>("align");
    QTest::addColumn<double>("expectedOffsetFraction");
    QTest::newRow("default") << "default" << 0.0;
    QTest::newRow("left") << "left" << 0.0;
    QTest::newRow("centre") << "centre" << 0.5;
    QTest::newRow("right") << "right" << 1.0;
}

void TestLayout::alignment()
{
    QFETCH(QString, align);
    QFETCH(double, expectedOffsetFraction);
    Template tmpl;
    QString error;
    const QByteArray json = QByteArray(R"({"name": "Align", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 400, "objects": [
          {"kind": "field", "name": "Day", "field": "StartDay0", "font": "10", "align": "@0@", "left": 1440, "width": 3000, "height": 300}]}]})")
                                .replace("@0@", align.toUtf8());
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {{"StartDay0", "Wednesday"}}, &document, &error), qPrintable(error));
    const TextBlock *block = blocksNamed(document, "Day").first();
    const TextFragment &f = block->lines.first().fragments.first();
    const double width = TextMeasurer::width(Font{QStringLiteral("Times New Roman"), 10}, "Wednesday");
    // The expected x is the box left plus the fraction of the free width. For a measured width of
    // 1000, centre gives left + 0.5 × 2000 = left + 1000, and right gives left + 2000.
    const double expected = block->box.left() + expectedOffsetFraction * (3000 - width);
    QVERIFY2(qAbs(f.x - expected) <= 1, qPrintable(QStringLiteral("%1 vs %2").arg(f.x).arg(expected)));
}

void TestLayout::tabsAdvanceToTabStops()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Tabs", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 1000, "objects": [
          {"kind": "text", "name": "Short", "text": "A\tB\tC", "left": 960, "width": 9000, "height": 300},
          {"kind": "text", "name": "Wide", "text": "A rather wide label\tAfter", "left": 960, "top": 400, "width": 9000, "height": 300, "tabStop": 1440}]}]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    const TextBlock *shortTabs = blocksNamed(document, "Short").first();
    const QList<TextFragment> &f = shortTabs->lines.first().fragments;
    QCOMPARE(f.size(), 3);
    QCOMPARE(f.at(0).x, shortTabs->box.left());
    // With no tabStop given, tabs advance to multiples of 720 twips from the box left.
    QCOMPARE(f.at(1).x, shortTabs->box.left() + 720);
    QCOMPARE(f.at(2).x, shortTabs->box.left() + 1440);
    const TextBlock *wide = blocksNamed(document, "Wide").first();
    const double labelWidth = TextMeasurer::width(Font(), "A rather wide label");
    // The text after the tab goes to the next multiple of 1440 past the label. A label 2900 twips
    // wide gives (2 + 1) × 1440 = 4320, and a label exactly 2880 wide would also go on to 4320.
    const int expectedStop = (int(labelWidth) / 1440 + 1) * 1440;
    QCOMPARE(wide->lines.first().fragments.last().x, wide->box.left() + expectedStop);
    // The export keeps the tab character itself, not the spacing it produced.
    QCOMPARE(wide->paragraphs, QStringList{"A rather wide label\tAfter"});
}

void TestLayout::longWordIsCutNotLost()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Cut", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 400, "objects": [
          {"kind": "field", "name": "Mail", "field": "e-mail", "canGrow": true, "width": 800, "height": 300}]}]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    // The address has no space and is far wider than the 800-twip box, so it has to be cut within
    // the word across several lines.
    const QString address = QStringLiteral("reception.desk@riverside-veterinary-surgery.example.org");
    QVERIFY2(layOut(tmpl, {{"e-mail", address}}, &document, &error), qPrintable(error));
    const TextBlock *block = blocksNamed(document, "Mail").first();
    QVERIFY(block->lines.size() > 2);
    QString joined;
    for (const TextLine &line : block->lines) {
        joined += lineText(line);
        const TextFragment &last = line.fragments.last();
        QVERIFY(last.x + TextMeasurer::width(last.font, last.text) <= block->box.right() + 2);
    }
    // Joining the lines must give back the address exactly: no character is lost or added, and no
    // hyphen is inserted at a cut.
    QCOMPARE(joined, address);
}

namespace {

// Builds a growable text object in code, at left 960, 9000 wide and 300 high, with one paragraph
// of one default-font run per string. Building it in code lets the caller set keepWithNext,
// keepTogether and continuedTitle directly.
ReportObject textObject(const QString &name, int top, const QStringList &paragraphs)
{
    ReportObject object;
    object.name = name;
    object.top = top;
    object.left = 960;
    object.width = 9000;
    object.height = 300;
    object.canGrow = true;
    TextObject text;
    for (const QString &p : paragraphs)
        text.paragraphs << Paragraph{{Run{p, Font{}}}, Font{}};
    object.content = text;
    return object;
}

// Returns "what 1" through "what count"; a count of 0 gives an empty list.
QStringList numbered(const QString &what, int count)
{
    QStringList list;
    for (int i = 1; i <= count; ++i)
        list << QStringLiteral("%1 %2").arg(what).arg(i);
    return list;
}

}  // namespace

void TestLayout::keptTextsAndHeadingsAtPageBreaks_data()
{
    QTest::addColumn<int>("linesBefore");
    QTest::addColumn<int>("noteLines");
    QTest::addColumn<bool>("keeps");       // the heading kept with the note, the note kept whole
    QTest::addColumn<int>("headingPage");  // 0-based
    QTest::addColumn<int>("noteParts");
    // About 54 lines of 12 pt fill an A4 page's body.
    QTest::newRow("all on one page") << 5 << 10 << true << 0 << 1;
    QTest::newRow("note moves whole, its heading with it") << 40 << 20 << true << 1 << 1;
    QTest::newRow("without keeps the note is cut") << 40 << 20 << false << 0 << 2;
    // After 50 lines the heading still fits at the foot of the page, the note's five lines not.
    QTest::newRow("heading at the foot goes with the note") << 50 << 5 << true << 1 << 1;
    QTest::newRow("without keeps the note is cut at the foot") << 50 << 5 << false << 0 << 2;
    // An 80-line note cannot fit any page even when kept whole, so it is cut anyway. Its second
    // part is headed by the continued title.
    QTest::newRow("note taller than a page is cut and goes on under its name") << 5 << 80 << true << 0 << 2;
}

void TestLayout::keptTextsAndHeadingsAtPageBreaks()
{
    QFETCH(int, linesBefore);
    QFETCH(int, noteLines);
    QFETCH(bool, keeps);
    QFETCH(int, headingPage);
    QFETCH(int, noteParts);
    Template tmpl;
    tmpl.name = "Kept";
    tmpl.dataSource = "ProtoNeoDataHolders";
    Section section;
    section.name = "a";
    section.height = 1600;
    ReportObject heading = textObject("Heading", 400, {"Heading"});
    heading.keepWithNext = keeps;
    // The note has noteLines paragraphs in all: "Drug:" and then noteLines - 1 numbered side
    // effects.
    ReportObject note = textObject("Note", 800, QStringList{"Drug:"} + numbered("Side effect", noteLines - 1));
    note.keepTogether = keeps;
    note.continuedTitle = "Drug (continued)";
    // The objects are stacked at 0, 400, 800 and 1200 in a 1600-twip section, so as Before grows
    // it pushes the heading, note and After down toward a page break.
    section.objects << textObject("Before", 0, numbered("Line", linesBefore)) << heading << note
                    << textObject("After", 1200, {"After"});
    tmpl.sections << section;
    Document document;
    QString error;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));

    const QList<const TextBlock *> headings = blocksNamed(document, "Heading", headingPage);
    // The heading is printed exactly once, on the expected page.
    QCOMPARE(headings.size(), 1);
    QList<int> notePages;
    for (int p = 0; p < document.pages.size(); ++p)
        if (!blocksNamed(document, "Note", p).isEmpty())
            notePages << p;
    QCOMPARE(notePages.size(), noteParts);
    // The note begins on the heading's page, below it.
    QCOMPARE(notePages.first(), headingPage);
    const TextBlock *first = blocksNamed(document, "Note", headingPage).first();
    QCOMPARE(lineText(first->lines.first()), QString("Drug:"));
    QVERIFY(first->box.top() > headings.first()->box.top());
    if (noteParts == 1) {
        // A note on one page has one line per paragraph, because each numbered side effect fits a
        // line.
        QCOMPARE(first->lines.size(), noteLines);
        return;
    }
    // The part on the next page says whose text goes on, and nothing of it is lost.
    const TextBlock *rest = blocksNamed(document, "Note", notePages.at(1)).first();
    if (!keeps) {
        // Without keeps there is no continued title, so the two parts' lines add up to the note's
        // lines exactly.
        QCOMPARE(first->lines.size() + rest->lines.size(), noteLines);
        return;
    }
    QCOMPARE(lineText(rest->lines.first()), QString("Drug (continued)"));
    // The continued title adds one line to the second part. For 80 lines split 50 and 31, 50 + 31
    // - 1 = 80.
    QCOMPARE(first->lines.size() + rest->lines.size() - 1, noteLines);
    QCOMPARE(rest->paragraphs.first(), QString("Drug (continued)"));
    for (const TextLine &line : rest->lines)
        QVERIFY(line.top >= rest->box.top() && line.top + line.height <= rest->box.bottom() + 1);
}

void TestLayout::shrinkToFitKeepsAParagraphOnOneLine_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("width");
    QTest::addColumn<bool>("canGrow");
    QTest::addColumn<double>("largestSize");  // the size drawn is at most this and at least 7
    QTest::addColumn<int>("lines");
    QTest::addColumn<bool>("cut");
    const QString fiftyW(50, u'W');
    // "Rex" fits at the field's own 16 pt, so no line may be drawn larger than 16.
    QTest::newRow("fits as it is") << "Rex" << 6000 << false << 16.0 << 1 << false;
    QTest::newRow("long with spaces") << "Wilhelmina Wm Wm Wm Wm Wm Wm Wm Wm Wm Wm Wm Wm Wm W" << 6000 << false << 15.5
                                      << 1 << false;
    // Names without a space must shrink as well, and may not be broken across lines while a size
    // of 7 or more still fits.
    QTest::newRow("long without a space") << fiftyW << 8000 << false << 15.5 << 1 << false;
    // At the 7 pt floor the text still does not fit, so it is drawn cut on one line and reported
    // with one warning.
    QTest::newRow("too wide even at the floor") << fiftyW << 3000 << false << 7.0 << 1 << true;
    // When the box may grow, text that is too wide even at 7 pt wraps onto three lines and nothing
    // is cut.
    QTest::newRow("too wide, may grow") << fiftyW << 3000 << true << 7.0 << 3 << false;
}

void TestLayout::shrinkToFitKeepsAParagraphOnOneLine()
{
    QFETCH(QString, name);
    QFETCH(int, width);
    QFETCH(bool, canGrow);
    QFETCH(double, largestSize);
    QFETCH(int, lines);
    QFETCH(bool, cut);
    Template tmpl;
    QString error;
    const QByteArray json = QByteArray(R"({"name": "Shrink", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 1000, "objects": [
          {"kind": "field", "name": "Patient", "field": "AnName", "font": "16 bold", "shrinkToFit": 7,
           "canGrow": @grow@, "left": 0, "top": 0, "width": @width@, "height": 480},
          {"kind": "text", "name": "Below", "text": "Below", "left": 0, "top": 600, "width": 2000, "height": 300}]}
      ]})")
                                .replace("@width@", QByteArray::number(width))
                                .replace("@grow@", canGrow ? "true" : "false");
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {{"AnName", name}}, &document, &error), qPrintable(error));
    const TextBlock *block = blocksNamed(document, "Patient").first();
    QCOMPARE(block->lines.size(), lines);
    QString shown;
    for (const TextLine &line : block->lines) {
        shown += lineText(line);
        const TextFragment &last = line.fragments.last();
        QVERIFY(last.x + TextMeasurer::width(last.font, last.text) <= block->box.right() + 2);
        // Every line must be drawn between the 7 pt floor and the row's largest size, and still
        // bold from the field's "16 bold" font.
        QVERIFY(last.font.pointSize <= largestSize);
        QVERIFY(last.font.pointSize >= 7);
        QVERIFY(last.font.bold);
    }
    // What is drawn equals the name exactly when nothing was cut.
    QCOMPARE(shown == name, !cut);
    QCOMPARE(document.cutObjects.contains("Patient"), cut);
    QCOMPARE(document.warnings.size(), cut ? 1 : 0);
    // What the box cannot show, the text export still carries.
    QVERIFY(TextExport::toText(document).contains(name));
}

void TestLayout::runsKeepTheirFonts()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Runs", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 400, "objects": [
          {"kind": "text", "name": "Intro", "width": 9960, "height": 300, "paragraphs": [
            ["Please note the ", {"text": "side effects", "font": "12 bold italic"}, " below."]]}]}]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    const TextLine &line = blocksNamed(document, "Intro").first()->lines.first();
    // Three runs on one line give three fragments in run order. The middle one alone carries bold
    // and italic, and each starts to the right of the one before.
    QCOMPARE(line.fragments.size(), 3);
    QCOMPARE(line.fragments.at(1).text, QStringLiteral("side effects"));
    QVERIFY(line.fragments.at(1).font.bold && line.fragments.at(1).font.italic);
    QVERIFY(!line.fragments.at(0).font.bold);
    QVERIFY(line.fragments.at(1).x > line.fragments.at(0).x);
    QVERIFY(line.fragments.at(2).x > line.fragments.at(1).x);
}

void TestLayout::wordInSeveralFontsIsNotBrokenBetweenThem()
{
    // Room for the word, not for "Give" in front of it.
    const Font bold{QStringLiteral("Times New Roman"), 12, true};
    // The width allows "pred" in the default font plus "nisolone" in bold, with 10 twips to spare,
    // but not "Give " in front of them. The break must therefore come before "pred" and not
    // between two runs of one word.
    const int width = int(TextMeasurer::width(Font(), QStringLiteral("pred")) +
                          TextMeasurer::width(bold, QStringLiteral("nisolone"))) +
                      10;
    Template tmpl;
    QString error;
    const QByteArray json = QByteArray(R"({"name": "Word", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 400, "objects": [
          {"kind": "text", "name": "Dose", "canGrow": true, "width": @W@, "height": 300, "paragraphs": [
            ["Give pred", {"text": "nisolone", "font": "12 bold"}, " daily"]]}]}]})")
                                .replace("@W@", QByteArray::number(width));
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {}, &document, &error), qPrintable(error));
    const TextBlock *block = blocksNamed(document, "Dose").first();
    QVERIFY(block->lines.size() >= 2);
    QCOMPARE(lineText(block->lines.at(0)), QStringLiteral("Give"));
    QVERIFY2(lineText(block->lines.at(1)).startsWith(QStringLiteral("prednisolone")),
             qPrintable(lineText(block->lines.at(1))));
    // The word's first fragment starts at the box's left edge on the second line.
    QCOMPARE(block->lines.at(1).fragments.at(0).x, block->box.left());
    // The export joins the runs back into one paragraph with the original spaces.
    QCOMPARE(block->paragraphs, QStringList{"Give prednisolone daily"});
}

void TestLayout::layoutIsTheSameEveryTime()
{
    Template tmpl;
    QString error;
    const QByteArray json =
        QByteArray(R"({"name": "Same", "dataSource": "ProtoNeoDataHolders", "furniture": "chemo", "sections": [
        {"kind": "Details", "name": "a", "height": 400, "objects": [
          {"kind": "text", "name": "Notes", "canGrow": true, "text": "@0@", "left": 960, "width": 9960, "height": 400}]}]})")
            .replace("@0@", longText(400));
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document first, second;
    // Two layouts from the same template and record must agree line by line. A difference would
    // mean state carried over from one run to the next.
    QVERIFY(layOut(tmpl, neoRecord(), &first, &error));
    QVERIFY(layOut(tmpl, neoRecord(), &second, &error));
    const TextBlock *a = blocksNamed(first, "Notes").first();
    const TextBlock *b = blocksNamed(second, "Notes").first();
    QCOMPARE(a->lines.size(), b->lines.size());
    for (int i = 0; i < a->lines.size(); ++i) {
        QCOMPARE(lineText(a->lines.at(i)), lineText(b->lines.at(i)));
        QCOMPARE(a->lines.at(i).top, b->lines.at(i).top);
    }
}

void TestLayout::fieldValues()
{
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Fields", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "Details", "name": "a", "height": 2000, "objects": [
          {"kind": "field", "name": "Date", "special": "PrintDate", "width": 2000, "height": 300},
          {"kind": "field", "name": "Weight", "field": "Weight", "top": 300, "width": 2000, "height": 300},
          {"kind": "field", "name": "Prep", "field": "Prep1", "top": 600, "width": 2000, "height": 300},
          {"kind": "field", "name": "Drug", "field": "Drug1", "top": 900, "width": 2000, "height": 300},
          {"kind": "field", "name": "Lines", "field": "Address 1", "canGrow": true, "top": 1200, "width": 4000, "height": 300}]}]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY2(layOut(tmpl, {{"Weight", 1500.0}, {"Address 1", "Line one\r\nLine two"}}, &document, &error),
             qPrintable(error));
    // The test expects PrintDate to print the same text as printDateText for 5 March 2024.
    QCOMPARE(lineText(blocksNamed(document, "Date").first()->lines.first()),
             LayoutEngine::printDateText(QDate(2024, 3, 5)));
    // A number field of 1500.0 prints with a thousands separator and two decimals.
    QCOMPARE(lineText(blocksNamed(document, "Weight").first()->lines.first()), QStringLiteral("1,500.00"));
    // Prep1 and Drug1 are absent from the record, and the test expects their fields to print empty
    // rather than fail the layout.
    QCOMPARE(lineText(blocksNamed(document, "Prep").first()->lines.first()), QString());
    QCOMPARE(lineText(blocksNamed(document, "Drug").first()->lines.first()), QString());
    // A CR LF in a value splits it into two paragraphs, with no stray carriage return left in
    // either.
    QCOMPARE(blocksNamed(document, "Lines").first()->paragraphs, (QStringList{"Line one", "Line two"}));
}

void TestLayout::printDateHasAFourDigitYear_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("expected");
    QTest::newRow("United Kingdom") << QLocale(QLocale::English, QLocale::UnitedKingdom) << "05/03/2024";
    QTest::newRow("United States") << QLocale(QLocale::English, QLocale::UnitedStates) << "3/5/2024";
    // In the C locale the date comes out as two-digit day, two-digit month and four-digit year,
    // the same as the United Kingdom row.
    QTest::newRow("C locale names no month") << QLocale::c() << "05/03/2024";
}

void TestLayout::printDateHasAFourDigitYear()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, expected);
    QCOMPARE(LayoutEngine::printDateText(QDate(2024, 3, 5), locale), expected);
}

void TestLayout::layoutFailsRatherThanPrintAWrongValue_data()
{
    QTest::addColumn<QVariantMap>("record");
    QTest::addColumn<QString>("message");
    // Weight holds text where the formula divides it as a number, so layout must stop with "not a
    // number".
    QTest::newRow("number field holds text") << QVariantMap{{"SA", 1.0}, {"Weight", "ten"}} << "not a number";
}

void TestLayout::layoutFailsRatherThanPrintAWrongValue()
{
    QFETCH(QVariantMap, record);
    QFETCH(QString, message);
    Template tmpl;
    QString error;
    const QByteArray json = R"({"name": "Bad", "dataSource": "ProtoNeoDataHolders", "formulas": {
          "PerArea": "ToText({ProtoNeoDataHolders.Weight} / {ProtoNeoDataHolders.SA}\u0029"},
        "sections": [{"kind": "Details", "name": "a", "height": 400, "objects": [
          {"kind": "field", "name": "Ratio", "formula": "PerArea", "width": 2000, "height": 300}]}]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    // layOut returns false, and the error names the sheet, the object whose formula failed and the
    // reason.
    QVERIFY(!layOut(tmpl, record, &document, &error));
    QVERIFY2(error.contains("sheet Bad") && error.contains("object Ratio") && error.contains(message),
             qPrintable(error));
}

void TestLayout::pageTooSmallForFurnitureFails()
{
    Template tmpl;
    QString error;
    // A 9000-twip header and a 9000-twip footer are meant to leave no body on the page, so layOut
    // must refuse before placing anything.
    const QByteArray json = R"({"name": "Huge", "dataSource": "ProtoNeoDataHolders", "sections": [
        {"kind": "PageHeader", "height": 9000, "objects": []},
        {"kind": "PageFooter", "height": 9000, "objects": []}]})";
    QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
    Document document;
    QVERIFY(!layOut(tmpl, {}, &document, &error));
    QVERIFY2(error.contains("leave no room"), qPrintable(error));
}

QTEST_MAIN(TestLayout)
#include "tst_layout.moc"
