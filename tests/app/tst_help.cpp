// The program's help: every window has a page in the built collection, F1 opens the page of the
// window it is pressed in, and a missing or unreadable collection is named in a message.

#include "app/HelpKey.h"
#include "app/HelpPageView.h"
#include "app/HelpWindow.h"
#include "app/MainWindow.h"
#include "shell/AppState.h"
#include "shell/Help.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QHelpEngine>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>
#include <QtTest>

using namespace shell;

namespace {
// Object names of all the windows that each must map to a non-empty help topic present in the
// collection.
const QStringList &windowNames()
{
    static const QStringList names{"frmMain",         "frmProtoNeo",     "frmProtoTests",     "frmProtoOther",
                                   "frmCalculators",  "frmConverter",    "frmBrowser",        "frmAbout",
                                   "Disclaimer",      "Personalisation", "frmPreviewHistory", "frmProtoNeoRep",
                                   "frmProtoTestsRep"};
    return names;
}
}  // namespace

class tst_Help : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test: it drops any viewer function a test installed and closes leftover help
    // windows, so the next test starts with neither.
    void cleanup()
    {
        Help::install(nullptr);
        for (QWidget *window : QApplication::topLevelWidgets())
            if (window->objectName() == "HelpWindow")
                window->close();
    }

    void everyWindowHasAPageInTheCollection()
    {
        ScriptedMessages messages;
        // An empty topic opens the collection's index page, which is checked below.
        HelpWindow *help = HelpWindow::showTopic(nullptr, VORLAN_HELP_COLLECTION, QString());
        QVERIFY2(help, qPrintable(messages.texts().join('\n')));
        for (const QString &name : windowNames()) {
            const QString topic = Help::topicFor(name);
            QVERIFY2(!topic.isEmpty(), qPrintable(name));
            // Empty file data would mean the topic's page is absent from the built collection.
            QVERIFY2(!help->engine()->fileData(HelpWindow::topicUrl(topic)).isEmpty(), qPrintable(topic));
        }
        QVERIFY(!help->engine()->fileData(HelpWindow::topicUrl(QString())).isEmpty());
        QCOMPARE(help->page()->source(), HelpWindow::topicUrl("index"));
        QVERIFY(!help->page()->documentTitle().isEmpty());
        QVERIFY(messages.shown().isEmpty());

        // The earlier pointer is checked again, so the test expects showTopic to reuse the open
        // help window for a new topic.
        HelpWindow::showTopic(nullptr, VORLAN_HELP_COLLECTION, "chemotherapy");
        QCOMPARE(help->page()->source(), HelpWindow::topicUrl("chemotherapy"));
        QVERIFY(help->windowTitle().endsWith(" - Vorlan Help"));
    }

    void aMissingOrBrokenCollectionIsNamed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a collection") << QByteArray("this is not a help collection");
    }

    // An empty row writes no file, giving the missing case. Both cases must return null and show
    // one critical message that names the path.
    void aMissingOrBrokenCollectionIsNamed()
    {
        QFETCH(QByteArray, content);
        QTemporaryDir folder;
        const QString path = folder.filePath("Vorlan.qhc");
        if (!content.isEmpty()) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            file.write(content);
        }
        ScriptedMessages messages;
        QVERIFY(!HelpWindow::showTopic(nullptr, path, "chemotherapy"));
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().icon, MsgIcon::Critical);
        QVERIFY2(messages.last().text.contains(path), qPrintable(messages.last().text));
    }

    void withoutAViewerHelpSaysSo()
    {
        ScriptedMessages messages;
        // No viewer is installed here, so asking for help must show one critical message instead.
        QVERIFY(!Help::available());
        Help::show(nullptr, "chemotherapy");
        QCOMPARE(messages.shown().size(), 1);
        QCOMPARE(messages.last().icon, MsgIcon::Critical);
    }

    void f1OpensThePageOfTheWindowItIsPressedIn()
    {
        QStringList asked;
        // Records each requested topic instead of opening a viewer.
        Help::install([&asked](QWidget *, const QString &topic) { asked << topic; });
        HelpKey key;
        qApp->installEventFilter(&key);
        AppState::instance().appFolder = QDir::tempPath() + "/";

        frmMain window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        window.activateWindow();
        // F1 in the main window itself, with no page open, asks for "main-window".
        QTest::keyClick(&window, Qt::Key_F1);
        QCOMPARE(asked, QStringList{"main-window"});

        // Inside a page the page's own topic, whichever box has the focus.
        auto *page = new QWidget;
        page->setObjectName("frmProtoNeo");
        auto *box = new QLineEdit(page);
        QMdiSubWindow *sub = window.findChild<QMdiArea *>()->addSubWindow(page);
        sub->showMaximized();
        box->setFocus();
        // The focus is in a box inside the page named "frmProtoNeo", yet the topic is that page's,
        // "chemotherapy"; topicAt gives the same answer without a key press.
        QTest::keyClick(box, Qt::Key_F1);
        QCOMPARE(asked.last(), QString("chemotherapy"));
        QCOMPARE(HelpKey::topicAt(&window), QString("chemotherapy"));
        // Removed before the stack-allocated filter goes out of scope.
        qApp->removeEventFilter(&key);
    }

    void helpContentsOpensTheContents()
    {
        QStringList asked;
        Help::install([&asked](QWidget *, const QString &topic) { asked << topic; });
        frmMain window;
        // The Help Contents menu item and the toolbar's Help button each ask for the empty topic,
        // meaning the contents.
        window.findChild<QAction *>("mnuHelpContents")->trigger();
        window.findChild<QAction *>("Help")->trigger();  // the toolbar's button
        QCOMPARE(asked, (QStringList{QString(), QString()}));
    }
};

QTEST_MAIN(tst_Help)
#include "tst_help.moc"
