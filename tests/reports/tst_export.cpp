/*
 * Tests exporting a laid-out sheet to PDF, PNG and text, plus the PNG encoder, the row compressor,
 * page-file naming and clean-up, error messages, printing and painting. initTestCase lays out
 * fixtures/two_pages.json with neoRecord into m_document once, and most tests read that two-page
 * document. Exported files go into m_dir, one temporary folder shared by every test, so tests that
 * check leftover files use names of their own.
 */
#include "ReportTestSupport.h"

#include "reports/engine/PngEncoder.h"
#include "reports/engine/RowDeflater.h"
#include "reports/engine/ReportPainter.h"
#include "reports/engine/SheetExport.h"
#include "reports/engine/TextExport.h"
#include "reports/sheets/SheetRenderer.h"

#include <QImage>
#include <QPainter>
#include <QPrinter>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>
#include <zlib.h>

using namespace reports;
using namespace reports::testing;

namespace {

// Counts pixels whose grey level is below 128, as a rough measure of how much ink a page carries.
int darkPixels(const QImage &image)
{
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (qGray(image.pixel(x, y)) < 128)
                ++dark;
    return dark;
}

}  // namespace

class TestExport : public QObject {
    Q_OBJECT

private:
    // Laid out once in initTestCase and only read afterwards.
    // leftoverPagesOfALongerSheetAreRemoved works on a copy.
    Document m_document;
    // Shared output folder for all tests, removed with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        Template tmpl;
        QString error;
        const QString fixture = QFINDTESTDATA("fixtures/two_pages.json");
        // QFINDTESTDATA returns an empty string when the fixture cannot be found.
        QVERIFY(!fixture.isEmpty());
        QVERIFY2(TemplateLoader::loadFile(fixture, &tmpl, &error), qPrintable(error));
        QVERIFY2(layOut(tmpl, neoRecord(), &m_document, &error), qPrintable(error));
        // Later tests rely on exactly two pages: two PDF page objects, two MediaBoxes, two PNG
        // files.
        QCOMPARE(m_document.pages.size(), 2);
    }

    void textExportOrderAndFormFeeds()
    {
        // The footer date is made by the same function from a fixed date, so the expected text
        // follows whatever format that function gives.
        const QString date = LayoutEngine::printDateText(QDate(2024, 3, 5));
        const QString header = QStringLiteral("Protocol: CLL Ver 1\n"
                                              "Patient: Bramble\n"
                                              "Vet in charge: A. Vet\n"
                                              "Page: %1\n");
        // Shared by both pages. Each page's text ends with the date line and its newline.
        const QString footer =
            QStringLiteral("Riverside Surgery\n"
                           "1 High Street, Lowtown\n"
                           "Tel. No: 01234 567890, Fax No: 01234 567891, e-mail: desk@example.org\n") +
            date + u'\n';
        // Same top: left to right ("Weight:" before the aim text); the aim text is one line
        // although the layout wrapped it.
        const QString page1 = header.arg(1) +
                              QStringLiteral("Weight:\n"
                                             "Remission should be reached within 3-6 weeks. Determined by weekly "
                                             "haematology, which the practice arranges with the owner at each visit.\n"
                                             "12.50 kg (SA = 0.54 square metres)\n") +
                              footer;
        // The cells in page 2 print their texts on their own lines, with a tab kept inside "Side
        // effects:".
        const QString page2 = header.arg(2) +
                              QStringLiteral("Chlorambucil\n"
                                             "\n"
                                             "Side effects:\tanorexia, vomiting.\n"
                                             "1\n\n2\n") +
                              footer;
        // Pages are joined by a form feed and a newline, with nothing after the last page.
        QCOMPARE(TextExport::toText(m_document), page1 + QStringLiteral("\f\n") + page2);
        const TextBlock *aim = blocksNamed(m_document, "Aim").first();
        // Confirms the aim really wrapped in the layout, so its single line in the text export
        // shows lines being rejoined.
        QVERIFY(aim->lines.size() > 1);
    }

    void exportsEveryFormat_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("pdf") << "sheet.pdf";
        QTest::newRow("png") << "sheet.png";
        QTest::newRow("txt") << "sheet.txt";
        QTest::newRow("upper case extension") << "SHEET.PDF";
    }

    // Picks the check from the lower-cased suffix, so SHEET.PDF is checked as a PDF. Page objects
    // are counted only when a newline, return or space follows, so "/Type /Pages" is not counted.
    void exportsEveryFormat()
    {
        QFETCH(QString, name);
        const QString file = m_dir.filePath(name);
        QString error;
        QVERIFY2(exportDocument(m_document, file, &error), qPrintable(error));
        QFile out(file);
        QVERIFY(out.open(QIODevice::ReadOnly));
        const QByteArray head = out.read(8);
        const QString suffix = QFileInfo(file).suffix().toLower();
        if (suffix == "pdf") {
            QVERIFY(head.startsWith("%PDF"));
            out.seek(0);
            const QByteArray all = out.readAll();
            QCOMPARE(all.count("/Type /Page\n") + all.count("/Type /Page\r") + all.count("/Type /Page "), qsizetype(2));
        } else if (suffix == "png") {
            QVERIFY(head.startsWith("\x89PNG"));
        } else {
            out.seek(0);
            // The text file must hold exactly the UTF-8 of toText, with nothing added.
            QCOMPARE(QString::fromUtf8(out.readAll()), TextExport::toText(m_document));
        }
    }

    void pngHasOnePicturePerPage()
    {
        // When the variable is set, the document is also exported to the path it names so the
        // output can be looked at. A failure there fails the test.
        if (qEnvironmentVariableIsSet("VORLAN_KEEP_EXPORTS")) {
            QString keepError;
            QVERIFY(exportDocument(m_document, qEnvironmentVariable("VORLAN_KEEP_EXPORTS"), &keepError));
        }
        const QString file = m_dir.filePath("pages.png");
        QString error;
        QVERIFY2(exportDocument(m_document, file, &error), qPrintable(error));
        // Page 1 keeps the given name and page 2 gets "-2" before the suffix.
        QCOMPARE(pngPageFiles(file, 2), (QStringList{file, m_dir.filePath("pages-2.png")}));
        for (const QString &page : pngPageFiles(file, 2)) {
            QImage image(page);
            QVERIFY2(!image.isNull(), qPrintable(page));
            // A4 at 150 dpi.
            QCOMPARE(image.width(), qRound(11906 * 150 / 1440.0));
            QCOMPARE(image.height(), qRound(16838 * 150 / 1440.0));
            // Over 1000 dark pixels means each page image is not blank.
            QVERIFY(darkPixels(image) > 1000);
        }
    }

    void pngKeepsEveryPixelAndTheMark()
    {
        // Colours show a channel mix-up (a red rule drawn blue), grey the type's smoothing; the
        // picture is read back by Qt's own reader, as any viewer would read it.
        QImage image(301, 97, QImage::Format_RGB32);
        image.fill(Qt::white);
        // 5906 dots per metre is about 150 dpi (150 / 0.0254 ≈ 5905.5). It must survive the
        // encoding.
        image.setDotsPerMeterX(5906);
        image.setDotsPerMeterY(5906);
        image.setText(QStringLiteral("Software"), QStringLiteral("Vorlan sheet"));
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(QPen(QColor(255, 0, 0), 3));
        painter.drawLine(0, 10, 300, 90);
        painter.fillRect(20, 40, 30, 20, QColor(12, 200, 90));
        painter.setPen(Qt::black);
        painter.drawEllipse(QRectF(150.5, 20.5, 60, 40));
        painter.end();
        const std::optional<QByteArray> encoded = PngEncoder::encode(image);
        QVERIFY(encoded);
        QImage back = QImage::fromData(*encoded, "PNG");
        QVERIFY(!back.isNull());
        // The reader may return another pixel format, so the image is converted before the exact
        // pixel-for-pixel comparison.
        QCOMPARE(back.convertToFormat(QImage::Format_RGB32), image);
        QCOMPARE(back.text(QStringLiteral("Software")), QStringLiteral("Vorlan sheet"));
        QCOMPARE(back.dotsPerMeterX(), 5906);
        // A null image yields an empty optional, not an empty file.
        QVERIFY(!PngEncoder::encode(QImage()));

        // A picture wider than deflate reaches back for a row is compressed without copies of it.
        QImage wide(11000, 3, QImage::Format_RGB32);
        wide.fill(QColor(200, 10, 40));
        // A single black pixel makes the middle row differ from the rows around it.
        wide.setPixel(5000, 1, qRgb(0, 0, 0));
        const std::optional<QByteArray> wideEncoded = PngEncoder::encode(wide);
        QVERIFY(wideEncoded);
        QCOMPARE(QImage::fromData(*wideEncoded, "PNG").convertToFormat(QImage::Format_RGB32), wide);
    }

    void compressedRowsInflateToTheSame_data()
    {
        // zlib's own inflate checks the stream and its checksum; the lengths straddle the
        // checksum's sixteen-byte steps and its blocks, the contents the compressor's choices.
        QTest::addColumn<QByteArray>("data");
        QTest::addColumn<int>("rowLength");
        // A fixed seed gives the same noise on every run, so any failure can be repeated.
        QRandomGenerator random(12);
        auto noise = [&](int size) {
            QByteArray bytes(size, Qt::Uninitialized);
            for (char &byte : bytes)
                byte = char(random.bounded(256));
            return bytes;
        };
        // Empty data with a row length of 10 must still make a valid stream.
        QTest::newRow("no rows") << QByteArray() << 10;
        QTest::newRow("one byte") << QByteArray(1, '\xff') << 1;
        // 15, 16 and 17 straddle a 16-byte step, 4095 to 4097 a 4096 boundary, and 70001 a long
        // single row.
        for (int size : {15, 16, 17, 4095, 4096, 4097, 70001})
            QTest::addRow("one row of noise, %d bytes", size) << noise(size) << size;
        QTest::newRow("one long run") << QByteArray(3721 * 80, '\xff') << 3721;
        QByteArray rows;
        const QByteArray row = noise(501);
        for (int i = 0; i < 40; ++i)
            rows += i % 7 == 0 ? noise(501) : row;
        QTest::newRow("rows that repeat") << rows << 501;
        // Three 32768-byte rows of zeros followed by one row of noise.
        QTest::newRow("rows at the window's end") << QByteArray(32768 * 3, '\x00') + noise(32768) << 32768;
        // Eighteen one-byte rows: twelve repeats of one byte, then six of another.
        QTest::newRow("repeated rows shorter than a copy") << QByteArray(12, '\x07') + QByteArray(6, 'b') << 1;
        QTest::newRow("repeated rows of two bytes") << QByteArray(40, 'x') << 2;
        QTest::newRow("repeated rows just over a copy") << QByteArray(259 * 3, 'y') << 259;
        // Two different rows of noise, then two rows of one repeated byte.
        QTest::newRow("rows beyond the window") << noise(40000) + noise(40000) + QByteArray(80000, 'a') << 40000;
    }

    void compressedRowsInflateToTheSame()
    {
        QFETCH(QByteArray, data);
        QFETCH(int, rowLength);
        const QByteArray stream = RowDeflater::compress(data, rowLength);
        // The buffer is one byte larger than the data. A stream that inflates to more bytes fails
        // the size comparison, or makes uncompress return an error when it does not fit. Empty
        // data still gets a one-byte buffer.
        QByteArray back(data.size() + 1, Qt::Uninitialized);
        uLongf backSize = uLongf(back.size());
        QCOMPARE(uncompress(reinterpret_cast<Bytef *>(back.data()), &backSize,
                            reinterpret_cast<const Bytef *>(stream.constData()), uLong(stream.size())),
                 Z_OK);
        back.resize(qsizetype(backSize));
        QCOMPARE(back, data);
    }

    void leftoverPagesOfALongerSheetAreRemoved()
    {
        // An earlier four-page sheet under the same name: its pages 3 and 4 would pass for
        // pages of the new two-page sheet.
        const QString file = m_dir.filePath("again.png");
        Document longer = m_document;
        // Two copies are appended to the two pages, making six, and then cut back to four: pages
        // 1, 2, 1, 2.
        longer.pages << m_document.pages << m_document.pages;
        longer.pages.resize(4);
        QString error;
        QVERIFY2(exportDocument(longer, file, &error), qPrintable(error));
        // The four-page export has written again-3.png and again-4.png.
        QVERIFY(QFileInfo::exists(m_dir.filePath("again-4.png")));
        // A file of the user's that only looks like a page is kept.
        QFile own(m_dir.filePath("again-5.png"));
        QVERIFY(own.open(QIODevice::WriteOnly));
        own.write("not ours");
        own.close();

        // Exporting the two-page document to the same name must remove again-3 and again-4. The
        // user's again-5 stays.
        QVERIFY2(exportDocument(m_document, file, &error), qPrintable(error));
        QVERIFY(QFileInfo::exists(m_dir.filePath("again-2.png")));
        QVERIFY(!QFileInfo::exists(m_dir.filePath("again-3.png")));
        QVERIFY(!QFileInfo::exists(m_dir.filePath("again-4.png")));
        QVERIFY(QFileInfo::exists(m_dir.filePath("again-5.png")));

        // Nor is one that is the user's own picture right after the sheet.
        QImage picture(10, 10, QImage::Format_RGB32);
        picture.fill(Qt::red);
        // mine-3.png is never written by the exporter, and the two-page export of mine.png must
        // leave it in place.
        QVERIFY(picture.save(m_dir.filePath("mine-3.png")));
        QVERIFY2(exportDocument(m_document, m_dir.filePath("mine.png"), &error), qPrintable(error));
        QVERIFY(QFileInfo::exists(m_dir.filePath("mine-3.png")));
    }

    void pdfPaperFollowsThePageSetup_data()
    {
        QTest::addColumn<int>("paper");
        QTest::addColumn<QByteArray>("mediaBox");
        // MediaBox sizes in PDF points: 595 by 842 for A4, 612 by 792 for Letter. Each of the two
        // pages carries one.
        QTest::newRow("A4") << int(PaperSize::A4) << QByteArray("MediaBox [0 0 595.000000 842.000000]");
        QTest::newRow("Letter") << int(PaperSize::Letter) << QByteArray("MediaBox [0 0 612.000000 792.000000]");
    }

    void pdfPaperFollowsThePageSetup()
    {
        QFETCH(int, paper);
        QFETCH(QByteArray, mediaBox);
        Template tmpl;
        QString error;
        QVERIFY2(TemplateLoader::loadFile(QFINDTESTDATA("fixtures/two_pages.json"), &tmpl, &error), qPrintable(error));
        Document document;
        // The paper is chosen at layout time through the PageSetup, not at export.
        QVERIFY2(layOut(tmpl, neoRecord(), &document, &error, PageSetup::forPaper(PaperSize(paper))),
                 qPrintable(error));
        // The paper's number is put into the file name so the two rows do not share a file.
        const QString file = m_dir.filePath(QStringLiteral("paper-%1.pdf").arg(paper));
        QVERIFY2(exportDocument(document, file, &error), qPrintable(error));
        QFile pdf(file);
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        const QByteArray all = pdf.readAll();
        QCOMPARE(all.count(mediaBox), qsizetype(2));
    }

    void pngNamesForEveryPage_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QStringList>("expected");
        QTest::newRow("plain") << "/tmp/out/sheet.png"
                               << QStringList{"/tmp/out/sheet.png", "/tmp/out/sheet-2.png", "/tmp/out/sheet-3.png"};
        // The page number goes before the last suffix, which keeps its case. Dots earlier in the
        // folder or the name are left alone.
        QTest::newRow("dots in name") << "/tmp/a.b/CLL.v1.PNG"
                                      << QStringList{"/tmp/a.b/CLL.v1.PNG", "/tmp/a.b/CLL.v1-2.PNG",
                                                     "/tmp/a.b/CLL.v1-3.PNG"};
    }

    void pngNamesForEveryPage()
    {
        QFETCH(QString, file);
        QFETCH(QStringList, expected);
        // Only the names are worked out here, and no files are touched.
        QCOMPARE(pngPageFiles(file, 3), expected);
    }

    void failuresNameTheFileAndTheProblem_data()
    {
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("problem");
        QTest::newRow("pdf in a missing folder") << "/nonexistent-folder/sheet.pdf"
                                                 << "cannot write";
        QTest::newRow("png in a missing folder") << "/nonexistent-folder/sheet.png"
                                                 << "cannot write";
        QTest::newRow("txt in a missing folder") << "/nonexistent-folder/sheet.txt"
                                                 << "cannot write";
        // The error quotes the extension with its dot, or "(none)" when there is none.
        QTest::newRow("unknown extension") << "sheet.doc"
                                           << "unknown file type \".doc\"";
        QTest::newRow("no extension") << "sheet"
                                      << "unknown file type \"(none)\"";
    }

    void failuresNameTheFileAndTheProblem()
    {
        QFETCH(QString, file);
        QFETCH(QString, problem);
        // Relative names are put inside m_dir, and absolute paths are used as given.
        const QString path = file.startsWith('/') ? file : m_dir.filePath(file);
        QString error;
        QVERIFY(!exportDocument(m_document, path, &error));
        QVERIFY2(error.contains(path) && error.contains(problem), qPrintable(error));
        // A failed export must leave no file behind at the path.
        QVERIFY(!QFileInfo::exists(path));
    }

    void readOnlyFolderFails()
    {
        QTemporaryDir locked;
        QVERIFY(locked.isValid());
        // The folder is left readable and enterable by its owner, but not writable.
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
        const QString file = locked.filePath("sheet.pdf");
        QFile probe(locked.filePath("probe"));
        // If the probe can still be created, folder permissions are not being enforced (for
        // example, running as root). Then no export is attempted and the test is skipped.
        const bool ignored = probe.open(QIODevice::WriteOnly);
        QString error;
        const bool exported = !ignored && exportDocument(m_document, file, &error);
        // Write permission is restored before any skip or failure, so the temporary folder can be
        // removed.
        QFile::setPermissions(locked.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        if (ignored)
            QSKIP("running with rights that ignore folder permissions");
        QVERIFY(!exported);
        QVERIFY2(error.contains(file), qPrintable(error));
    }

    void printsToAPrinter()
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        const QString file = m_dir.filePath("printed.pdf");
        printer.setOutputFileName(file);
        // Prints through a PDF printer writing to a file, and expects more than 1000 bytes.
        QVERIFY(printDocument(m_document, &printer));
        QVERIFY(QFileInfo(file).size() > 1000);
        // An empty Document and a null printer both make printDocument return false.
        QVERIFY(!printDocument(Document(), &printer));
        QVERIFY(!printDocument(m_document, nullptr));
    }

    void paintingScalesToTheTarget()
    {
        // The same page painted at two sizes covers the same share of the paper.
        auto coverage = [&](int width) {
            // Keeps the A4 proportion of 16838 to 11906 at each width.
            const int height = qRound(width * 16838.0 / 11906.0);
            QImage image(width, height, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            ReportPainter::paintPage(painter, m_document, 0, QRectF(0, 0, width, height));
            painter.end();
            return double(darkPixels(image)) / (width * height);
        };
        const double small = coverage(600), large = coverage(1200);
        QVERIFY(small > 0);
        // The ink fractions at 600 and 1200 pixels wide may differ by less than 35% of the larger
        // size's fraction.
        QVERIFY2(qAbs(small - large) / large < 0.35, qPrintable(QStringLiteral("%1 vs %2").arg(small).arg(large)));
    }

    void picturesAreDrawn_data()
    {
        QTest::addColumn<QString>("image");
        QTest::newRow("logo") << "logo";
        QTest::newRow("heading") << "heading";
    }

    void picturesAreDrawn()
    {
        QFETCH(QString, image);
        QImage canvas(400, 200, QImage::Format_RGB32);
        canvas.fill(Qt::white);
        QPainter painter(&canvas);
        // The picture is drawn into a box inset 10 pixels, so pixel (2, 2) lies outside it.
        ReportPainter::paintPicture(painter, image, QRectF(10, 10, 380, 180));
        painter.end();
        int coloured = 0;
        for (int y = 0; y < canvas.height(); ++y)
            for (int x = 0; x < canvas.width(); ++x)
                if (canvas.pixel(x, y) != qRgb(255, 255, 255))
                    ++coloured;
        // More than 2000 non-white pixels means the named picture was actually drawn.
        QVERIFY(coloured > 2000);
        QCOMPARE(canvas.pixel(2, 2), qRgb(255, 255, 255));  // stays in its box
    }

    void renderSheetRefusesAnUnknownTemplate()
    {
        QString error;
        const QString file = m_dir.filePath("none.pdf");
        // An unknown template name fails, the error names it, and no file is written. A name that
        // climbs out of the folder with "../" is refused too.
        QVERIFY(!renderSheet("NoSuchSheet", {}, file, &error));
        QVERIFY2(error.contains("NoSuchSheet"), qPrintable(error));
        QVERIFY(!QFileInfo::exists(file));
        QVERIFY(!renderSheet("../secret", {}, file, &error));
    }
};

QTEST_MAIN(TestExport)
#include "tst_export.moc"
