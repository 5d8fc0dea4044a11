// The main window as the user sees it: its icons, the toolbar's check mark, the exit question's
// caption with a page maximised.

#include "app/MainWindow.h"
#include "app/ProgramIcons.h"
#include "shell/Settings.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QToolBar>
#include <QToolButton>
#include <QtTest>

using namespace shell;

namespace {
QWidget *makePage(QWidget *parent)
{
    auto *page = new QLineEdit(parent);
    page->setWindowTitle("Chemotherapeutic Protocols");
    return page;
}

// Share of the picture that is drawn (not transparent).
double drawnShare(const QImage &image)
{
    int drawn = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            drawn += qAlpha(image.pixel(x, y)) > 0 ? 1 : 0;
    return double(drawn) / (image.width() * image.height());
}
}  // namespace

class tst_MainWindowLooks : public QObject {
    Q_OBJECT
private slots:
    void init() { QFile::remove(Settings::filePath()); }
    void ownDrawingsAreDrawn_data();
    void ownDrawingsAreDrawn();
    void everyWindowShowsTheProgramIcon();
    void toolbarButtonsHavePictures();
    void unusablePageButtonsLookAlike();
    void viewToolbarFollowsTheToolbar_data();
    void viewToolbarFollowsTheToolbar();
    void exitQuestionCarriesTheMainCaption();
};

void tst_MainWindowLooks::ownDrawingsAreDrawn_data()
{
    QTest::addColumn<QString>("file");
    for (const char *file :
         {"vorlan.svg", "exit.svg", "close-page.svg", "printer.svg", "options.svg", "mail.svg", "help.svg"})
        QTest::newRow(file) << QString(file);
}

void tst_MainWindowLooks::ownDrawingsAreDrawn()
{
    // An SVG the program cannot draw (no SVG support installed, a broken file) gives an empty
    // picture, and the button would show nothing.
    QFETCH(QString, file);
    const QImage image = ProgramIcons::ownDrawing(qPrintable(file)).pixmap(32, 32).toImage();
    QVERIFY(!image.isNull());
    QVERIFY2(drawnShare(image) > 0.2, qPrintable(QString::number(drawnShare(image))));
}

void tst_MainWindowLooks::everyWindowShowsTheProgramIcon()
{
    frmMain window;
    QVERIFY(!QApplication::windowIcon().isNull());
    QCOMPARE(QApplication::windowIcon().pixmap(32).toImage(), ProgramIcons::program().pixmap(32).toImage());
    QWidget other;  // a window of its own, such as a report window
    QCOMPARE(other.windowIcon().pixmap(32).toImage(), ProgramIcons::program().pixmap(32).toImage());
}

void tst_MainWindowLooks::toolbarButtonsHavePictures()
{
    frmMain window;
    for (const char *key : {"Exit", "CClose", "Print", "OptionsBut", "Browser", "Help"}) {
        auto *action = window.findChild<QAction *>(key);
        QVERIFY2(action, key);
        const QImage image = action->icon().pixmap(32, 32).toImage();
        QVERIFY2(drawnShare(image) > 0.15, key);
    }
}

void tst_MainWindowLooks::unusablePageButtonsLookAlike()
{
    frmMain window;
    QImage first;
    for (int page = 0; page < frmMain::PageCount; ++page) {
        QToolButton *button = window.pageButton(frmMain::Page(page));
        QVERIFY(!button->isEnabled());
        const QImage image = button->icon().pixmap(QSize(40, 32), QIcon::Disabled).toImage();
        const QImage usable = button->icon().pixmap(QSize(40, 32), QIcon::Normal).toImage();
        QVERIFY(image != usable);
        // The tile beside the letters is the same grey on every button.
        const QRgb tile = image.pixel(4, 16);
        if (page == 0)
            first = image;
        QCOMPARE(tile, first.pixel(4, 16));
        QCOMPARE(qRed(tile), qGreen(tile));
        QCOMPARE(qGreen(tile), qBlue(tile));
    }
}

void tst_MainWindowLooks::viewToolbarFollowsTheToolbar_data()
{
    QTest::addColumn<bool>("hideFromToolbarMenu");
    QTest::newRow("hidden from its right-click menu") << true;
    QTest::newRow("hidden from View > Toolbar") << false;
}

void tst_MainWindowLooks::viewToolbarFollowsTheToolbar()
{
    QFETCH(bool, hideFromToolbarMenu);
    frmMain window;
    window.show();
    auto *bar = window.findChild<QToolBar *>("tbToolBar");
    auto *item = window.findChild<QAction *>("mnuViewToolbar");
    // The right-click menu of the toolbar area offers the toolbar's own show/hide item.
    (hideFromToolbarMenu ? bar->toggleViewAction() : item)->trigger();
    QVERIFY(!bar->isVisible());
    QVERIFY(!item->isChecked());
    item->trigger();  // the next click shows it again
    QVERIFY(bar->isVisible());
    QVERIFY(item->isChecked());
    bar->toggleViewAction()->trigger();
    QVERIFY(!item->isChecked());
    bar->toggleViewAction()->trigger();
    QVERIFY(item->isChecked());
}

void tst_MainWindowLooks::exitQuestionCarriesTheMainCaption()
{
    ScriptedMessages messages;
    messages.answer(MsgAnswer::No);
    frmMain window;
    window.setPageFactory(frmMain::ProtoNeo, makePage);
    window.show();
    QVERIFY(window.showPage(frmMain::ProtoNeo));
    window.close();
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().title, QString("Tessaly! NW 1. 2"));
}

QTEST_MAIN(tst_MainWindowLooks)
#include "tst_mainwindow_looks.moc"
