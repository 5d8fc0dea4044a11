// The endocrine page inside the main window: its page button, the Tools menu item and the
// release of the button when the page unloads.

#include "app/MainWindow.h"
#include "app/PageRegistry.h"
#include "shell/Settings.h"
#include "support/PageDriver.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include <QAction>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QToolButton>
#include <QtTest>

using namespace shell;

class EndocrinePageWiringTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pageButtonOpensAndUnloadReleases();
    void toolsMenuPutsTheUsualPreparationBack();

private:
    std::unique_ptr<TempDatabase> m_file;
};

void EndocrinePageWiringTest::init()
{
    QFile::remove(Settings::filePath());
    m_file = std::make_unique<TempDatabase>();
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
}

// Same cycle as for the other pages: the button opens the page maximised and checked, and CClose
// deletes the page and unchecks the button, all without any message.
void EndocrinePageWiringTest::pageButtonOpensAndUnloadReleases()
{
    ScriptedMessages messages;
    frmMain window;
    registerPages(window);
    window.show();
    window.pageButton(frmMain::ProtoTests)->click();
    QPointer<QWidget> page = window.page(frmMain::ProtoTests);
    QVERIFY(page);
    QCOMPARE(page->objectName(), QStringLiteral("frmProtoTests"));
    QVERIFY(window.findChild<QMdiArea *>()->activeSubWindow()->isMaximized());
    QVERIFY(window.pageButton(frmMain::ProtoTests)->isChecked());

    PageDriver(page).click("CClose");
    // Waits for the deferred deletion that clears the QPointer.
    QTRY_VERIFY(!page);
    QVERIFY(!window.pageButton(frmMain::ProtoTests)->isChecked());
    QVERIFY(messages.shown().isEmpty());
}

// The Tools item opens the page with the dexamethasone preparation of 5 mg/ml. Triggering it again
// on the open page puts that value back over a typed 2.
void EndocrinePageWiringTest::toolsMenuPutsTheUsualPreparationBack()
{
    ScriptedMessages messages;
    frmMain window;
    registerPages(window);
    window.show();
    auto *toolsItem = window.findChild<QAction *>("mnuProtoTest");
    QVERIFY(toolsItem && toolsItem->isEnabled());
    toolsItem->trigger();
    PageDriver page(window.page(frmMain::ProtoTests));
    QVERIFY(page.page());
    QCOMPARE(page.text("Prep"), QStringLiteral("5"));
    QCOMPARE(page.text("LblPrep"), QStringLiteral("mg/ml Dexamethasone"));

    page.type("Prep", "2");
    // The page is already open here, so this trigger resets the typed value rather than opening a
    // second page.
    toolsItem->trigger();
    QCOMPARE(page.text("Prep"), QStringLiteral("5"));

    // With SYNACTHEN chosen, its own strength comes back: dexamethasone's 5 mg/ml beside it
    // would make the amount twenty times too small.
    page.click("Test_2");
    // With Test_2 chosen, the reset gives 0.25 mg/ml ACTH instead of 5.
    page.type("Prep", "2");
    toolsItem->trigger();
    QCOMPARE(page.text("Prep"), QStringLiteral("0.25"));
    QCOMPARE(page.text("LblPrep"), QStringLiteral("mg/ml ACTH"));
}

QTEST_MAIN(EndocrinePageWiringTest)
#include "tst_endocrine_page_wiring.moc"
