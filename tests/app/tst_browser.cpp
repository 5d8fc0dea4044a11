// The support browser: the program's own local pages inside the main window, web links handed
// to the desktop's browser, a missing page reported in the page itself, and buttons that would do
// nothing for local pages disabled.

#include "app/MainWindow.h"
#include "app/frmBrowser.h"
#include "shell/AppState.h"
#include "support/ScriptedMessages.h"

#include <QAction>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <QToolBar>
#include <QtTest>

using namespace shell;

namespace {
// Writes a minimal HTML page whose title element is what the browser later shows as its window
// title, so tests can tell pages apart by title alone; QVERIFY returns from this helper only, so a
// failed open still lets the caller carry on.
void writePage(const QString &path, const QString &title, const QString &body)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(QStringLiteral("<html><head><title>%1</title></head><body>%2</body></html>").arg(title, body).toUtf8());
}

// Finds a toolbar action by its object name, such as "Back" or "Close", inside the toolbar named
// "tbToolBar"; it returns null if either is missing.
QAction *button(frmBrowser &browser, const char *key)
{
    return browser.findChild<QToolBar *>("tbToolBar")->findChild<QAction *>(QString::fromLatin1(key));
}
}  // namespace

class tst_Browser : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        // Set once, before any window is created, so every test below runs with it in the
        // environment.
        qputenv("VORLAN_NO_DESKTOP_BROWSER", "1");
        QVERIFY(m_folder.isValid());
        // The trailing slash matters: other code appends bare file names to this folder, for
        // example to build the starting address "…/Tech_Support.htm".
        AppState::instance().appFolder = m_folder.path() + QLatin1Char('/');
        // The first page links to the second by a relative name and to a web address, giving one
        // local and one outside link to click.
        writePage(m_folder.filePath("Tech_Support.htm"), "Vorlan support",
                  "<a href=\"second.htm\">second</a> <a href=\"https://example.org/x\">web</a>");
        writePage(m_folder.filePath("second.htm"), "Second page", "two");
    }

    void addressesLeadWhereTheyName_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("url");
        QTest::newRow("page of the program") << "Tech_Support.htm"
                                             << "file:///app/Tech_Support.htm";
        QTest::newRow("absolute file") << "/tmp/page.htm"
                                       << "file:///tmp/page.htm";
        QTest::newRow("file url") << "file:///srv/x.htm"
                                  << "file:///srv/x.htm";
        QTest::newRow("web") << "https://example.org/a"
                             << "https://example.org/a";
        QTest::newRow("web without scheme") << "www.example.org"
                                            << "https://www.example.org";
        QTest::newRow("blanks round it") << "  second.htm "
                                         << "file:///app/second.htm";
    }

    void addressesLeadWhereTheyName()
    {
        QFETCH(QString, text);
        QFETCH(QString, url);
        // The fixed folder "/app/" keeps the expected URLs independent of the temporary folder
        // used by the other tests.
        QCOMPARE(frmBrowser::addressFor(text, "/app/").toString(), url);
    }

    void opensTheSupportPageInsideTheMainWindow()
    {
        ScriptedMessages messages;
        frmMain window;
        window.show();
        // Both commands open a browser window, and the last sub-window is the one from the View
        // command; the test expects it to start on the support page in the program folder, titled
        // from that page's title element.
        window.findChild<QAction *>("mnuQuillonOnLine")->trigger();
        window.findChild<QAction *>("mnuViewWebBrowser")->trigger();
        const QList<QMdiSubWindow *> subs = window.findChild<QMdiArea *>()->subWindowList();
        QCOMPARE(subs.size(), 2);  // each command opens a browser of its own
        auto *browser = qobject_cast<frmBrowser *>(subs.last()->widget());
        QVERIFY(browser);
        QCOMPARE(browser->view()->source(), QUrl::fromLocalFile(m_folder.filePath("Tech_Support.htm")));
        QCOMPARE(browser->windowTitle(), QString("Vorlan support"));
        QVERIFY(messages.shown().isEmpty());
    }

    void linksBackAndForward()
    {
        // StartingAddress is set before show so that the first page loaded is the support page.
        frmBrowser browser;
        browser.StartingAddress = AppState::instance().appFolder + "Tech_Support.htm";
        browser.show();
        // Before any link is followed there is no history, and the remaining checks expect Stop
        // and Search to be disabled for a local page.
        QVERIFY(!button(browser, "Back")->isEnabled());
        QVERIFY(!button(browser, "Stop")->isEnabled());
        QVERIFY(!button(browser, "Search")->isEnabled());
        QVERIFY(!button(browser, "Help")->isEnabled());  // no help topic to show it
        // Emitting the signal stands for a click without needing the link's position on screen;
        // "second.htm" is resolved against the current page's folder.
        emit browser.view()->anchorClicked(QUrl("second.htm"));
        QCOMPARE(browser.windowTitle(), QString("Second page"));
        QVERIFY(button(browser, "Back")->isEnabled());
        button(browser, "Back")->trigger();
        QCOMPARE(browser.windowTitle(), QString("Vorlan support"));
        QVERIFY(button(browser, "Forward")->isEnabled());

        // The spy is attached before the web link is clicked, so exactly one handoff is expected.
        QSignalSpy outside(&browser, &frmBrowser::openedOutside);
        emit browser.view()->anchorClicked(QUrl("https://example.org/x"));
        QCOMPARE(outside.size(), 1);
        QCOMPARE(browser.windowTitle(), QString("Vorlan support"));  // this window stays where it was
    }

    void addressBoxAndMissingPage()
    {
        // No StartingAddress is set, so typed names are resolved against the program folder set in
        // initTestCase.
        frmBrowser browser;
        browser.show();
        auto *address = browser.findChild<QComboBox *>("cboAddress");
        address->setEditText("second.htm");
        QTest::keyClick(address->lineEdit(), Qt::Key_Return);
        QCOMPARE(browser.windowTitle(), QString("Second page"));
        // A name with no file behind it gives an in-page notice that includes the name, not a
        // message box.
        address->setEditText("nowhere.htm");
        QTest::keyClick(address->lineEdit(), Qt::Key_Return);
        QVERIFY(browser.view()->toPlainText().contains("This page cannot be shown"));
        QVERIFY(browser.view()->toPlainText().contains("nowhere.htm"));
    }

    void closeRemindsAndCloses()
    {
        ScriptedMessages messages;
        frmMain window;
        window.show();
        window.findChild<QAction *>("mnuViewWebBrowser")->trigger();
        auto *area = window.findChild<QMdiArea *>();
        // Only one browser was opened here, so the first sub-window is that browser.
        auto *browser = qobject_cast<frmBrowser *>(area->subWindowList().first()->widget());
        button(*browser, "Close")->trigger();
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().title, QString("Halvex Help"));
        QCOMPARE(messages.last().text,
                 QString("If you have connected to the Internet do not forget to disconnect after "
                         "you have finshed with the connection!"));
        // QTRY_COMPARE waits for the event loop, because the sub-window disappears only after the
        // message and the close have been processed.
        QTRY_COMPARE(area->subWindowList().size(), 0);
    }

private:
    // Lives as long as the test object, so the pages written in initTestCase stay on disk for
    // every test function.
    QTemporaryDir m_folder;
};

QTEST_MAIN(tst_Browser)
#include "tst_browser.moc"
