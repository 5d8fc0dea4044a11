/*
 * Tests the template loader end to end. Each case feeds a JSON sheet template, mostly built by
 * splicing one fragment into a single valid base, through loadInline, TemplateLoader::loadFile or
 * TemplateLoader::load. It then checks either the resulting Template's sections, objects and
 * formulas or the text of the error. The furniture cases check four things: named furniture adds
 * page header and footer sections and formulas, overrides change single properties, a template's
 * own sections and formulas take precedence, and furniture must match the data source. Data-driven
 * rows list faulty inputs with the error fragment each must produce, and font notation must
 * round-trip through parseFont and fontNotation.
 */
#include "ReportTestSupport.h"

#include "reports/engine/TemplateLoader.h"

#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

// A valid template with one Details section; `objects`, `formulas` and `extra` (more root keys)
// are spliced in so that each case differs from it in one place only.
QByteArray templateWith(const QByteArray &objects, const QByteArray &formulas = "{}", const QByteArray &extra = "")
{
    // The extra keys go straight after dataSource, so every caller's extra must end with ", " to
    // keep the JSON valid. The Details section is fixed at height 1000, which the "below its
    // section" row relies on.
    return QByteArray("{\"name\": \"Case\", \"dataSource\": \"ProtoNeoDataHolders\", ") + extra +
           "\"formulas\": " + formulas +
           ", \"sections\": [{\"kind\": \"Details\", \"name\": \"a\", \"height\": 1000, \"objects\": [" + objects +
           "]}]}";
}

// Returns the first section of the kind, or nullptr. Several tests dereference the result
// directly, so they rely on the loader having created that section, for example the report header
// and footer that furniture adds.
const Section *sectionOf(const Template &tmpl, SectionKind kind)
{
    // The returned pointer points into tmpl.sections, so it stays usable only while tmpl lives and
    // its section list is not changed.
    for (const Section &s : tmpl.sections)
        if (s.kind == kind)
            return &s;
    return nullptr;
}

// Searches every section in order and stops at the first match. Furniture objects and template
// objects are searched alike, so a name appearing in both resolves to whichever section comes
// first.
const ReportObject *objectNamed(const Template &tmpl, const QString &name)
{
    for (const Section &s : tmpl.sections)
        for (const ReportObject &o : s.objects)
            if (o.name == name)
                return &o;
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data supplies rows for the slot of
// the same name without the suffix, and that slot reads them back with QFETCH.
class TestLoader : public QObject {
    Q_OBJECT

private slots:
    // Loads one Details section holding every object kind and several text forms, then checks that
    // each key reached the matching field of ReportObject or of its content variant.
    void readsEveryObjectKind()
    {
        // The paragraphs array mixes four forms: a bare string, an empty array, an array of a
        // string and a run object, and an object with runs and a font. In "Lines", the C++ escapes
        // \\t and \\n become JSON escapes, so the loader receives a real tab and a real newline.
        const QByteArray objects =
            "{\"kind\": \"text\", \"name\": \"T\", \"left\": 960, \"top\": 10, \"width\": 9960, \"height\": 400,"
            " \"canGrow\": true, \"align\": \"centre\", \"font\": \"14 bold underline\", \"tabStop\": 360,"
            " \"borders\": {\"left\": \"single\", \"right\": \"single\", \"top\": \"double\", \"bottom\": \"double\"},"
            " \"paragraphs\": [\"Plain\", [], [\"a \", {\"text\": \"b\", \"font\": \"12 bold italic\"}],"
            " {\"runs\": [], \"font\": \"10\"}]},"
            "{\"kind\": \"text\", \"name\": \"Lines\", \"text\": \"one\\ttab\\ntwo\", \"width\": 100, \"height\": 100},"
            "{\"kind\": \"field\", \"name\": \"F\", \"formula\": \"Weight\", \"font\": \"Arial 10 italic\", \"align\": "
            "\"right\", \"width\": 100, \"height\": 100},"
            "{\"kind\": \"field\", \"name\": \"D\", \"field\": \"Dose Rate 1i\", \"width\": 100, \"height\": 100},"
            "{\"kind\": \"field\", \"name\": \"P\", \"special\": \"PageNumber\", \"width\": 100, \"height\": 100},"
            "{\"kind\": \"field\", \"name\": \"Q\", \"special\": \"PrintDate\", \"width\": 100, \"height\": 100},"
            "{\"kind\": \"line\", \"name\": \"L\", \"top\": 500, \"width\": 11280, \"thickness\": 20},"
            "{\"kind\": \"picture\", \"name\": \"I\", \"image\": \"heading\", \"left\": 240, \"width\": 570, "
            "\"height\": 510, \"comment\": \"icon\"}";
        Template tmpl;
        QString error;
        // The object F refers to the formula Weight, so this single formula must exist; it is also
        // the only entry counted in formulas.
        QVERIFY2(
            loadInline(templateWith(objects, "{\"Weight\": \"ToText({ProtoNeoDataHolders.Weight})\"}"), &tmpl, &error),
            qPrintable(error));
        QCOMPARE(tmpl.name, QStringLiteral("Case"));
        QCOMPARE(tmpl.formulas.size(), 1);

        const ReportObject *t = objectNamed(tmpl, "T");
        QVERIFY(t && t->isText());
        QCOMPARE(t->left, 960);
        QCOMPARE(t->top, 10);
        QVERIFY(t->canGrow);
        QCOMPARE(t->align, Align::Centre);
        QCOMPARE(t->borders.left, BorderStyle::Single);
        QCOMPARE(t->borders.bottom, BorderStyle::Double);
        // std::get throws if content holds another alternative; the isText check above it guards
        // this for T.
        const TextObject &text = std::get<TextObject>(t->content);
        QCOMPARE(text.tabStop, 360);
        QCOMPARE(text.paragraphs.size(), 4);
        QCOMPARE(text.paragraphs.at(0).runs.first().text, QStringLiteral("Plain"));
        // A paragraph given as a bare string gets one run that takes the object's font, "14 bold
        // underline", so both flags and size 14 are expected.
        QVERIFY(text.paragraphs.at(0).runs.first().font.bold && text.paragraphs.at(0).runs.first().font.underline);
        QCOMPARE(text.paragraphs.at(0).runs.first().font.pointSize, 14.0);
        // An empty array still yields a paragraph, only one with no runs, which is why the
        // paragraph count is 4 rather than 3.
        QVERIFY(text.paragraphs.at(1).runs.isEmpty());
        QCOMPARE(text.paragraphs.at(2).runs.size(), 2);
        // The second run gives its own font, "12 bold italic", in place of the object's, so italic
        // is set on that run.
        QVERIFY(text.paragraphs.at(2).runs.at(1).font.italic);
        // A paragraph object with empty runs keeps its font as emptyLineFont, here size 10, which
        // sets the height of the blank line.
        QCOMPARE(text.paragraphs.at(3).emptyLineFont.pointSize, 10.0);

        const TextObject &lines = std::get<TextObject>(objectNamed(tmpl, "Lines")->content);
        // "one\ttab\ntwo" is split at the newline into two paragraphs, while the tab stays inside
        // the first run as "one\ttab".
        QCOMPARE(lines.paragraphs.size(), 2);
        QCOMPARE(lines.paragraphs.first().runs.first().text, QStringLiteral("one\ttab"));

        // Field sources: "formula" gives Formula, "field" gives DatabaseField, and "special" gives
        // PageNumber or PrintDate.
        const FieldObject &f = std::get<FieldObject>(objectNamed(tmpl, "F")->content);
        QCOMPARE(f.source, FieldSource::Formula);
        // A font notation starting with a family name sets that family; without one the default is
        // Times New Roman, as the fontNotation rows show.
        QCOMPARE(f.font.family, QStringLiteral("Arial"));
        QCOMPARE(std::get<FieldObject>(objectNamed(tmpl, "D")->content).source, FieldSource::DatabaseField);
        QCOMPARE(std::get<FieldObject>(objectNamed(tmpl, "P")->content).source, FieldSource::PageNumber);
        QCOMPARE(std::get<FieldObject>(objectNamed(tmpl, "Q")->content).source, FieldSource::PrintDate);
        QCOMPARE(std::get<LineObject>(objectNamed(tmpl, "L")->content).thickness, 20);
        QCOMPARE(std::get<PictureObject>(objectNamed(tmpl, "I")->content).image, QStringLiteral("heading"));
    }

    // A section without height, shown or newPageAfter keys still loads, taking the defaults
    // checked below.
    void sectionDefaults()
    {
        Template tmpl;
        QString error;
        QVERIFY2(loadInline("{\"name\": \"D\", \"dataSource\": \"ProtoTestDataHolders\", \"sections\": ["
                            "{\"kind\": \"Details\", \"name\": \"a\", \"objects\": ["
                            "{\"kind\": \"text\", \"text\": \"x\", \"top\": 200, \"width\": 100, \"height\": 300}]}]}",
                            &tmpl, &error),
                 qPrintable(error));
        const Section &s = tmpl.sections.first();
        // Sections are shown and do not force a page break unless the template says otherwise.
        QVERIFY(s.shown);
        QVERIFY(!s.newPageAfter);
        // The single object has top 200 and height 300, so its bottom, 200 + 300 = 500, becomes
        // the section height.
        QCOMPARE(s.height, 500);  // the lowest object bottom when no height is given
    }

    // Naming the "chemo" furniture alone adds a shown page header and footer with their own
    // heights, hidden report header and footer sections, fixed formulas and positioned objects,
    // none of which appear in the template itself.
    void chemoFurniture()
    {
        Template tmpl;
        QString error;
        QVERIFY2(loadInline(templateWith("", "{}", "\"furniture\": \"chemo\", "), &tmpl, &error), qPrintable(error));
        const Section *header = sectionOf(tmpl, SectionKind::PageHeader);
        const Section *footer = sectionOf(tmpl, SectionKind::PageFooter);
        QVERIFY(header && header->shown);
        QCOMPARE(header->height, 2020);
        QVERIFY(footer && footer->shown);
        QCOMPARE(footer->height, 1672);
        // These sections exist but are hidden, so the pointers returned here are not null.
        QVERIFY(!sectionOf(tmpl, SectionKind::ReportHeader)->shown);
        QVERIFY(!sectionOf(tmpl, SectionKind::ReportFooter)->shown);
        // The furniture's formulas are merged into tmpl.formulas and found by name like the
        // template's own.
        QCOMPARE(tmpl.formula("PageNum")->expression, QStringLiteral("\"Page: \" + ToText(PageNumber,0)"));
        QVERIFY(tmpl.formula("TelFax"));
        const ReportObject *pageNum = objectNamed(tmpl, "PageNum");
        // Packing all four values into QRect compares position and size in one step and prints
        // them together on failure.
        QCOMPARE(QRect(pageNum->left, pageNum->top, pageNum->width, pageNum->height), QRect(9000, 1380, 2040, 420));
        const ReportObject *logo = objectNamed(tmpl, "Logo");
        QCOMPARE(QRect(logo->left, logo->top, logo->width, logo->height), QRect(9000, 240, 2046, 420));
        QCOMPARE(objectNamed(tmpl, "Surgery")->width, 10920);
    }

    // The object form of furniture gives a name and an override map. Each key names a furniture
    // object, and its value replaces only the properties listed, leaving the rest as the furniture
    // set them.
    void furnitureOverrides()
    {
        Template tmpl;
        QString error;
        // Surgery's width goes from the furniture's 10920 to 10680, and PrintDate moves to left
        // 9360, top 1260.
        const QByteArray furniture =
            "\"furniture\": {\"name\": \"chemo\", \"override\": {"
            "\"Surgery\": {\"width\": 10680}, \"Address\": {\"width\": 10680}, \"TelFax\": {\"width\": 10680},"
            "\"PrintDate\": {\"left\": 9360, \"top\": 1260}}}, ";
        QVERIFY2(loadInline(templateWith("", "{}", furniture), &tmpl, &error), qPrintable(error));
        QCOMPARE(objectNamed(tmpl, "Surgery")->width, 10680);
        QCOMPARE(objectNamed(tmpl, "TelFax")->width, 10680);
        QCOMPARE(objectNamed(tmpl, "PrintDate")->left, 9360);
        QCOMPARE(objectNamed(tmpl, "PrintDate")->top, 1260);
    }

    // The template supplies its own PageHeader and a Title formula alongside the "endocrine"
    // furniture. The loader keeps the template's section and formula, and sections the template
    // leaves out still come from the furniture.
    void templateSectionsAndFormulasWinOverFurniture()
    {
        Template tmpl;
        QString error;
        const QByteArray json =
            "{\"name\": \"W\", \"dataSource\": \"ProtoTestDataHolders\", \"furniture\": \"endocrine\","
            " \"formulas\": {\"Title\": \"\\\"Dog: \\\" + {ProtoTestDataHolders.Name}\"},"
            " \"sections\": [{\"kind\": \"PageHeader\", \"height\": 100, \"objects\": []},"
            " {\"kind\": \"Details\", \"name\": \"a\", \"height\": 100, \"objects\": []}]}";
        QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
        const Section *header = sectionOf(tmpl, SectionKind::PageHeader);
        QVERIFY(header->shown);
        QCOMPARE(header->height, 100);
        // The header is counted so the test also proves the template's header was not added next
        // to the furniture's.
        int headers = 0;
        for (const Section &s : tmpl.sections)
            headers += s.kind == SectionKind::PageHeader;
        QCOMPARE(headers, 1);
        QCOMPARE(tmpl.formula("Title")->expression, QStringLiteral("\"Dog: \" + {ProtoTestDataHolders.Name}"));
        // The template has no ReportHeader, so the furniture's, with height 2150, is kept.
        QCOMPARE(sectionOf(tmpl, SectionKind::ReportHeader)->height, 2150);
    }

    // The two endocrine variants differ in where the Title object sits: in the ReportHeader at top
    // 900, or in the PageHeader, repeated on each page, at top 1080.
    void endocrineFurniture_data()
    {
        QTest::addColumn<QString>("furniture");
        // The section kind is stored as an int and cast back in the test, so the column needs no
        // metatype registration for SectionKind.
        QTest::addColumn<int>("titleSection");
        QTest::addColumn<int>("titleTop");
        QTest::newRow("title block once") << "endocrine" << int(SectionKind::ReportHeader) << 900;
        QTest::newRow("title block on every page") << "endocrine-repeating" << int(SectionKind::PageHeader) << 1080;
    }

    void endocrineFurniture()
    {
        QFETCH(QString, furniture);
        QFETCH(int, titleSection);
        QFETCH(int, titleTop);
        Template tmpl;
        QString error;
        // The template lists no sections at all, so every section checked below comes from the
        // furniture.
        const QByteArray json = "{\"name\": \"E\", \"dataSource\": \"ProtoTestDataHolders\", \"furniture\": \"" +
                                furniture.toUtf8() + "\", \"sections\": []}";
        QVERIFY2(loadInline(json, &tmpl, &error), qPrintable(error));
        const Section *withTitle = sectionOf(tmpl, SectionKind(titleSection));
        QVERIFY(withTitle && withTitle->shown);
        bool found = false;
        // Only the section expected to hold the title is searched, and found makes sure the loop
        // checked at least one object.
        for (const ReportObject &o : withTitle->objects)
            if (o.name == "Title") {
                found = true;
                QCOMPARE(o.top, titleTop);
            }
        QVERIFY(found);
        QCOMPARE(sectionOf(tmpl, SectionKind::PageFooter)->height, 1860);
        QCOMPARE(objectNamed(tmpl, "PageNumber")->align, Align::Left);
        QCOMPARE(objectNamed(tmpl, "PrintDate")->align, Align::Right);
    }

    // Colour names are accepted in any case and packed as 0xRRGGBB, as is six-digit hex.
    // Three-digit hex, non-hex digits and other names are refused, and the expected value of a
    // refused row is not read.
    void ruleColours_data()
    {
        QTest::addColumn<QString>("colour");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<uint>("expected");
        QTest::newRow("red") << "red" << true << 0xFF0000u;
        QTest::newRow("black in capitals") << "BLACK" << true << 0u;
        QTest::newRow("hex") << "#0080ff" << true << 0x0080FFu;
        QTest::newRow("short hex") << "#f00" << false << 0u;
        QTest::newRow("not hex") << "#zzzzzz" << false << 0u;
        QTest::newRow("unknown name") << "crimson" << false << 0u;
    }

    void ruleColours()
    {
        QFETCH(QString, colour);
        QFETCH(bool, accepted);
        QFETCH(uint, expected);
        Template tmpl;
        QString error;
        const QByteArray line = "{\"kind\": \"line\", \"name\": \"L\", \"top\": 10, \"width\": 100, \"colour\": \"" +
                                colour.toUtf8() + "\"}";
        // The load result must match the row's verdict; on refusal only the error text is checked.
        QCOMPARE(loadInline(templateWith(line), &tmpl, &error), accepted);
        if (accepted)
            QCOMPARE(std::get<LineObject>(objectNamed(tmpl, "L")->content).colour, expected);
        else
            QVERIFY2(error.contains("is not a rule colour"), qPrintable(error));
    }

    // Each row pairs a faulty JSON with a fragment the error must contain. Most rows come from
    // templateWith, so each differs from a valid template in one place only.
    void refusesFaultyTemplates_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("message");
        // This prefix is left unclosed on purpose: each row appends its own keys and the closing
        // brace.
        const QByteArray field = "{\"kind\": \"field\", \"name\": \"F\", \"width\": 100, \"height\": 100, ";
        QTest::newRow("unknown field in an object") << templateWith(field + "\"field\": \"Dose Rate 9i\"}")
                                                    << "object F: ProtoNeoDataHolders has no field \"Dose Rate 9i\"";
        QTest::newRow("unknown formula in an object")
            << templateWith(field + "\"formula\": \"Required1i\"}") << "object F: no formula is named \"Required1i\"";
        // "Dose Rate 1i" loads in readsEveryObjectKind, so only the unknown "9i" causes this
        // refusal.
        QTest::newRow("unknown field in a formula")
            << templateWith("", "{\"X\": \"{ProtoNeoDataHolders.Dose Rate 9i}\"}") << "has no field \"Dose Rate 9i\"";
        // The field belongs to ProtoTestDataHolders while the base template uses
        // ProtoNeoDataHolders, so it is refused even though it exists.
        QTest::newRow("field of the other data source")
            << templateWith("", "{\"X\": \"{ProtoTestDataHolders.Name}\"}") << "is not this sheet's";
        // Positions in formulas count from 1, and the reference starts at the first character.
        QTest::newRow("unknown formula in a formula")
            << templateWith("", "{\"X\": \"{@Nowhere}\"}")
            << "formula \"X\": at character 1: no formula is named \"Nowhere\"";
        // "ToText(1" is 8 characters long, so the error at character 9 is the end of the input,
        // where a closing bracket is missing.
        QTest::newRow("formula syntax") << templateWith("", "{\"X\": \"ToText(1\"}") << "formula \"X\": at character 9";
        QTest::newRow("formula type") << templateWith("", "{\"X\": \"\\\"kg\\\" + {ProtoNeoDataHolders.Weight}\"}")
                                      << "cannot add a text and a number";
        // X refers to Y and Y back to X, and the loader reports the cycle rather than recursing
        // forever.
        QTest::newRow("formula cycle") << templateWith("", "{\"X\": \"{@Y}\", \"Y\": \"{@X}\"}") << "refers to itself";
        QTest::newRow("misspelt key") << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"canGorw\": true}")
                                      << "unknown key \"canGorw\"";
        QTest::newRow("unknown object kind") << templateWith("{\"kind\": \"box\"}") << "unknown object kind \"box\"";
        QTest::newRow("unknown picture")
            << templateWith("{\"kind\": \"picture\", \"image\": \"cat\", \"width\": 10, \"height\": 10}")
            << "unknown picture \"cat\"";
        QTest::newRow("field with two sources")
            << templateWith(field + "\"field\": \"Weight\", \"formula\": \"X\"}") << "exactly one of";
        QTest::newRow("unknown special field") << templateWith(field + "\"special\": \"Today\"}") << "special must be";
        // shrinkToFit must be a positive point size on fields, while a line object does not accept
        // the key at all.
        QTest::newRow("shrink below nothing")
            << templateWith(field + "\"field\": \"Vet\", \"shrinkToFit\": -7}") << "shrinkToFit must be a point size";
        QTest::newRow("shrink given as words")
            << templateWith(field + "\"field\": \"Vet\", \"shrinkToFit\": \"small\"}") << "shrinkToFit";
        QTest::newRow("shrinking rule") << templateWith("{\"kind\": \"line\", \"width\": 10, \"shrinkToFit\": 7}")
                                        << "unknown key \"shrinkToFit\"";
        QTest::newRow("text without text")
            << templateWith("{\"kind\": \"text\", \"width\": 10}") << "needs either \"text\" or \"paragraphs\"";
        QTest::newRow("misspelt font word")
            << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"font\": \"12 blod\"}")
            << "unknown word or family \"blod\"";
        // The size word is parsed as a number, so nan, inf and 1e300 reach the range check, 0
        // fails the positive check, and a notation without a number has no size.
        QTest::newRow("font size not a number")
            << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"font\": \"nan bold\"}")
            << "font size nan is out of range";
        QTest::newRow("infinite font size") << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"font\": \"inf\"}")
                                            << "font size inf is out of range";
        QTest::newRow("font larger than a page")
            << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"font\": \"1e300\"}") << "is out of range";
        QTest::newRow("font size zero") << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"font\": \"0\"}")
                                        << "one positive size";
        QTest::newRow("font without size")
            << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"font\": \"bold\"}") << "no size";
        QTest::newRow("bad border") << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"borders\": \"dotted\"}")
                                    << "borders must be";
        QTest::newRow("bad align") << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"align\": \"justify\"}")
                                   << "align must be";
        // Positions and sizes are whole numbers, so 1.5 is refused rather than rounded.
        QTest::newRow("fractional position") << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"left\": 1.5}")
                                             << "\"left\" must be a whole number";
        // The object's bottom is top 900 plus height 300, which is 1200, below the section height
        // of 1000 set by templateWith.
        QTest::newRow("below its section")
            << templateWith("{\"kind\": \"text\", \"name\": \"Low\", \"text\": \"x\", \"top\": 900, \"height\": 300}")
            << "object Low: its bottom (1200) is below the section's height (1000)";
        // The right edge here is 10000 + 2000 = 12000.
        QTest::newRow("beyond the content width")
            << templateWith(
                   "{\"kind\": \"text\", \"name\": \"Wide\", \"text\": \"x\", \"left\": 10000, \"width\": 2000}")
            << "beyond the content width";
        QTest::newRow("negative size") << templateWith("{\"kind\": \"text\", \"text\": \"x\", \"width\": -5}")
                                       << "negative position or size";
        QTest::newRow("unknown data source")
            << QByteArray("{\"name\": \"X\", \"dataSource\": \"Vets\", \"sections\": []}")
            << "unknown data source \"Vets\"";
        QTest::newRow("no name") << QByteArray("{\"dataSource\": \"ProtoNeoDataHolders\", \"sections\": []}")
                                 << "\"name\" must be a text";
        QTest::newRow("unknown section kind")
            << QByteArray(
                   "{\"name\": \"X\", \"dataSource\": \"ProtoNeoDataHolders\", \"sections\": [{\"kind\": \"Body\"}]}")
            << "unknown section kind \"Body\"";
        QTest::newRow("details without a name")
            << QByteArray("{\"name\": \"X\", \"dataSource\": \"ProtoNeoDataHolders\", \"sections\": [{\"kind\": "
                          "\"Details\"}]}")
            << "needs a name";
        QTest::newRow("details twice")
            << QByteArray("{\"name\": \"X\", \"dataSource\": \"ProtoNeoDataHolders\", \"sections\": [{\"kind\": "
                          "\"Details\", \"name\": \"a\"}, {\"kind\": \"Details\", \"name\": \"a\"}]}")
            << "section Details a is given twice";
        QTest::newRow("page header twice")
            << QByteArray("{\"name\": \"X\", \"dataSource\": \"ProtoNeoDataHolders\", \"sections\": [{\"kind\": "
                          "\"PageHeader\"}, {\"kind\": \"PageHeader\"}]}")
            << "section PageHeader is given twice";
        // Furniture names are checked against a fixed list, so a path is refused like any unknown
        // name, and a known name is refused when it belongs to the other data source.
        QTest::newRow("unknown furniture")
            << templateWith("", "{}", "\"furniture\": \"fancy\", ") << "unknown furniture \"fancy\"";
        QTest::newRow("furniture path") << templateWith("", "{}", "\"furniture\": \"../templates/CLL_1\", ")
                                        << "unknown furniture";
        QTest::newRow("furniture of the other family") << templateWith("", "{}", "\"furniture\": \"endocrine\", ")
                                                       << "is for ProtoTestDataHolders, not ProtoNeoDataHolders";
        QTest::newRow("override of a missing object")
            << templateWith("", "{}",
                            "\"furniture\": {\"name\": \"chemo\", \"override\": {\"Logo2\": {\"left\": 1}}}, ")
            << "the furniture has no object \"Logo2\"";
        // An override may set only position and size keys, so a content key such as image is
        // refused.
        QTest::newRow("override of an unknown property")
            << templateWith("", "{}",
                            "\"furniture\": {\"name\": \"chemo\", \"override\": {\"Logo\": {\"image\": \"x\"}}}, ")
            << "unknown key \"image\"";
        QTest::newRow("not JSON") << QByteArray("{\"name\": ") << "not valid JSON";
        QTest::newRow("objects and items")
            << QByteArray("{\"name\": \"X\", \"dataSource\": \"ProtoNeoDataHolders\", \"sections\": [{\"kind\": "
                          "\"Details\", \"name\": \"a\", \"objects\": [], \"items\": []}]}")
            << "either \"objects\" or \"items\"";
        QTest::newRow("unknown flow item")
            << QByteArray("{\"name\": \"X\", \"dataSource\": \"ProtoNeoDataHolders\", \"sections\": [{\"kind\": "
                          "\"Details\", \"name\": \"a\", \"items\": [{\"kind\": \"no-such-item\"}]}]}")
            << "section Details a";
    }

    // The name is set before the load, so the final check proves that a refused load does not
    // write a partial template into the output. loadInline errors start with "inline" as their
    // source name.
    void refusesFaultyTemplates()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, message);
        Template tmpl;
        tmpl.name = QStringLiteral("untouched");
        QString error;
        QVERIFY(!loadInline(json, &tmpl, &error));
        QVERIFY2(error.contains(message), qPrintable(error));
        QVERIFY2(error.startsWith(QStringLiteral("inline")), qPrintable(error));
        QCOMPARE(tmpl.name, QStringLiteral("untouched"));
    }

    void fileErrorsNameTheFile()
    {
        Template tmpl;
        QString error;
        // QFINDTESTDATA returns an empty string when the fixture cannot be found, so that is
        // checked first to make a missing fixture fail clearly.
        const QString fixture = QFINDTESTDATA("fixtures/bad_field.json");
        QVERIFY(!fixture.isEmpty());
        QVERIFY(!TemplateLoader::loadFile(fixture, &tmpl, &error));
        // Errors from a file start with its path, followed by the same message an inline load
        // would give.
        QVERIFY2(error.startsWith(fixture) && error.contains("ProtoTestDataHolders has no field \"Dose Rate 1i\""),
                 qPrintable(error));
        // A file that cannot be opened is also refused, and its path is named in the error.
        QVERIFY(!TemplateLoader::loadFile("/no/such/template.json", &tmpl, &error));
        QVERIFY2(error.contains("/no/such/template.json"), qPrintable(error));
    }

    void builtInNamesAreChecked_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "NoSuchSheet";
        QTest::newRow("path") << "../furniture/chemo";
        QTest::newRow("empty") << "";
    }

    // load accepts only names of sheets built into the program, so a path or an empty name gets
    // the same refusal as a missing one.
    void builtInNamesAreChecked()
    {
        QFETCH(QString, name);
        Template tmpl;
        QString error;
        QVERIFY(!TemplateLoader::load(name, &tmpl, &error));
        QVERIFY2(error.contains("no sheet template named"), qPrintable(error));
    }

    // validate runs the same checks on a Template built in code without any JSON. The same
    // template fails with an unknown field and then passes once the field is changed, showing that
    // validation can be repeated after an edit.
    void validateCatchesFaultsMadeInMemory()
    {
        Template tmpl;
        tmpl.name = "Mem";
        tmpl.dataSource = "ProtoNeoDataHolders";
        Section details;
        details.name = "a";
        details.height = 500;
        ReportObject object;
        object.name = "F";
        object.width = 100;
        object.height = 100;
        object.content = FieldObject{FieldSource::DatabaseField, "Nope", Font()};
        details.objects << object;
        tmpl.sections << details;
        QString error;
        QVERIFY(!TemplateLoader::validate(tmpl, &error));
        QVERIFY2(error.contains("has no field \"Nope\""), qPrintable(error));
        // Only the field name changes between the failing and the passing validation.
        tmpl.sections.first().objects.first().content = FieldObject{FieldSource::DatabaseField, "AnName", Font()};
        QVERIFY2(TemplateLoader::validate(tmpl, &error), qPrintable(error));
    }

    // Without a family the font is Times New Roman. Family names match in any case and are
    // returned in their listed spelling, and style words also match in any case.
    void fontNotation_data()
    {
        QTest::addColumn<QString>("notation");
        QTest::addColumn<QString>("family");
        QTest::addColumn<double>("size");
        QTest::addColumn<bool>("bold");
        QTest::addColumn<bool>("italic");
        QTest::addColumn<bool>("underline");
        QTest::newRow("size only") << "12"
                                   << "Times New Roman" << 12.0 << false << false << false;
        QTest::newRow("heading") << "14 bold underline"
                                 << "Times New Roman" << 14.0 << true << false << true;
        QTest::newRow("emphasis") << "10 bold italic"
                                  << "Times New Roman" << 10.0 << true << true << false;
        QTest::newRow("family") << "Arial 10"
                                << "Arial" << 10.0 << false << false << false;
        QTest::newRow("family in any case") << "times new roman 16 BOLD"
                                            << "Times New Roman" << 16.0 << true << false << false;
    }

    void fontNotation()
    {
        QFETCH(QString, notation);
        QFETCH(QString, family);
        QFETCH(double, size);
        QFETCH(bool, bold);
        QFETCH(bool, italic);
        QFETCH(bool, underline);
        Font font;
        QString error;
        QVERIFY2(TemplateLoader::parseFont(notation, &font, &error), qPrintable(error));
        QCOMPARE(font.family, family);
        QCOMPARE(font.pointSize, size);
        QCOMPARE(font.bold, bold);
        QCOMPARE(font.italic, italic);
        QCOMPARE(font.underline, underline);
        Font again;
        // fontNotation must write a string that parseFont reads back into an equal Font, so the
        // two stay in step.
        QVERIFY(TemplateLoader::parseFont(TemplateLoader::fontNotation(font), &again, &error));
        QVERIFY(again == font);
    }

    void builtInTemplatesLoad()
    {
        // Every sheet compiled into the program passes the checks above.
        const QStringList names = TemplateLoader::builtInNames();
        // An empty list would let the loop below pass without loading anything.
        QVERIFY(!names.isEmpty());
        // Each sheet gets a fresh Template and error, so one sheet's result cannot affect the
        // next.
        for (const QString &name : names) {
            Template tmpl;
            QString error;
            QVERIFY2(TemplateLoader::load(name, &tmpl, &error), qPrintable(error));
        }
    }
};

// QTEST_MAIN supplies main, and the moc include is needed because the Q_OBJECT class is defined in
// this .cpp file.
QTEST_MAIN(TestLoader)
#include "tst_loader.moc"
