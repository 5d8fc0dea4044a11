// The report window's keys: pages, zoom, print and close from the keyboard and the wheel, and
// an open zoom list that keeps its own Esc.

#include "support/ScriptedMessages.h"

#include "reports/engine/Document.h"
#include "reports/engine/TemplateLoader.h"
#include "reports/sheets/ReportBinding.h"
#include "reports/viewer/ReportHostWindow.h"
#include "reports/viewer/ReportViewer.h"

#include <QApplication>
#include <QComboBox>
#include <QPushButton>
#include <QScrollArea>
#include <QtTest>

using reports::ReportHostWindow;
using reports::ReportViewer;

namespace {

// Builds an A4 document of count pages numbered from 1, each carrying one horizontal rule from x
// 700 to x 11980 at y 800 with thickness 15 and colour 0, and no text; the viewer tests use three
// pages, so paging has a first, a middle and a last page to land on.
reports::Document pages(int count)
{
    reports::Document document;
    document.templateName = "Fixture";
    document.pageSetup = reports::PageSetup::forPaper(reports::PaperSize::A4);
    for (int number = 1; number <= count; ++number) {
        reports::Page page;
        page.number = number;
        page.rules << reports::Rule{{700, 800}, {11980, 800}, 15, 0};
        document.pages << page;
    }
    return document;
}

// Installed as the template source for the whole run: whatever name is asked for, the same fixture
// file is loaded and then renamed to that name; on a load failure it returns false with the
// loader's error and leaves the name untouched.
bool chemoFixture(const QString &templateName, reports::Template *out, QString *error)
{
    if (!reports::TemplateLoader::loadFile(QFINDTESTDATA("fixtures/host/chemo_sheet.json"), out, error))
        return false;
    out->name = templateName;
    return true;
}

// Sends a vertical wheel turn of delta (in Qt's angle units, where 120 is one standard notch) at
// the widget's centre, with no pixel delta and no scroll phase; sendEvent delivers it
// synchronously, so the zoom can be checked as soon as this returns.
void sendWheel(QWidget *target, int delta, Qt::KeyboardModifiers modifiers)
{
    const QPointF at(target->width() / 2.0, target->height() / 2.0);
    QWheelEvent wheel(at, target->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
}

}  // namespace

class TestReportWindowKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void viewerKeys_data();
    void viewerKeys();
    void controlWheelZooms_data();
    void controlWheelZooms();
    void controlPPrints();
    void closeKeys_data();
    void closeKeys();
    void openZoomListKeepsItsEscape();
    void helpIsDisabledWhileThereIsNoHelp();

private:
    ReportHostWindow *openWindow();
    // Created fresh in init and dropped in cleanup, so messages recorded in one test never reach
    // the next; helpIsDisabledWhileThereIsNoHelp reads its shown() list.
    std::unique_ptr<ScriptedMessages> m_messages;
};

void TestReportWindowKeys::initTestCase()
{
    // Set once before any test, so every report window opened here is laid out from the
    // chemotherapy fixture whatever template it asks for.
    reports::ReportBinding::setTemplateSource(chemoFixture);
}

void TestReportWindowKeys::init()
{
    m_messages = std::make_unique<ScriptedMessages>();
    // Clears any print hook before each test; controlPPrints installs a lambda that captures a
    // local counter, and it must not outlive that test's frame.
    ReportViewer::setPrintDialog({});
}

void TestReportWindowKeys::cleanup()
{
    // Deletes the chemotherapy window a test may have left open (deleting null does nothing), so
    // the next openWindow starts with none registered.
    delete ReportHostWindow::openWindow(reports::ReportFamily::Chemotherapy);
    ReportViewer::setPrintDialog({});
    m_messages.reset();
}

// Opens the MCT sheet with a three-field record and no parent, then activates it and waits so key
// clicks reach it as a user's would; returns null if the window never becomes active, and passes
// through a null from showChemotherapyReport, which the callers' QVERIFY(window) turns into a
// failure.
ReportHostWindow *TestReportWindowKeys::openWindow()
{
    ReportHostWindow *window = ReportHostWindow::showChemotherapyReport(
        "MCT", {{"ProtoName", "MCT"}, {"AnName", "Rex"}, {"Required1i", 1.0}}, nullptr);
    if (window) {
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            return nullptr;
    }
    return window;
}

void TestReportWindowKeys::viewerKeys_data()
{
    QTest::addColumn<QList<int>>("keys");  // key combinations
    QTest::addColumn<int>("page");
    QTest::addColumn<int>("zoom");
    // Turns a braced list of key combinations into the combined ints the column holds; viewerKeys
    // decodes them with fromCombined.
    const auto K = [](std::initializer_list<QKeyCombination> keys) {
        QList<int> combined;
        for (QKeyCombination key : keys)
            combined << key.toCombined();
        return combined;
    };
    // Each row starts on page 1 at 100% in a three-page document. Three Page Downs stop at page 3,
    // so paging clamps at the last page; the zoom rows fit a 25-point step: plus or equals gives
    // 125, minus gives 75, minus twice gives 50.
    QTest::newRow("Page Down") << K({Qt::Key_PageDown}) << 2 << 100;
    QTest::newRow("Page Down past the end") << K({Qt::Key_PageDown, Qt::Key_PageDown, Qt::Key_PageDown}) << 3 << 100;
    QTest::newRow("End") << K({Qt::Key_End}) << 3 << 100;
    QTest::newRow("End, Page Up") << K({Qt::Key_End, Qt::Key_PageUp}) << 2 << 100;
    QTest::newRow("End, Home") << K({Qt::Key_End, Qt::Key_Home}) << 1 << 100;
    QTest::newRow("Ctrl+End, Ctrl+Home") << K({Qt::CTRL | Qt::Key_End, Qt::CTRL | Qt::Key_Home}) << 1 << 100;
    QTest::newRow("Ctrl+plus") << K({Qt::CTRL | Qt::Key_Plus}) << 1 << 125;
    QTest::newRow("Ctrl+equals") << K({Qt::CTRL | Qt::Key_Equal}) << 1 << 125;
    QTest::newRow("Ctrl+minus") << K({Qt::CTRL | Qt::Key_Minus}) << 1 << 75;
    QTest::newRow("Ctrl+minus twice") << K({Qt::CTRL | Qt::Key_Minus, Qt::CTRL | Qt::Key_Minus}) << 1 << 50;
}

void TestReportWindowKeys::viewerKeys()
{
    QFETCH(QList<int>, keys);
    QFETCH(int, page);
    QFETCH(int, zoom);
    // A bare viewer outside any host window, at a fixed 800×600 and a set 100% zoom, so every
    // row's expected page and zoom start from the same state.
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.setDocument(pages(3));
    viewer.setZoomPercent(100);
    viewer.show();
    QApplication::setActiveWindow(&viewer);
    QVERIFY(QTest::qWaitForWindowActive(&viewer));
    // Replays the whole sequence in order; page and zoom are compared only after the last key.
    for (int combined : keys) {
        const QKeyCombination key = QKeyCombination::fromCombined(combined);
        QTest::keyClick(&viewer, key.key(), key.keyboardModifiers());
    }
    QCOMPARE(viewer.currentPage(), page);
    QCOMPARE(viewer.zoomPercent(), zoom);
}

void TestReportWindowKeys::controlWheelZooms_data()
{
    QTest::addColumn<QList<int>>("deltas");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("zoom");
    // One notch up gives 125 and down gives 75. Three 40s sum to 120 and give exactly one step, so
    // small deltas accumulate; a lone 60 is half a notch and leaves 100; without Ctrl a full notch
    // scrolls instead and the zoom stays at 100.
    QTest::newRow("one notch up") << QList<int>{120} << Qt::KeyboardModifiers(Qt::ControlModifier) << 125;
    QTest::newRow("one notch down") << QList<int>{-120} << Qt::KeyboardModifiers(Qt::ControlModifier) << 75;
    QTest::newRow("touchpad steps add up")
        << QList<int>{40, 40, 40} << Qt::KeyboardModifiers(Qt::ControlModifier) << 125;
    QTest::newRow("small step alone does nothing")
        << QList<int>{60} << Qt::KeyboardModifiers(Qt::ControlModifier) << 100;
    QTest::newRow("without Ctrl it scrolls") << QList<int>{120} << Qt::KeyboardModifiers() << 100;
}

void TestReportWindowKeys::controlWheelZooms()
{
    QFETCH(QList<int>, deltas);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, zoom);
    ReportViewer viewer;
    viewer.resize(800, 600);
    viewer.setDocument(pages(3));
    viewer.setZoomPercent(100);
    viewer.show();
    // Only exposure is awaited, not activation: the wheel events go straight to the widget through
    // sendEvent.
    QVERIFY(QTest::qWaitForWindowExposed(&viewer));
    // The wheel is aimed at the viewport of the scroll area named "PageArea", where a user's wheel
    // over the paper lands.
    QWidget *paper = viewer.findChild<QScrollArea *>("PageArea")->viewport();
    for (int delta : deltas)
        sendWheel(paper, delta, modifiers);
    QCOMPARE(viewer.zoomPercent(), zoom);
}

void TestReportWindowKeys::controlPPrints()
{
    int asked = 0;
    // The hook captures asked by reference and returns false; init and cleanup clear it, so it
    // never runs after this frame ends.
    ReportViewer::setPrintDialog([&](QPrinter *, QWidget *) {
        ++asked;
        return false;  // cancelled: nothing printed
    });
    ReportHostWindow *window = openWindow();
    QVERIFY(window);
    // Ctrl+P goes to the host window rather than the viewer, and exactly one call to the hook is
    // expected, so one press opens the print dialog once.
    QTest::keyClick(window, Qt::Key_P, Qt::ControlModifier);
    QCOMPARE(asked, 1);
}

void TestReportWindowKeys::closeKeys_data()
{
    QTest::addColumn<int>("combined");
    QTest::newRow("Esc") << QKeyCombination(Qt::Key_Escape).toCombined();
    QTest::newRow("Ctrl+W") << QKeyCombination(Qt::CTRL | Qt::Key_W).toCombined();
}

void TestReportWindowKeys::closeKeys()
{
    QFETCH(int, combined);
    const QKeyCombination key = QKeyCombination::fromCombined(combined);
    // A QPointer, because closing may delete the window: it then reads null, which the check below
    // accepts just as it accepts a window that is merely hidden.
    QPointer<ReportHostWindow> window = openWindow();
    QVERIFY(window);
    // Focus sits in the viewer so the close key starts where a reader's keystroke would.
    window->viewer()->setFocus();
    QTest::keyClick(window->viewer(), key.key(), key.keyboardModifiers());
    QVERIFY(!window || !window->isVisible());
    // Once closed, no chemotherapy window is registered any more, so the lookup returns null.
    QVERIFY(!ReportHostWindow::openWindow(reports::ReportFamily::Chemotherapy));
}

void TestReportWindowKeys::openZoomListKeepsItsEscape()
{
    QPointer<ReportHostWindow> window = openWindow();
    QVERIFY(window);
    auto *zoom = window->findChild<QComboBox *>("ZoomLevel");
    zoom->setFocus();
    zoom->showPopup();
    // Polled, because the popup can appear only after events are processed.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget *popup = QApplication::activePopupWidget();
    // Esc goes to the popup's focus widget, or to the popup itself if it has none. The expectation
    // is that the list closes while the window stays open and visible, so the list, not the
    // window's close key, takes this Esc.
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key_Escape);
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(window);
    QVERIFY(window->isVisible());
}

void TestReportWindowKeys::helpIsDisabledWhileThereIsNoHelp()
{
    ReportHostWindow *window = openWindow();
    QVERIFY(window);
    auto *help = window->findChild<QPushButton *>("HHelp");
    QVERIFY(help);
    QVERIFY(!help->isEnabled());
    // A click on a disabled button is not delivered as a click, so no message may appear.
    QTest::mouseClick(help, Qt::LeftButton);
    QVERIFY(m_messages->shown().isEmpty());
}

QTEST_MAIN(TestReportWindowKeys)
#include "tst_report_window_keys.moc"
