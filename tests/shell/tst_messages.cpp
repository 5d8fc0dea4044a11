// The Qt message box behind the one message interface: readable whatever window it belongs to,
// over that window, and with its whole title.

#include "shell/Messages.h"
#include "shell/UnclaimedKeys.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QVBoxLayout>
#include <QtTest>
#include <functional>

using namespace shell;

namespace {

// Shows `message` through the real message box and runs `inspect` on the box while it is open,
// then closes it.
void whileShown(QWidget *parent, const Message &message, const std::function<void(QMessageBox *)> &inspect)
{
    // The zero-delay timer fires only once an event loop runs; the test expects that to be the
    // message box's own modal loop inside show. A failed QVERIFY in the lambda returns from the
    // lambda only, so inspected stays false and the check after show reports it.
    bool inspected = false;
    QTimer::singleShot(0, [&] {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        QVERIFY(box);
        QVERIFY(QTest::qWaitForWindowExposed(box));
        inspect(box);
        inspected = true;
        // Ending the box with done(0) lets the modal loop finish so Messages::show returns.
        box->done(0);
    });
    Messages::show(parent, message);
    QVERIFY(inspected);
}

// A page as the chemotherapy page paints itself: white captions on a dark background.
QWidget *darkPage(QWidget *parent)
{
    // The object-name selector paints only the page itself; WA_StyledBackground is needed for a
    // plain QWidget to paint a style-sheet background. The QLabel rule turns every descendant
    // label white, which the box must not pick up.
    auto *page = new QWidget(parent);
    page->setObjectName("darkPage");
    page->setAttribute(Qt::WA_StyledBackground, true);
    page->setStyleSheet("QWidget#darkPage { background-color: rgb(128, 0, 0); } QLabel { color: white; }");
    auto *layout = new QVBoxLayout(page);
    layout->addWidget(new QLabel("Caption", page));
    return page;
}

}  // namespace

class tst_Messages : public QObject {
    Q_OBJECT
private slots:
    void textKeepsTheSystemColours_data();
    void textKeepsTheSystemColours();
    void standsOverTheWindowItBelongsTo_data();
    void standsOverTheWindowItBelongsTo();
    void wholeTitleFits_data();
    void wholeTitleFits();
    void ownerOfAPageNotYetShownIsTheActiveWindow();
    void openListKeepsItsOwnEnterAndEscape_data();
    void openListKeepsItsOwnEnterAndEscape();
};

void tst_Messages::textKeepsTheSystemColours_data()
{
    // The page is either a child of a main window or a top-level window of its own, so both ways a
    // colour could reach the box are covered.
    QTest::addColumn<bool>("insideMainWindow");
    QTest::newRow("page inside a main window") << true;
    QTest::newRow("page as its own window") << false;
}

void tst_Messages::textKeepsTheSystemColours()
{
    QFETCH(bool, insideMainWindow);
    QWidget main;
    main.resize(600, 400);
    QWidget *page = darkPage(insideMainWindow ? &main : nullptr);
    // A top-level page has no parent to delete it, so the unique_ptr owns it; inside the main
    // window the main window deletes it and ownPage holds null.
    std::unique_ptr<QWidget> ownPage(insideMainWindow ? nullptr : page);
    (insideMainWindow ? &main : page)->show();
    // The reference colour comes from the application palette, before any style sheet of the page
    // can affect the box.
    const QColor systemText = QApplication::palette().color(QPalette::WindowText);
    whileShown(page, Message{"Readable?", "Message from Vorlan", MsgIcon::Critical, MsgButtons::Ok},
               [&](QMessageBox *box) {
                   // Every label of the box, text and icon alike, must keep the system text colour
                   // rather than the page's white.
                   const QList<QLabel *> labels = box->findChildren<QLabel *>();
                   QVERIFY(!labels.isEmpty());
                   for (QLabel *label : labels)
                       QCOMPARE(label->palette().color(QPalette::WindowText), systemText);
                   // The box must not take over the page's dark red background either.
                   QVERIFY(box->palette().color(QPalette::Window) != QColor(128, 0, 0));
               });
}

void tst_Messages::standsOverTheWindowItBelongsTo_data()
{
    // Two different window places show that the box follows its window, not a fixed spot on the
    // screen.
    QTest::addColumn<QRect>("windowGeometry");
    QTest::newRow("top left") << QRect(20, 30, 500, 400);
    QTest::newRow("lower right") << QRect(300, 150, 450, 400);
}

void tst_Messages::standsOverTheWindowItBelongsTo()
{
    QFETCH(QRect, windowGeometry);
    QWidget main;
    main.setGeometry(windowGeometry);
    QWidget *page = darkPage(&main);
    main.show();
    QVERIFY(QTest::qWaitForWindowExposed(&main));
    whileShown(page, Message{"Over its window", {}, MsgIcon::Information, MsgButtons::Ok}, [&](QMessageBox *box) {
        // The page itself is passed, but the box's parent must be the page's top-level window.
        QCOMPARE(box->parentWidget(), &main);
        const QPoint offset = box->geometry().center() - main.geometry().center();
        // A Manhattan tolerance of 4 pixels allows for rounding; an offset of (2,-2) passes, (3,2)
        // fails.
        QVERIFY2(offset.manhattanLength() <= 4, qPrintable(QString("box centre %1,%2 window centre %3,%4")
                                                               .arg(box->geometry().center().x())
                                                               .arg(box->geometry().center().y())
                                                               .arg(main.geometry().center().x())
                                                               .arg(main.geometry().center().y())));
    });
}

void tst_Messages::wholeTitleFits_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");
    QTest::newRow("short message") << "Message from Vorlan"
                                   << "OK";
    // An empty title is allowed in; the box must still show a non-empty window title.
    QTest::newRow("application title") << ""
                                       << "x";
    QTest::newRow("long caption") << "Tessaly! NW 1. 2 - [Chemotherapeutic Protocols]"
                                  << "Do you really want to exit?";
}

void tst_Messages::wholeTitleFits()
{
    QFETCH(QString, title);
    QFETCH(QString, text);
    // With no parent there is no owning window to inherit a size or font from.
    whileShown(nullptr, Message{text, title, MsgIcon::None, MsgButtons::YesNo}, [&](QMessageBox *box) {
        QFont bold = box->font();
        bold.setBold(true);
        // A bold copy of the box font estimates the title-bar text; the box must be at least 100
        // pixels wider, so a 300-pixel title needs a box of at least 400.
        const int titleWidth = QFontMetrics(bold).horizontalAdvance(box->windowTitle());
        QVERIFY(!box->windowTitle().isEmpty());
        QVERIFY2(box->width() >= titleWidth + 100,
                 qPrintable(QString("box %1, title %2").arg(box->width()).arg(titleWidth)));
    });
}

void tst_Messages::ownerOfAPageNotYetShownIsTheActiveWindow()
{
    QWidget main;
    main.show();
    // ownerWindow of a parentless page falls back to the active window, so the test waits until
    // main really is active.
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    QWidget page;  // a page that fails while loading, before it is placed anywhere
    QCOMPARE(Messages::ownerWindow(&page), &main);
    QWidget *inside = darkPage(&main);
    QCOMPARE(Messages::ownerWindow(inside), &main);
    main.hide();
    // Once main is hidden it may no longer own messages, even for its own child; which window does
    // is not checked.
    QVERIFY(Messages::ownerWindow(inside) != &main);
}

void tst_Messages::openListKeepsItsOwnEnterAndEscape_data()
{
    // Each row gives the key, whether the combo's list is open, and how often each button must be
    // clicked.
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("listOpen");
    QTest::addColumn<int>("defaultClicks");
    QTest::addColumn<int>("cancelClicks");
    // An open list takes Enter and Escape for itself, closing it, so neither button may fire.
    QTest::newRow("Enter, list open") << int(Qt::Key_Return) << true << 0 << 0;
    QTest::newRow("keypad Enter, list open") << int(Qt::Key_Enter) << true << 0 << 0;
    QTest::newRow("Esc, list open") << int(Qt::Key_Escape) << true << 0 << 0;
    // With the list closed, Enter and keypad Enter press OK and Escape presses Cancel.
    QTest::newRow("Enter, list closed") << int(Qt::Key_Return) << false << 1 << 0;
    QTest::newRow("keypad Enter, list closed") << int(Qt::Key_Enter) << false << 1 << 0;
    QTest::newRow("Esc, list closed") << int(Qt::Key_Escape) << false << 0 << 1;
}

void tst_Messages::openListKeepsItsOwnEnterAndEscape()
{
    QFETCH(int, key);
    QFETCH(bool, listOpen);
    QFETCH(int, defaultClicks);
    QFETCH(int, cancelClicks);
    QWidget page;
    auto *layout = new QVBoxLayout(&page);
    auto *list = new QComboBox(&page);
    list->setEditable(true);
    list->addItems({"Monday", "Tuesday", "Wednesday"});
    auto *ok = new QPushButton("OK", &page);
    auto *cancel = new QPushButton("Cancel", &page);
    layout->addWidget(list);
    layout->addWidget(ok);
    layout->addWidget(cancel);
    // The test expects UnclaimedKeys to hand Enter and Escape that no control takes to ok and
    // cancel.
    UnclaimedKeys::forButtons(&page, ok, cancel);
    QSignalSpy okClicked(ok, &QPushButton::clicked);
    QSignalSpy cancelClicked(cancel, &QPushButton::clicked);
    page.show();
    // Key clicks only reach the page once it is the active window.
    QApplication::setActiveWindow(&page);
    QVERIFY(QTest::qWaitForWindowActive(&page));
    list->setFocus();
    if (listOpen) {
        list->showPopup();
        QTRY_VERIFY(QApplication::activePopupWidget());
        QWidget *popupFocus = QApplication::activePopupWidget()->focusWidget();
        // The key goes to the popup's focused view, or to the popup itself when it has none, as a
        // real keyboard would deliver it.
        QTest::keyClick(popupFocus ? popupFocus : QApplication::activePopupWidget(), Qt::Key(key));
        // Waiting until the popup is gone makes the counts include any click that a key leaking
        // past the popup would cause.
        QTRY_VERIFY(!QApplication::activePopupWidget());
    } else {
        // Keypad Enter carries KeypadModifier, as a real keypad sends it.
        QTest::keyClick(list, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    }
    QCOMPARE(okClicked.size(), defaultClicks);
    QCOMPARE(cancelClicked.size(), cancelClicks);
}

QTEST_MAIN(tst_Messages)
#include "tst_messages.moc"
