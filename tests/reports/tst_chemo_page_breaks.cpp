// Where the chemotherapy sheets break between pages, on both papers and with the furniture at
// its tallest: a drug note stays whole on one page when it can, and says whose note goes on when
// it cannot; a heading stays with what follows it; no page holds the closing line alone.

#include "ChemoSampleRecord.h"
#include "reports/engine/Document.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/PageSetup.h"
#include "reports/engine/TemplateLoader.h"

#include <QRegularExpression>
#include <QSet>
#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

const QString kClosing = QStringLiteral("Your vet may wish to perform a number of blood samples");

// Fifty characters, the most a name or a practice field holds, in wide letters.
QString fullField(const QString &start)
{
    QString text = start;
    while (text.size() < 50)
        text += QStringLiteral(" Wm");
    text = text.left(50);
    text[49] = u'W';  // a name ends with a letter
    return text;
}

QVariantMap longDetailsRecord()
{
    QVariantMap r = sampleRecord();
    r["AnName"] = fullField("Wilhelmina");
    r["Vet"] = fullField("Dr Maximilian");
    for (const char *field : {"Surgery", "Address 1", "Address 2", "Tel No", "Fax No", "e-mail"})
        r[field] = fullField(field);
    return r;
}

QSet<QString> objectNamesOf(const Template &tmpl, SectionKind kind)
{
    QSet<QString> names;
    for (const Section &s : tmpl.sections)
        if (s.kind == kind)
            for (const ReportObject &o : s.objects)
                names.insert(o.name);
    return names;
}

QString firstLineText(const TextBlock &block)
{
    QString text;
    if (!block.lines.isEmpty())
        for (const TextFragment &f : block.lines.first().fragments)
            text += f.text;
    return text;
}

}  // namespace

class TestChemoPageBreaks : public QObject {
    Q_OBJECT

private slots:
    void breaks_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("paper");
        QTest::addColumn<bool>("longDetails");
        for (const QString &name : kChemoSheets)
            for (const auto &[paperName, paper] : {std::pair{"A4", PaperSize::A4}, {"Letter", PaperSize::Letter}})
                for (const bool longDetails : {false, true})
                    QTest::newRow(qPrintable(
                        QStringLiteral("%1 %2%3").arg(name, paperName, longDetails ? " long practice details" : "")))
                        << name << int(paper) << longDetails;
    }

    void breaks()
    {
        QFETCH(QString, name);
        QFETCH(int, paper);
        QFETCH(bool, longDetails);
        Template tmpl;
        QString error;
        QVERIFY2(TemplateLoader::load(name, &tmpl, &error), qPrintable(error));
        LayoutEngine engine(PageSetup::forPaper(PaperSize(paper)));
        engine.setPrintDate(QDate(2024, 3, 7));
        Document doc;
        QVERIFY2(engine.layout(tmpl, longDetails ? longDetailsRecord() : sampleRecord(), &doc, &error),
                 qPrintable(error));
        QVERIFY2(doc.warnings.isEmpty(), qPrintable(doc.warnings.join('\n')));
        const QSet<QString> header = objectNamesOf(tmpl, SectionKind::PageHeader);
        const QSet<QString> footer = objectNamesOf(tmpl, SectionKind::PageFooter);

        // The body's blocks of each page, top to bottom, and the room between header and footer.
        QList<QList<TextBlock>> pages;
        QList<int> rooms;
        for (const Page &page : doc.pages) {
            QList<TextBlock> body;
            int headerBottom = 0;
            int footerTop = doc.pageSetup.contentBottom();
            for (const TextBlock &b : page.texts) {
                if (header.contains(b.objectName))
                    headerBottom = std::max(headerBottom, b.box.bottom());
                else if (footer.contains(b.objectName))
                    footerTop = std::min(footerTop, b.box.top());
                else if (!b.lines.isEmpty())
                    body << b;
            }
            rooms << footerTop - headerBottom;
            std::stable_sort(body.begin(), body.end(),
                             [](const TextBlock &a, const TextBlock &b) { return a.box.top() < b.box.top(); });
            pages << body;
        }

        // No page holds the closing line alone (Lympho_2 ends with its drug notes instead).
        for (int p = 0; p < pages.size(); ++p) {
            QStringList blocks;
            for (const TextBlock &b : pages.at(p))
                blocks << b.objectName + ": " + b.paragraphs.join(' ').left(60);
            QVERIFY2(!pages.at(p).isEmpty(), qPrintable(QStringLiteral("page %1 is empty").arg(p + 1)));
            const bool closingAlone =
                pages.at(p).size() == 1 && pages.at(p).first().paragraphs.join(' ').startsWith(kClosing);
            QVERIFY2(!closingAlone,
                     qPrintable(QStringLiteral("page %1 holds only %2").arg(p + 1).arg(blocks.join(" | "))));
        }

        static const QRegularExpression noteName("_DrugNote\\d+$");
        static const QRegularExpression headingName("_(Heading|SubHeading)\\d+$");
        QHash<QString, int> firstPageOfNote;
        for (int p = 0; p < pages.size(); ++p) {
            const QList<TextBlock> &body = pages.at(p);
            const QString where = QStringLiteral("page %1: ").arg(p + 1);
            for (const TextBlock &b : body) {
                // A heading has something of its own below it on its page.
                if (headingName.match(b.objectName).hasMatch()) {
                    const bool followed = std::any_of(body.begin(), body.end(), [&](const TextBlock &other) {
                        return !headingName.match(other.objectName).hasMatch() &&
                               other.lines.first().top >= b.lines.last().top + b.lines.last().height;
                    });
                    QVERIFY2(followed, qPrintable(where + "the heading \"" + firstLineText(b) + "\" ends the page"));
                }
                if (!noteName.match(b.objectName).hasMatch())
                    continue;
                if (!firstPageOfNote.contains(b.objectName)) {
                    firstPageOfNote.insert(b.objectName, p);
                    continue;
                }
                // The part of a note on a later page: the note could not fit on one page, and
                // its part says whose note it is.
                const QString drug = b.paragraphs.isEmpty() ? QString() : b.paragraphs.first();
                QVERIFY2(
                    firstLineText(b).endsWith(" (continued)"),
                    qPrintable(where + "a drug note goes on without its drug's name: \"" + firstLineText(b) + "\""));
                int noteHeight = 0;
                for (int q = firstPageOfNote.value(b.objectName); q <= p; ++q)
                    for (const TextBlock &part : pages.at(q))
                        if (part.objectName == b.objectName)
                            noteHeight += part.box.height();
                QVERIFY2(noteHeight > rooms.at(p),
                         qPrintable(where + "\"" + drug + "\" is split though it fits on one page"));
            }
        }
        QVERIFY(!firstPageOfNote.isEmpty());
    }
};

QTEST_MAIN(TestChemoPageBreaks)
#include "tst_chemo_page_breaks.moc"
