// Every chemotherapy sheet, laid out on A4 and on Letter against the sample record, compared
// with the layout recorded in fixtures/sheet-baseline: the text export, the page count and every
// placed line, fragment, rule and picture. A change to the engine that moves or rewords anything
// on a sheet fails here. When a sheet is changed on purpose, run this test with
// VORLAN_WRITE_SHEET_BASELINE=1 to record the new layout, and review the diff before committing.

#include "ChemoSampleRecord.h"
#include "ReportTestSupport.h"
#include "reports/engine/TextExport.h"

#include <QDir>
#include <QFile>
#include <QtTest>

using namespace reports;
using namespace reports::testing;

namespace {

QString fontText(const Font &f)
{
    return QStringLiteral("%1 %2%3%4%5")
        .arg(f.family)
        .arg(f.pointSize)
        .arg(f.bold ? " bold" : "")
        .arg(f.italic ? " italic" : "")
        .arg(f.underline ? " underline" : "");
}

QString rectText(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}

// Everything the painter and the text export draw from, one item a line.
QString fingerprint(const Document &doc)
{
    QString out;
    QTextStream s(&out);
    s << "pages " << doc.pages.size() << "\n";
    for (const QString &w : doc.warnings)
        s << "warning " << w << "\n";
    for (const Page &page : doc.pages) {
        s << "page " << page.number << "\n";
        // By place, not by the order the layout happened to produce them in.
        QList<TextBlock> texts = page.texts;
        std::stable_sort(texts.begin(), texts.end(), [](const TextBlock &a, const TextBlock &b) {
            return std::tuple(a.box.top(), a.box.left(), a.objectName) <
                   std::tuple(b.box.top(), b.box.left(), b.objectName);
        });
        for (const TextBlock &b : texts) {
            s << " block " << b.objectName << " " << rectText(b.box) << " borders " << int(b.borders.left)
              << int(b.borders.top) << int(b.borders.right) << int(b.borders.bottom) << "\n";
            for (const TextLine &line : b.lines) {
                s << "  line " << line.top << " " << line.baseline << " " << line.height << "\n";
                for (const TextFragment &f : line.fragments)
                    s << "   at " << f.x << " [" << fontText(f.font) << "] " << f.text << "\n";
            }
        }
        QStringList others;
        for (const Rule &r : page.rules)
            others << QStringLiteral(" rule %1,%2 %3,%4 %5")
                              .arg(r.from.x())
                              .arg(r.from.y())
                              .arg(r.to.x())
                              .arg(r.to.y())
                              .arg(r.thickness) +
                          (r.colour != 0 ? QStringLiteral(" #%1").arg(r.colour, 6, 16, QLatin1Char('0')) : QString());
        for (const PlacedPicture &p : page.pictures)
            others << " picture " + p.image + " " + rectText(p.box);
        others.sort();
        for (const QString &o : others)
            s << o << "\n";
    }
    s << "text export\n" << TextExport::toText(doc);
    return out;
}

}  // namespace

class TestSheetBaseline : public QObject {
    Q_OBJECT

private slots:
    void sheetMatchesItsRecordedLayout_data()
    {
        QTest::addColumn<QString>("sheet");
        QTest::addColumn<int>("paper");
        for (const QString &sheet : kChemoSheets) {
            QTest::newRow(qPrintable(sheet + " A4")) << sheet << int(PaperSize::A4);
            QTest::newRow(qPrintable(sheet + " Letter")) << sheet << int(PaperSize::Letter);
        }
    }

    void sheetMatchesItsRecordedLayout()
    {
        QFETCH(QString, sheet);
        QFETCH(int, paper);
        Template tmpl;
        QString error;
        QVERIFY2(TemplateLoader::load(sheet, &tmpl, &error), qPrintable(error));
        Document doc;
        QVERIFY2(layOut(tmpl, sampleRecord(), &doc, &error, PageSetup::forPaper(PaperSize(paper))), qPrintable(error));
        const QString actual = fingerprint(doc);

        const QString file = QStringLiteral(VORLAN_SHEET_BASELINE_DIR "/%1-%2.txt")
                                 .arg(sheet, paper == int(PaperSize::A4) ? "A4" : "Letter");
        if (qEnvironmentVariableIsSet("VORLAN_WRITE_SHEET_BASELINE")) {
            QFile out(file);
            QVERIFY(out.open(QIODevice::WriteOnly | QIODevice::Truncate));
            out.write(actual.toUtf8());
            return;
        }
        QFile in(file);
        QVERIFY2(in.open(QIODevice::ReadOnly), qPrintable("no recorded layout: " + file));
        const QStringList expected = QString::fromUtf8(in.readAll()).split('\n');
        const QStringList got = actual.split('\n');
        for (int i = 0; i < qMin(expected.size(), got.size()); ++i)
            if (expected.at(i) != got.at(i))
                QFAIL(qPrintable(QStringLiteral("line %1 differs\n  recorded: %2\n  now:      %3")
                                     .arg(i + 1)
                                     .arg(expected.at(i), got.at(i))));
        QCOMPARE(got.size(), expected.size());
    }
};

QTEST_MAIN(TestSheetBaseline)
#include "tst_sheet_baseline.moc"
