// The furniture every sheet of both families shares: the patient's and the vet's name in their
// title boxes, and the practice's details in the footer, with the longest texts they may hold.

#include "ChemoSampleRecord.h"
#include "EndocrineSampleRecord.h"
#include "reports/engine/Document.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/PageSetup.h"
#include "reports/engine/TemplateLoader.h"
#include "reports/engine/TextMeasurer.h"

#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

bool isChemo(const QString &sheet)
{
    // Any sheet not listed among the chemotherapy sheets is treated as endocrine.
    return kChemoSheets.contains(sheet);
}

QVariantMap recordFor(const QString &sheet)
{
    return isChemo(sheet) ? sampleRecord() : endocrineSampleRecord();
}

// Fifty characters, the most a name or a practice field holds: "W" is the widest letter.
QString fifty(const QString &start, bool spaces)
{
    QString text = start;
    while (text.size() < 50)
        text += spaces ? QStringLiteral(" Wm") : QStringLiteral("W");
    text = text.left(50);
    text[49] = u'W';  // a name ends with a letter
    return text;
}

// Lays out with a fixed print date so the PrintDate footer text is the same on every run; returns
// false with the message if loading or layout fails.
bool layOut(const QString &sheet, const QVariantMap &record, PaperSize paper, Document *doc, QString *error)
{
    Template tmpl;
    if (!TemplateLoader::load(sheet, &tmpl, error))
        return false;
    LayoutEngine engine(PageSetup::forPaper(paper));
    engine.setPrintDate(QDate(2024, 3, 7));
    return engine.layout(tmpl, record, doc, error);
}

// Joins the fragments with nothing between them, so the result matches the source text only when
// the fragments carry their own spaces.
QString lineText(const TextLine &line)
{
    QString text;
    for (const TextFragment &f : line.fragments)
        text += f.text;
    return text;
}

// Takes the last fragment as the rightmost and adds its measured width, rounded up; the line must
// have at least one fragment.
int rightOf(const TextLine &line)
{
    const TextFragment &last = line.fragments.last();
    return last.x + int(std::ceil(TextMeasurer::width(last.font, last.text)));
}

QRect lineRect(const TextLine &line)
{
    // The bottom is top + height - 1 because QRect's corner form includes both corners: top 100
    // with height 20 gives bottom 119.
    return QRect(QPoint(line.fragments.first().x, line.top), QPoint(rightOf(line), line.top + line.height - 1));
}

QStringList allSheets()
{
    return kChemoSheets + kEndocrineSheets;
}

}  // namespace

class TestSheetFurniture : public QObject {
    Q_OBJECT

private slots:
    void namesShowWholeOnOneLine_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("vet");
        QTest::addColumn<bool>("shrunk");
        for (const QString &sheet : allSheets()) {
            QTest::newRow(qPrintable(sheet + " short")) << sheet << "Rex"
                                                        << "A. Vet" << false;
            QTest::newRow(qPrintable(sheet + " fifty characters with spaces"))
                << sheet << fifty("Wilhelmina", true) << fifty("Dr Maximilian", true) << true;
            QTest::newRow(qPrintable(sheet + " fifty characters, no space"))
                << sheet << fifty("", false) << fifty("", false) << true;
        }
    }

    void namesShowWholeOnOneLine()
    {
        QFETCH(QString, sheet);
        QFETCH(QString, name);
        QFETCH(QString, vet);
        QFETCH(bool, shrunk);
        QVariantMap record = recordFor(sheet);
        // The chemotherapy record keeps the patient's name under "AnName", the endocrine one under
        // "Name"; both use "Vet".
        record[isChemo(sheet) ? "AnName" : "Name"] = name;
        record["Vet"] = vet;
        Document doc;
        QString error;
        QVERIFY2(layOut(sheet, record, PaperSize::A4, &doc, &error), qPrintable(error));
        // Nothing may be cut from the sheet; on failure the message lists the cut objects.
        QVERIFY2(doc.cutObjects.isEmpty(), qPrintable(doc.cutObjects.join(", ")));
        int titles = 0;
        for (const Page &page : doc.pages)
            for (const TextBlock &block : page.texts) {
                QString expected;
                if (block.objectName == "Title")
                    expected = "Patient: " + name;
                else if (block.objectName == "Vet")
                    expected = "Vet in charge: " + vet;
                else
                    continue;
                ++titles;
                // Even fifty Ws must stay on one line: the name shrinks rather than wraps.
                QCOMPARE(block.lines.size(), 1);
                const TextLine &line = block.lines.first();
                QCOMPARE(lineText(line), expected);
                // The bound left + width + 1 lets the text reach two units past box.right(), the
                // edge the message prints.
                QVERIFY2(rightOf(line) <= block.box.left() + block.box.width() + 1,
                         qPrintable(QStringLiteral("%1 runs to %2, past its box's edge at %3")
                                        .arg(block.objectName)
                                        .arg(rightOf(line))
                                        .arg(block.box.right())));
                QVERIFY(line.top + line.height <= block.box.bottom() + 1);
                const double size = line.fragments.first().font.pointSize;
                QVERIFY2(size >= 7, qPrintable(QString::number(size)));
                // Short names must print at 16 points or more, long ones below 16, and neither
                // below the 7-point floor checked above.
                QCOMPARE(size < 16, shrunk);
                // Shrinking changes only the size: the paragraph text stays exactly the expected
                // string.
                QCOMPARE(block.paragraphs, QStringList{expected});
            }
        // At least the Title and the Vet blocks must be found; more count when a page repeats
        // them.
        QVERIFY(titles >= 2);
    }

    void footerShowsEveryPracticeField_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("spaces");
        for (const QString &sheet : allSheets())
            for (const auto &[paperName, paper] : {std::pair{"A4", PaperSize::A4}, {"Letter", PaperSize::Letter}}) {
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 with spaces").arg(sheet, paperName)))
                    << sheet << int(paper) << true;
                QTest::newRow(qPrintable(QStringLiteral("%1 %2 no space").arg(sheet, paperName)))
                    << sheet << int(paper) << false;
            }
    }

    void footerShowsEveryPracticeField()
    {
        QFETCH(QString, sheet);
        QFETCH(int, paper);
        QFETCH(bool, spaces);
        QVariantMap record = recordFor(sheet);
        // Each of the six fields gets fifty characters beginning with its own key, e.g. "Tel No"
        // padded with " Wm".
        for (const char *field : {"Surgery", "Address 1", "Address 2", "Tel No", "Fax No", "e-mail"})
            record[field] = fifty(field, spaces);
        // The footer joins the two address lines with ", ", and the telephone, fax and e-mail with
        // their labels.
        const QHash<QString, QString> expected{
            {"Surgery", record["Surgery"].toString()},
            {"Address", record["Address 1"].toString() + ", " + record["Address 2"].toString()},
            {"TelFax", "Tel. No: " + record["Tel No"].toString() + ", Fax No: " + record["Fax No"].toString() +
                           ", e-mail: " + record["e-mail"].toString()}};
        Document doc;
        QString error;
        QVERIFY2(layOut(sheet, record, PaperSize(paper), &doc, &error), qPrintable(error));
        QVERIFY2(doc.cutObjects.isEmpty(), qPrintable(doc.cutObjects.join(", ")));
        // Five footer objects are checked for their box, the paper's edge, font size and overlap;
        // only the three with expected text are compared word for word.
        const QStringList footer{"Surgery", "Address", "TelFax", "PrintDate", "PageNumber"};
        for (int p = 0; p < doc.pages.size(); ++p) {
            const QString where = QStringLiteral("page %1: ").arg(p + 1);
            QList<QPair<QString, QRect>> lines;
            int shown = 0;
            for (const TextBlock &block : doc.pages.at(p).texts) {
                if (!footer.contains(block.objectName))
                    continue;
                QString joined;
                for (const TextLine &line : block.lines) {
                    joined += lineText(line);
                    lines << qMakePair(block.objectName, lineRect(line));
                    QVERIFY2(rightOf(line) <= block.box.left() + block.box.width() + 1,
                             qPrintable(where + block.objectName + " runs past its box"));
                    QVERIFY2(line.top + line.height <= doc.pageSetup.contentBottom(),
                             qPrintable(where + block.objectName + " runs off the paper"));
                    // Footer text may not shrink below 8 points.
                    QVERIFY(line.fragments.first().font.pointSize >= 8);
                }
                if (!expected.contains(block.objectName))
                    continue;
                ++shown;
                // Wrapped lines lose the space they broke at, nothing else.
                QCOMPARE(joined.remove(' '), QString(expected.value(block.objectName)).remove(' '));
            }
            // Every page must show all three text fields of the footer.
            QCOMPARE(shown, 3);
            // Each pair of lines from different footer objects must not intersect; lines of one
            // object may touch one another.
            for (int i = 0; i < lines.size(); ++i)
                for (int j = i + 1; j < lines.size(); ++j)
                    QVERIFY2(lines.at(i).first == lines.at(j).first ||
                                 !lines.at(i).second.intersects(lines.at(j).second),
                             qPrintable(where + lines.at(i).first + " is printed over " + lines.at(j).first));
        }
    }
};

QTEST_MAIN(TestSheetFurniture)
#include "tst_sheet_furniture.moc"
