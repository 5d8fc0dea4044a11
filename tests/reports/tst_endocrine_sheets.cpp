// The endocrine test sheets filled from a sample test record: what can go wrong on a work sheet
// beside the patient. The title lines, the clock times of the timed steps (which follow the start
// the user chose, past midnight too), the amount and preparation lines, and the water
// deprivation sheets that run over several pages with the title block and footer on each.

#include "EndocrineSampleRecord.h"
#include "ReportTestSupport.h"

#include "reports/engine/FormulaEngine.h"
#include "reports/engine/FormulaValue.h"
#include "reports/engine/TemplateVocabulary.h"
#include "reports/engine/TextMeasurer.h"
#include "reports/sheets/SheetFamily.h"
#include "reports/sheets/endocrine/EndocrineShapes.h"

#include <cmath>

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

// Every paragraph printed on one page (or all pages), as whole texts.
QStringList printedParagraphs(const Document &document, int pageIndex = -1)
{
    // Walks the pages in order and gathers every block's paragraphs whole. The default negative
    // pageIndex takes all pages, and any other value takes only that page, so an index past the
    // last page gives an empty list.
    QStringList all;
    for (int p = 0; p < document.pages.size(); ++p)
        if (pageIndex < 0 || p == pageIndex)
            for (const TextBlock &block : document.pages.at(p).texts)
                all << block.paragraphs;
    return all;
}

// Loads the named built-in template and lays it out with the record into document. On any failure
// it logs the sheet name with the loader's or the layout's error and returns false, so a caller
// only wraps it in QVERIFY. Because of the short-circuit, layOut is not run when loading fails.
bool render(const QString &name, const QVariantMap &record, Document *document)
{
    Template tmpl;
    QString error;
    if (!TemplateLoader::load(name, &tmpl, &error) || !layOut(tmpl, record, document, &error)) {
        qWarning("%s: %s", qPrintable(name), qPrintable(error));
        return false;
    }
    return true;
}

}  // namespace

// Renders each endocrine sheet from endocrineSampleRecord and looks for whole printed paragraphs.
// Some tests first override single fields such as StartHr, StartMin, Prep or Required.
class TestEndocrineSheets : public QObject {
    Q_OBJECT

private slots:
    // Checks in both directions. Every catalogue code must point at a built-in template, and the
    // failure message names the code. The set of templates the codes use must also equal
    // kEndocrineSheets exactly, so a listed sheet without any code also fails. Two codes sharing
    // one template count once in the set.
    void everyCodeNamesABuiltInTemplate()
    {
        const QStringList builtIn = TemplateLoader::builtInNames();
        QSet<QString> used;
        for (const CatalogueEntry &entry : SheetFamily::of(ReportFamily::Endocrine).codes) {
            QVERIFY2(builtIn.contains(entry.templateName), qPrintable(entry.code));
            used.insert(entry.templateName);
        }
        QCOMPARE(used, QSet<QString>(kEndocrineSheets.begin(), kEndocrineSheets.end()));
    }

    // One row per sheet name. textsSideBySideKeepAGap_data reuses these rows.
    void printsEveryTextItDeclares_data()
    {
        QTest::addColumn<QString>("name");
        for (const QString &name : kEndocrineSheets)
            QTest::newRow(qPrintable(name)) << name;
    }

    void printsEveryTextItDeclares()
    {
        QFETCH(QString, name);
        Template tmpl;
        QString error;
        // This copy of the template is only walked for what it declares; render loads and lays out
        // its own copy.
        QVERIFY2(TemplateLoader::load(name, &tmpl, &error), qPrintable(error));
        Document document;
        QVERIFY(render(name, endocrineSampleRecord(), &document));
        // Some boxes are drawn a little short for their two lines, which then run below them;
        // every line must still be printed.
        for (const QString &warning : document.warnings)
            QVERIFY2(warning.contains(QLatin1String("(0 line(s) not printed")), qPrintable(warning));

        // Paragraphs of all pages together, so a declared text may appear on any page.
        const QStringList printed = printedParagraphs(document);
        // Counts the heading pictures declared in shown sections, to compare with the pictures
        // actually placed on the pages.
        int headings = 0;
        for (const Section &section : tmpl.sections) {
            // Hidden sections are skipped, so their texts need not appear.
            if (!section.shown)
                continue;
            for (const ReportObject &object : section.objects) {
                if (object.isPicture() && std::get<PictureObject>(object.content).image == "heading")
                    ++headings;
                if (!object.isText())
                    continue;
                for (const Paragraph &paragraph : std::get<TextObject>(object.content).paragraphs) {
                    const QString text = paragraph.plainText();
                    // Empty paragraphs leave nothing to look for. contains() matches a whole
                    // paragraph, never a part of one.
                    if (!text.isEmpty())
                        QVERIFY2(printed.contains(text), qPrintable(QStringLiteral("not printed: \"%1\"").arg(text)));
                }
            }
        }
        // Counts each placed picture named "heading" on every page. The bool adds as 0 or 1.
        int icons = 0;
        for (const Page &page : document.pages)
            for (const PlacedPicture &picture : page.pictures)
                icons += picture.image == "heading";
        QVERIFY(headings > 0);
        // The counts must match, so a heading picture that is dropped, or placed more often than
        // it is declared, fails the test.
        QCOMPARE(icons, headings);

        // The title lines, once on the first page, and the practice footer with its page number.
        QCOMPARE(printed.count("Protocol: Low Dose Dex Screening Test - Dog"),
                 1 + (document.pages.size() - 1) * name.startsWith("WaterDep"));
        QVERIFY(printedParagraphs(document, 0).contains("Patient: Pepper Smith"));
        QVERIFY(printedParagraphs(document, 0).contains("Vet in charge: J. Harrow"));
        QVERIFY(printed.contains("Tel. No: 01234 567890, Fax No: 01234 567891, e-mail: desk@example.org"));
        // The weight prints either plain or followed by the hydration note, and either form
        // passes.
        QVERIFY(printed.contains("3.00 kg") || printed.contains("3.00 kg (Animal's weight prior to day 1, when fully "
                                                                "hydrated)"));
    }

    // Each row gives a sheet, the start hour and minute, and paragraphs that must print. Times
    // print on a 12-hour clock with seconds and AM or PM.
    void timedStepsFollowTheStart_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("hour");
        QTest::addColumn<int>("minute");
        QTest::addColumn<QStringList>("steps");
        // 22:00 plus 3 h is 1:00 next morning, and plus 8 h is 6:00. Only the clock time prints,
        // with no day.
        QTest::newRow("LDDS at 22:00 wraps past midnight")
            << "LDDS_Test" << 22 << 0
            << QStringList{"10:00:00 PM: T = 0 Hr blood sample [___]", "1:00:00 AM: T = 3 Hr blood sample [___]",
                           "6:00:00 AM: T = 8 Hr blood sample [___]"};
        QTest::newRow("ACTH cat in minutes")
            << "ACTHSyn_Cat" << 9 << 30
            << QStringList{"9:30:00 AM: T = 0 min blood sample [___]", "10:00:00 AM: T = 30 min blood sample [___]",
                           "10:30:00 AM: T = 60 min blood sample [___]"};
        // 6:15 plus 6 h is 12:15, which must print as PM, not AM.
        QTest::newRow("noon is PM") << "TSH_Dog" << 6 << 15
                                    << QStringList{"6:15:00 AM: T = 0 Hr blood sample [___]",
                                                   "12:15:00 PM: T = 6 Hr blood sample [___]"};
        // Doses start at 8:00 and come 8 h apart: 8:00 AM, 4:00 PM, then midnight printed as
        // 12:00:00 AM. The 4 Hr sample falls at 12:00 PM.
        QTest::newRow("thyroid suppression repeats day 1's clock times")
            << "T4_Sup" << 8 << 0
            << QStringList{"8:00:00 AM: T = 0 Hr blood sample [___]", "8:00:00 AM: dose 1 due [___]",
                           "4:00:00 PM: dose 2 due [___]", "12:00:00 AM: dose 3 due [___]",
                           "12:00:00 PM: T = 4 Hr blood sample [___]"};
        // 20:00 plus 6 h is 2:00 AM and plus 12 h is 8:00 AM. The runs of spaces inside the box
        // and after "Ditto" are part of the expected paragraph and must match exactly.
        QTest::newRow("water deprivation every two hours into the night")
            << "WaterDep_Dog" << 20 << 0
            << QStringList{"8:00:00 PM: T = 0 Hr Weight =  [          ] kg. If less than 2.85 kg or is azotaemic "
                           "then stop test.",
                           "2:00:00 AM: T = 6 Hr Weight =  [          ] kg.                                    "
                           "Ditto                                       ",
                           "8:00:00 AM: T = 12 Hr Weight =  [          ] kg.                                    "
                           "Ditto                                       "};
    }

    // Only StartHr and StartMin change from the sample record, and each expected step must be a
    // whole printed paragraph somewhere in the document.
    void timedStepsFollowTheStart()
    {
        QFETCH(QString, name);
        QFETCH(int, hour);
        QFETCH(int, minute);
        QFETCH(QStringList, steps);
        QVariantMap record = endocrineSampleRecord();
        record["StartHr"] = hour;
        record["StartMin"] = minute;
        Document document;
        QVERIFY(render(name, record, &document));
        const QStringList printed = printedParagraphs(document);
        for (const QString &step : steps)
            QVERIFY2(printed.contains(step), qPrintable(step));
    }

    // Each row gives a sheet, the Prep strength and the Required amount, and lines that must
    // print. The strength always shows two places.
    void amountAndPreparationLines_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("prep");
        QTest::addColumn<double>("required");
        QTest::addColumn<QStringList>("lines");
        // 0.009 is below one and its third decimal is not zero, so all three places are kept.
        QTest::newRow("a 3 kg dog's dexamethasone keeps its third decimal")
            << "LDDS_Test" << 0.1 << 0.009 << QStringList{"0.10 mg/ml dexamethasone, iv.", "0.009 ml, iv"};
        // 0.0125 rounds at the third place to 0.013.
        QTest::newRow("a half rounds away from zero at the third place")
            << "HDDS" << 4.0 << 0.0125 << QStringList{"4.00 mg/ml dexamethasone, iv.", "0.013 ml, iv"};
        QTest::newRow("no third decimal, two places")
            << "ACTHSyn_Dog" << 0.25 << 0.1 << QStringList{"0.25 mg/ml ACTH (Synacthen) iv.", "0.10 ml, iv"};
        // 0.125 keeps its three places because its third digit is 5, not 0.
        QTest::newRow("0.125 below one") << "TRH_Cat" << 0.1 << 0.125 << QStringList{"0.125 ml, iv"};
        QTest::newRow("from one up, two places after rounding to three")
            << "ACTHGel_Dog" << 40.0 << 1.2345 << QStringList{"40.00 iu/ml ACTH gel, im.", "1.24 ml, im"};
        // 0.9996 rounds to 1.000 at the third place. That is no longer below one, so it prints
        // with two places as 1.00.
        QTest::newRow("just below one rounds up to one") << "TSH_Cat" << 1.0 << 0.9996 << QStringList{"1.00 ml, iv"};
        // From one up, the amount uses a comma as the thousands separator.
        QTest::newRow("thousands") << "GN_RH" << 1.0 << 1500.0 << QStringList{"1,500.00 ml, im"};
        QTest::newRow("tablets") << "T4_Sup" << 0.02 << 1.0 << QStringList{"0.02 mg T3, PO.", "1.00 tablets, PO"};
        // The cap line follows the row name: five units at 20 u/ml is 5 / 20 = 0.25 ml, printed
        // next to the 0.375 ml amount.
        QTest::newRow("water deprivation offers five units' worth as a cap")
            << "WaterDep_Cat" << 20.0 << 0.375
            << QStringList{"20.00 u/ml vasopressin, im. Use Pitressin, aqueous synthetic vasopressin.",
                           "0.375 ml, im. or 0.25 ml, whichever is the least."};
    }

    // Only Prep and Required change from the sample record before rendering.
    void amountAndPreparationLines()
    {
        QFETCH(QString, name);
        QFETCH(double, prep);
        QFETCH(double, required);
        QFETCH(QStringList, lines);
        QVariantMap record = endocrineSampleRecord();
        record["Prep"] = prep;
        record["Required"] = required;
        Document document;
        QVERIFY(render(name, record, &document));
        const QStringList printed = printedParagraphs(document);
        for (const QString &line : lines)
            QVERIFY2(printed.contains(line), qPrintable(line + "\n in: " + printed.join(" | ")));
    }

    void everyAmountFollowsTheSmallAmountRule()
    {
        // Compare the sheets' amounts with the rule itself for every thousandth up to 1.1 and for
        // amounts between thousandths.
        TemplateVocabulary::instance();
        Template tmpl;
        // The expression comes from the same builder the sheets use, applied to the Required field
        // and evaluated on its own with no sheet.
        const QString expression = EndocrineShapes::amountText("{.Required}");
        // The engine gets the empty template's formulas and the named data source. check() must
        // succeed before any evaluation.
        FormulaEngine engine(DataSource::find("ProtoTestDataHolders"), tmpl.formulas);
        QStringList errors;
        QVERIFY2(engine.check(&errors), qPrintable(errors.join(u'\n')));
        QList<double> amounts;
        // Covers 0.000 to 1.100 in steps of 0.001. Every seventh value is also tried 0.0002
        // higher, which must round back to the same thousandth.
        for (int thousandths = 0; thousandths <= 1100; ++thousandths) {
            amounts << thousandths / 1000.0;
            if (thousandths % 7 == 0)
                amounts << thousandths / 1000.0 + 0.0002;
        }
        for (const double amount : amounts) {
            // Rounds the amount to the nearest thousandth, e.g. 0.0072 becomes 7.
            const qint64 inThousandths = std::llround(amount * 1000);
            QString expected;
            // Below one with a non-zero third digit, three places are kept: 7 thousandths prints
            // as "0.007".
            if (amount < 1 && inThousandths % 10 != 0)
                expected = QStringLiteral("0.%1").arg(inThousandths, 3, 10, QLatin1Char('0'));
            else {
                // Otherwise the value rounds to hundredths, with a half going up. For example,
                // 1235 thousandths gives (1235 + 5) / 10 = 124, printed "1.24", and 1000 gives
                // 100, printed "1.00".
                const qint64 inHundredths = (inThousandths + 5) / 10;  // the half away from zero
                expected =
                    QStringLiteral("%1.%2").arg(inHundredths / 100).arg(inHundredths % 100, 2, 10, QLatin1Char('0'));
            }
            // Each pass replaces the whole record with just the Required field.
            engine.setRecord({{"Required", amount}});
            FormulaValue value;
            QString error;
            QVERIFY2(engine.evaluateExpression(expression, &value, &error), qPrintable(error));
            // The failure message shows the amount with ten significant digits, so values that
            // differ only by the 0.0002 offset can be told apart.
            QVERIFY2(value.displayText() == expected,
                     qPrintable(QStringLiteral("%1 printed as %2, not %3")
                                    .arg(QString::number(amount, 'g', 10), value.displayText(), expected)));
        }
    }

    // Two boxes side by side on one line (a right-aligned instruction and the amount after it)
    // must leave a visible gap, or the sheet reads "Inject vasopressin.0.083 ml".
    void textsSideBySideKeepAGap_data() { printsEveryTextItDeclares_data(); }

    // Finds where each printed line's ink begins and ends, leaving out leading and trailing
    // whitespace. Any two lines that share most of their height count as side by side. If the one
    // starting further left ends less than smallestGap before the other starts, or runs into it,
    // the test fails.
    void textsSideBySideKeepAGap()
    {
        QFETCH(QString, name);
        Document document;
        QVERIFY(render(name, endocrineSampleRecord(), &document));
        const int smallestGap = 60;  // a word space in 12 pt
        for (int p = 0; p < document.pages.size(); ++p) {
            // One printed line: its vertical span, the left and right edges of its ink, and its
            // trimmed text for messages.
            struct Ink {
                int top, bottom;
                double left, right;
                QString text;
            };
            QList<Ink> inks;
            for (const TextBlock &block : document.pages.at(p).texts)
                for (const TextLine &line : block.lines) {
                    // Lines with no fragments, or with only whitespace, leave no ink to measure.
                    if (line.fragments.isEmpty())
                        continue;
                    const TextFragment &first = line.fragments.first();
                    const TextFragment &last = line.fragments.last();
                    QString text;
                    for (const TextFragment &fragment : line.fragments)
                        text += fragment.text;
                    if (text.trimmed().isEmpty())
                        continue;
                    static const QRegularExpression trailingSpace(QStringLiteral("\\s+$"));
                    static const QRegularExpression leadingSpace(QStringLiteral("^\\s+"));
                    // The right edge is the last fragment's x plus the width of its text without
                    // trailing spaces. The left edge is the first fragment's x plus the width of
                    // its leading spaces.
                    const QString lastInk = QString(last.text).remove(trailingSpace);
                    const QString firstSpace = leadingSpace.match(first.text).captured();
                    const double left = first.x + TextMeasurer::width(first.font, firstSpace);
                    const double right = last.x + TextMeasurer::width(last.font, lastInk);
                    const QString trimmed = text.trimmed();
                    inks << Ink{line.top, line.top + line.height, left, right, trimmed};
                }
            // Visits every ordered pair, so each pair is checked with either line as the left one.
            for (int a = 0; a < inks.size(); ++a)
                for (int b = 0; b < inks.size(); ++b) {
                    const Ink &one = inks.at(a);
                    const Ink &other = inks.at(b);
                    const int overlap = std::min(one.bottom, other.bottom) - std::max(one.top, other.top);
                    if (a == b || 2 * overlap <= std::min(one.bottom - one.top, other.bottom - other.top))
                        continue;
                    // Only the line that starts further left is tested. It fails if its ink
                    // reaches within 60 of the other's left edge, and that includes overlapping
                    // ink.
                    if (one.right > other.left - smallestGap && one.left < other.left)
                        QFAIL(qPrintable(
                            QStringLiteral("page %1: \"%2\" runs into \"%3\"").arg(p + 1).arg(one.text, other.text)));
                }
        }
    }

    void waterDeprivationRepeatsTitleAndFooterOnEveryPage_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("dog") << "WaterDep_Dog";
        QTest::newRow("cat") << "WaterDep_Cat";
    }

    // Both water deprivation sheets need at least two pages. Each page must carry the patient, vet
    // and practice lines and exactly one PageNumber block showing its own 1-based number. Each
    // page's title must also sit at the same top as on the first page.
    void waterDeprivationRepeatsTitleAndFooterOnEveryPage()
    {
        QFETCH(QString, name);
        Document document;
        QVERIFY(render(name, endocrineSampleRecord(), &document));
        QVERIFY(document.pages.size() >= 2);
        for (int p = 0; p < document.pages.size(); ++p) {
            const QStringList page = printedParagraphs(document, p);
            QVERIFY(page.contains("Patient: Pepper Smith"));
            QVERIFY(page.contains("Vet in charge: J. Harrow"));
            QVERIFY(page.contains("Riverside Surgery"));
            QVERIFY(page.contains("1 High Street, Lowtown"));
            const QList<const TextBlock *> number = blocksNamed(document, "PageNumber", p);
            QCOMPARE(number.size(), 1);
            QCOMPARE(number.first()->paragraphs, QStringList{QString::number(p + 1)});
            QCOMPARE(blocksNamed(document, "Title", p).first()->box.top(),
                     blocksNamed(document, "Title", 0).first()->box.top());
        }
        // The stages and both interpretations each print once.
        const QStringList printed = printedParagraphs(document);
        // Counted across the whole document, so the stages and interpretations are not repeated
        // with the title block on later pages.
        for (const char *text : {"Stage I: At Home", "Stage II: In Patient", "Stage III: In Patient",
                                 "Interpretation 1", "Interpretation 2"})
            QCOMPARE(printed.count(QString::fromUtf8(text)), 1);
    }
};

QTEST_MAIN(TestEndocrineSheets)
#include "tst_endocrine_sheets.moc"
