/*
 * Qt Test checks for ReportViewer, all run against the same three-page A4 document built by
 * threePages(). Each slot makes its own viewer and loads the document with setDocument. It then
 * drives the viewer through toolbar buttons found by object name, or through direct calls. It
 * checks the page number, the indicator text, which buttons are enabled, the zoom mode and
 * percent, the paper's pixel size and the emitted signals. The print tests swap the static print
 * dialog hook for a lambda that writes a PDF into a temporary directory, then clear the hook
 * again.
 */
#include "support/ScriptedMessages.h"

#include "reports/engine/Document.h"
#include "reports/viewer/ReportPageView.h"
#include "reports/viewer/ReportViewer.h"

#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QPrinter>
#include <QScrollArea>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>

using reports::ReportViewer;

namespace {

// Three A4 pages, each with one line of text naming its page.
reports::Document threePages()
{
    // Coordinates are in twips, the unit that fixedZoomSizesThePaper converts with a factor of
    // 1440 per logical inch.
    reports::Document document;
    document.templateName = "Fixture";
    document.pageSetup = reports::PageSetup::forPaper(reports::PaperSize::A4);
    for (int number = 1; number <= 3; ++number) {
        reports::Page page;
        page.number = number;
        reports::TextBlock block;
        block.objectName = "Text";
        block.box = QRect(1000, 1000, 6000, 300);
        reports::TextLine line;
        line.top = 1000;
        line.baseline = 1240;
        line.height = 300;
        // The text differs on each page, so the three pages can be told apart.
        line.fragments << reports::TextFragment{1000, QStringLiteral("Page %1 text").arg(number), {}};
        block.lines << line;
        block.paragraphs << QStringLiteral("Page %1 text").arg(number);
        page.texts << block;
        // A horizontal rule with both ends at y 800, above the text block.
        page.rules << reports::Rule{{700, 800}, {11980, 800}, 15, 0};
        document.pages << page;
    }
    return document;
}

// Finds a tool button by object name. qFatal ends the whole run when the name is missing, so a
// renamed button cannot lead to a null pointer inside a test.
QToolButton *button(ReportViewer &viewer, const char *name)
{
    auto *found = viewer.findChild<QToolButton *>(name);
    if (!found)
        qFatal("no button %s", name);
    return found;
}

// Text of the PageIndicator label, such as "Page 2 of 3" or "No pages".
QString indicator(ReportViewer &viewer)
{
    return viewer.findChild<QLabel *>("PageIndicator")->text();
}

}  // namespace

class TestReportViewer : public QObject {
    Q_OBJECT

private slots:
    void emptyViewerOffersNothing();
    void navigation_data();
    void navigation();
    void navigationButtonsFollowThePage();
    void newDocumentStartsOnFirstPage();
    void paperIsShownInTheScrollArea_data();
    void paperIsShownInTheScrollArea();
    void fixedZoomSizesThePaper_data();
    void fixedZoomSizesThePaper();
    void zoomSteps_data();
    void zoomSteps();
    void fitWidthAndFitPage();
    void fitFollowsTheWindowSize();
    void refreshButtonAsksTheOwner();
    void printsEveryPageToPdf();
    void cancelledPrintWritesNothing();
};

// With no document loaded, the page count and current page are both 0. The final nextPage() call
// bypasses the disabled button and must still leave the page at 0.
void TestReportViewer::emptyViewerOffersNothing()
{
    ReportViewer viewer;
    QCOMPARE(viewer.pageCount(), 0);
    QCOMPARE(viewer.currentPage(), 0);
    QCOMPARE(indicator(viewer), QString("No pages"));
    for (const char *name : {"FirstPage", "PreviousPage", "NextPage", "LastPage", "PrintReport", "ZoomIn"})
        QVERIFY2(!button(viewer, name)->isEnabled(), name);
    viewer.nextPage();
    QCOMPARE(viewer.currentPage(), 0);
}

void TestReportViewer::navigation_data()
{
    // clicks holds button object names pressed in order; page is the expected 1-based page
    // afterwards.
    QTest::addColumn<QStringList>("clicks");
    QTest::addColumn<int>("page");
    QTest::newRow("starts on the first page") << QStringList{} << 1;
    QTest::newRow("next") << QStringList{"NextPage"} << 2;
    QTest::newRow("next twice") << QStringList{"NextPage", "NextPage"} << 3;
    QTest::newRow("next stops at the end") << QStringList{"LastPage", "NextPage"} << 3;
    QTest::newRow("last") << QStringList{"LastPage"} << 3;
    QTest::newRow("previous from last") << QStringList{"LastPage", "PreviousPage"} << 2;
    QTest::newRow("first from last") << QStringList{"LastPage", "FirstPage"} << 1;
    QTest::newRow("previous stops at the start") << QStringList{"PreviousPage"} << 1;
}

void TestReportViewer::navigation()
{
    QFETCH(QStringList, clicks);
    QFETCH(int, page);
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.setDocument(threePages());
    for (const QString &name : clicks) {
        QToolButton *control = button(viewer, qPrintable(name));
        // Disabled buttons are skipped. In "next stops at the end", NextPage is disabled after
        // LastPage, so the page stays 3.
        if (control->isEnabled())
            QTest::mouseClick(control, Qt::LeftButton);
    }
    QCOMPARE(viewer.currentPage(), page);
    QCOMPARE(indicator(viewer), QStringLiteral("Page %1 of 3").arg(page));
}

void TestReportViewer::navigationButtonsFollowThePage()
{
    ReportViewer viewer;
    viewer.setDocument(threePages());
    // The spy is created after setDocument, so the opening page is not counted.
    QSignalSpy pages(&viewer, &ReportViewer::currentPageChanged);
    QVERIFY(!button(viewer, "FirstPage")->isEnabled());
    QVERIFY(!button(viewer, "PreviousPage")->isEnabled());
    QVERIFY(button(viewer, "NextPage")->isEnabled());
    viewer.showPage(2);
    QVERIFY(button(viewer, "PreviousPage")->isEnabled());
    QVERIFY(button(viewer, "NextPage")->isEnabled());
    viewer.showPage(99);  // beyond the end: the last page
    QCOMPARE(viewer.currentPage(), 3);
    QVERIFY(!button(viewer, "NextPage")->isEnabled());
    QVERIFY(!button(viewer, "LastPage")->isEnabled());
    // A negative request is clamped to the first page.
    viewer.showPage(-4);
    QCOMPARE(viewer.currentPage(), 1);
    // Three emissions: 2 from showPage(2), 3 from the clamped 99, and 1 from the clamped -4.
    QCOMPARE(pages.size(), 3);
    QCOMPARE(pages.last().first().toInt(), 1);
}

void TestReportViewer::newDocumentStartsOnFirstPage()
{
    // A rebound sheet must not open on a page of the previous patient's page count.
    ReportViewer viewer;
    viewer.setDocument(threePages());
    viewer.lastPage();
    reports::Document onePage = threePages();
    // Keeps only page 1, so the earlier current page of 3 no longer exists.
    onePage.pages.resize(1);
    viewer.setDocument(onePage);
    QCOMPARE(viewer.currentPage(), 1);
    QCOMPARE(indicator(viewer), QString("Page 1 of 1"));
    QVERIFY(!button(viewer, "NextPage")->isEnabled());
}

void TestReportViewer::paperIsShownInTheScrollArea_data()
{
    // step names a button clicked once after loading; the empty row checks the state as opened.
    QTest::addColumn<QString>("step");
    QTest::newRow("as opened") << "";
    QTest::newRow("next page") << "NextPage";
    QTest::newRow("zoom in") << "ZoomIn";
    QTest::newRow("fit page") << "FitPage";
    QTest::newRow("fit width") << "FitWidth";
}

void TestReportViewer::paperIsShownInTheScrollArea()
{
    // The paper must really be on screen, not merely sized: its holder in the scroll area has to
    // grow with it whatever the zoom the viewer starts at.
    QFETCH(QString, step);
    ReportViewer viewer;
    viewer.resize(900, 700);
    viewer.show();
    // Waits until the window is exposed, so the layout has given widgets their real geometry
    // before it is checked.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    viewer.setDocument(threePages());
    if (!step.isEmpty())
        QTest::mouseClick(button(viewer, qPrintable(step)), Qt::LeftButton);
    auto *area = viewer.findChild<QScrollArea *>("PageArea");
    auto *page = viewer.findChild<reports::ReportPageView *>("ReportPage");
    QVERIFY(page->isVisible());
    QVERIFY(!page->paperSizeInPixels().isEmpty());
    // The page widget must take exactly its size hint, so its holder can size itself around it.
    QCOMPARE(page->size(), page->sizeHint());
    const QRect inHolder = page->geometry();
    // The page geometry is in holder coordinates and must lie inside the holder rect; the failure
    // message prints both sizes.
    QVERIFY2(area->widget()->rect().contains(inHolder), qPrintable(QStringLiteral("holder %1x%2, page at %3,%4 %5x%6")
                                                                       .arg(area->widget()->width())
                                                                       .arg(area->widget()->height())
                                                                       .arg(inHolder.x())
                                                                       .arg(inHolder.y())
                                                                       .arg(inHolder.width())
                                                                       .arg(inHolder.height())));
}

void TestReportViewer::fixedZoomSizesThePaper_data()
{
    QTest::addColumn<int>("percent");
    QTest::newRow("25%") << 25;
    QTest::newRow("100%") << 100;
    QTest::newRow("200%") << 200;
}

void TestReportViewer::fixedZoomSizesThePaper()
{
    QFETCH(int, percent);
    ReportViewer viewer;
    viewer.setDocument(threePages());
    viewer.setZoomPercent(percent);
    QCOMPARE(viewer.zoomMode(), ReportViewer::ZoomMode::Fixed);
    QCOMPARE(viewer.zoomPercent(), percent);
    auto *page = viewer.findChild<reports::ReportPageView *>("ReportPage");
    QVERIFY(page);
    // At 100% and 96 dpi this is 96/1440 pixels per twip, so the paper becomes 794 by 1123 pixels.
    // The horizontal dpi is used for both axes.
    const double pixelsPerTwip = percent / 100.0 * viewer.logicalDpiX() / 1440.0;
    QCOMPARE(page->paperSizeInPixels(), QSize(qRound(11906 * pixelsPerTwip), qRound(16838 * pixelsPerTwip)));
    QCOMPARE(viewer.findChild<QComboBox *>("ZoomLevel")->currentText(), QStringLiteral("%1%").arg(percent));
}

void TestReportViewer::zoomSteps_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<QString>("control");
    QTest::addColumn<int>("expected");
    // The step depends on the starting level: 25 points around 100 but 100 points from 300. Each
    // row pins one neighbouring level.
    QTest::newRow("in from 100") << 100 << "ZoomIn" << 125;
    QTest::newRow("out from 100") << 100 << "ZoomOut" << 75;
    QTest::newRow("in from 300") << 300 << "ZoomIn" << 400;
    QTest::newRow("out from 50") << 50 << "ZoomOut" << 25;
}

void TestReportViewer::zoomSteps()
{
    QFETCH(int, start);
    QFETCH(QString, control);
    QFETCH(int, expected);
    ReportViewer viewer;
    viewer.setDocument(threePages());
    viewer.setZoomPercent(start);
    QTest::mouseClick(button(viewer, qPrintable(control)), Qt::LeftButton);
    QCOMPARE(viewer.zoomPercent(), expected);
}

void TestReportViewer::fitWidthAndFitPage()
{
    ReportViewer viewer;
    viewer.resize(900, 500);
    viewer.show();
    viewer.setDocument(threePages());
    auto *area = viewer.findChild<QScrollArea *>("PageArea");
    auto *page = viewer.findChild<reports::ReportPageView *>("ReportPage");

    QTest::mouseClick(button(viewer, "FitPage"), Qt::LeftButton);
    QCOMPARE(viewer.zoomMode(), ReportViewer::ZoomMode::FitPage);
    // In fit-page mode both paper dimensions must fit inside the viewport.
    QVERIFY(page->paperSizeInPixels().height() <= area->viewport()->height());
    QVERIFY(page->paperSizeInPixels().width() <= area->viewport()->width());
    const int fitPagePercent = viewer.zoomPercent();

    QTest::mouseClick(button(viewer, "FitWidth"), Qt::LeftButton);
    QCOMPARE(viewer.zoomMode(), ReportViewer::ZoomMode::FitWidth);
    QVERIFY(page->paperSizeInPixels().width() <= area->viewport()->width());
    // The 80-pixel tolerance allows for whatever margin the fit leaves beside the paper.
    QVERIFY(page->paperSizeInPixels().width() >= area->viewport()->width() - 80);
    // In a wide, low window the whole page is smaller than the page at full width.
    QVERIFY(viewer.zoomPercent() > fitPagePercent);
    // Fit modes are expected to leave the zoom combo box at index 0.
    QCOMPARE(viewer.findChild<QComboBox *>("ZoomLevel")->currentIndex(), 0);
}

void TestReportViewer::fitFollowsTheWindowSize()
{
    ReportViewer viewer;
    viewer.resize(600, 600);
    viewer.show();
    viewer.setDocument(threePages());
    viewer.fitWidth();
    const int narrow = viewer.zoomPercent();
    // Still in fit-width mode, so widening the window must raise the zoom.
    viewer.resize(1200, 600);
    QVERIFY(viewer.zoomPercent() > narrow);
    // Setting a percent switches to fixed mode, so the resize after it must not change the zoom.
    viewer.setZoomPercent(100);
    viewer.resize(700, 600);
    QCOMPARE(viewer.zoomPercent(), 100);  // a chosen zoom stays
}

void TestReportViewer::refreshButtonAsksTheOwner()
{
    ReportViewer viewer;
    viewer.setDocument(threePages());
    QSignalSpy refresh(&viewer, &ReportViewer::refreshRequested);
    QTest::mouseClick(button(viewer, "RefreshReport"), Qt::LeftButton);
    // Exactly one refreshRequested emission per click.
    QCOMPARE(refresh.size(), 1);
}

void TestReportViewer::printsEveryPageToPdf()
{
    // Kept alive for the whole test; its shown() list must be empty at the end, so printing shows
    // no message.
    ScriptedMessages messages;
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath("out.pdf");
    ReportViewer viewer;
    viewer.setDocument(threePages());
    int asked = 0;
    // The hook is static, so it affects every viewer until cleared. The lambda counts calls,
    // routes output to a PDF file and returns true to accept the dialog.
    ReportViewer::setPrintDialog([&](QPrinter *printer, QWidget *) {
        ++asked;
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(output);
        return true;
    });
    QSignalSpy printed(&viewer, &ReportViewer::printed);
    QTest::mouseClick(button(viewer, "PrintReport"), Qt::LeftButton);
    // Cleared before any check, because a failing QCOMPARE returns from the test and would leave
    // the hook set for later tests.
    ReportViewer::setPrintDialog({});
    QCOMPARE(asked, 1);
    QCOMPARE(printed.size(), 1);
    // The printed signal carries a bool, which must be true for a completed print.
    QVERIFY(printed.first().first().toBool());
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray pdf = file.readAll();
    QVERIFY(pdf.startsWith("%PDF"));
    // Counts page objects written in either form. "/Type /Pages" matches neither pattern, because
    // an "s" follows "Page", so the total is the page count, 3.
    QCOMPARE(pdf.count("/Type /Page\n") + pdf.count("/Type /Page "), 3);
    QVERIFY(messages.shown().isEmpty());
}

void TestReportViewer::cancelledPrintWritesNothing()
{
    QTemporaryDir dir;
    const QString output = dir.filePath("out.pdf");
    ReportViewer viewer;
    viewer.setDocument(threePages());
    ReportViewer::setPrintDialog([&](QPrinter *printer, QWidget *) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(output);
        // Returning false stands for a cancelled dialog, even though the output file name is
        // already set.
        return false;
    });
    QSignalSpy printed(&viewer, &ReportViewer::printed);
    viewer.print();
    ReportViewer::setPrintDialog({});
    // After a cancel, printed is never emitted and no file is written.
    QCOMPARE(printed.size(), 0);
    QVERIFY(!QFile::exists(output));
}

// QTEST_MAIN supplies main() with an application object. The moc include is needed because the
// Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(TestReportViewer)
#include "tst_report_viewer.moc"
