// The chemotherapy page as a window: its keys with a drop-down list open, its drug columns, its
// tooltips and its messages.

#include "chemo/ChemoCatalogue.h"
#include "chemo/frmProtoNeo.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTimer>
#include <QToolTip>
#include <QtTest>

using namespace chemo;

// Each test gets a fresh database with two vets, a scripted message handler and, once showPage
// runs, a visible page. cleanup tears these down in reverse order.
class PageWindowTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void openListKeepsItsOwnEnterAndEscape_data();
    void openListKeepsItsOwnEnterAndEscape();
    void drugColumnsStayInPlace();
    void drugBoxTooltipsUseTheTooltipColours_data();
    void drugBoxTooltipsUseTheTooltipColours();
    void messagesAreReadableOnThePage();

private:
    void showPage();
    template <typename T> T *child(const QString &name) { return m_page->findChild<T *>(name); }
    // Maps each widget's origin into page coordinates, so boxes inside different nested layouts
    // are compared on one basis.
    int leftOf(const QString &name) { return child<QWidget>(name)->mapTo(m_page.get(), QPoint(0, 0)).x(); }

    std::unique_ptr<TempDatabase> m_file;
    std::unique_ptr<ScriptedMessages> m_messages;
    std::unique_ptr<frmProtoNeo> m_page;
};

void PageWindowTest::init()
{
    m_file = std::make_unique<TempDatabase>();
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
    // Two vets give VetList entries for its drop-down, so the Enter and Escape test has a list to
    // open.
    QVERIFY(m_file->exec("INSERT INTO Vets (Name) VALUES ('A Jones'), ('B Smith')"));
    m_messages = std::make_unique<ScriptedMessages>();
}

void PageWindowTest::cleanup()
{
    // The page goes first, so it is destroyed while the message handler and database it was opened
    // with still exist.
    m_page.reset();
    m_messages.reset();
    m_file.reset();
}

void PageWindowTest::showPage()
{
    m_page = frmProtoNeo::open();
    QVERIFY(m_page);
    // A fixed size keeps the measured column positions comparable within a test. Waiting for
    // activation makes key clicks reach the page.
    m_page->resize(1100, 800);
    m_page->show();
    QApplication::setActiveWindow(m_page.get());
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
}

void PageWindowTest::openListKeepsItsOwnEnterAndEscape_data()
{
    QTest::addColumn<QString>("list");
    QTest::addColumn<int>("key");
    // Four rows result: each of the two lists with Escape and with Enter.
    for (const char *list : {"StartDay", "VetList"}) {
        QTest::newRow(qPrintable(QString("%1, Esc").arg(list))) << QString(list) << int(Qt::Key_Escape);
        QTest::newRow(qPrintable(QString("%1, Enter").arg(list))) << QString(list) << int(Qt::Key_Return);
    }
}

void PageWindowTest::openListKeepsItsOwnEnterAndEscape()
{
    QFETCH(QString, list);
    QFETCH(int, key);
    showPage();
    QSignalSpy stored(m_page.get(), &frmProtoNeo::previewStored);
    QSignalSpy unloaded(m_page.get(), &frmProtoNeo::unloaded);
    // A weight is set so that Enter, once the list is closed, leads to a stored preview rather
    // than a refusal message.
    child<QLineEdit>("Weight")->setText("10");
    auto *box = child<QComboBox>(list);
    box->setFocus();
    box->showPopup();
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget *popup = QApplication::activePopupWidget();
    // While the popup is open it holds the keyboard, so the key goes to its focused item view (or
    // the popup itself). The page's own Enter and Escape handling must not see it.
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key(key));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QCOMPARE(unloaded.size(), 0);
    QCOMPARE(stored.size(), 0);
    QVERIFY(m_page->isVisible());
    QVERIFY(m_messages->shown().isEmpty());

    // With the list closed, the same key is the page's again.
    QTest::keyClick(box, Qt::Key(key));
    // With the list closed, Escape must unload the page once and Enter must store one preview.
    QCOMPARE(key == Qt::Key_Escape ? unloaded.size() : stored.size(), 1);
}

void PageWindowTest::drugColumnsStayInPlace()
{
    showPage();
    const QStringList columns{"Prep1", "Units1", "DR1i", "DR1m", "UnitsRate1", "Prep5", "DR5i"};
    QList<int> first;
    for (const QString &name : columns)
        first << leftOf(name);
    for (const char *species : {"Species_0", "Species_1"}) {
        child<QAbstractButton>(species)->click();
        // Every protocol button is clicked for each species in catalogue stacking order. Column
        // positions are checked after each click.
        for (int index : ChemoCatalogue::stackingOrder()) {
            child<QAbstractButton>(QString("Test_%1").arg(index))->click();
            // Lets the layout settle after the click before the columns are measured.
            QApplication::processEvents();
            for (int column = 0; column < columns.size(); ++column)
                QVERIFY2(leftOf(columns[column]) == first[column],
                         qPrintable(QString("%1 with %2 and protocol %3 at %4, first at %5")
                                        .arg(columns[column], species)
                                        .arg(index)
                                        .arg(leftOf(columns[column]))
                                        .arg(first[column])));
        }
    }
}

void PageWindowTest::drugBoxTooltipsUseTheTooltipColours_data()
{
    QTest::addColumn<QString>("control");
    QTest::newRow("induction box") << "DR1i";
    QTest::newRow("maintenance box") << "DR3m";
    QTest::newRow("species button") << "Species_1";
}

void PageWindowTest::drugBoxTooltipsUseTheTooltipColours()
{
    QFETCH(QString, control);
    showPage();
    QWidget *widget = child<QWidget>(control);
    QVERIFY(!widget->toolTip().isEmpty());
    QToolTip::showText(widget->mapToGlobal(QPoint(5, 5)), widget->toolTip(), widget);
    QLabel *tip = nullptr;
    // The visible tooltip is found as a top-level widget of Qt's internal tooltip class.
    // QTRY_VERIFY retries until it appears.
    QTRY_VERIFY((tip = [] {
        for (QWidget *top : QApplication::topLevelWidgets())
            if (top->inherits("QTipLabel") && top->isVisible())
                return qobject_cast<QLabel *>(top);
        return static_cast<QLabel *>(nullptr);
    }()));
    // The tip's background and text colours must match the application's tooltip palette, not the
    // page's palette.
    const QPalette expected = QToolTip::palette();
    QCOMPARE(tip->palette().color(tip->backgroundRole()), expected.color(QPalette::ToolTipBase));
    QCOMPARE(tip->palette().color(tip->foregroundRole()), expected.color(QPalette::ToolTipText));
    QToolTip::hideText();
}

void PageWindowTest::messagesAreReadableOnThePage()
{
    showPage();
    m_messages.reset();  // the real message box
    bool inspected = false;
    // The zero timer fires inside the modal message box's own event loop, so the lambda can
    // inspect the open box. done(0) then closes it so click() returns.
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        for (QLabel *label : box->findChildren<QLabel *>())
            QCOMPARE(label->palette().color(QPalette::WindowText), QApplication::palette().color(QPalette::WindowText));
        // A failing QVERIFY or QCOMPARE inside the lambda only leaves the lambda. This flag lets
        // the test see that every check ran.
        inspected = true;
        box->done(0);
    });
    child<QLineEdit>("Weight")->setText("");
    // With the weight empty, Prepare is refused and opens a message box, which the timer above
    // inspects.
    child<QAbstractButton>("Prepare")->click();  // refused: no weight
    QVERIFY(inspected);
}

QTEST_MAIN(PageWindowTest)
#include "tst_page_windows.moc"
