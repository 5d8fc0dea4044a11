// The calculator, liver and converter pages inside the main window: opened by their page buttons
// and Tools menu items, maximised, one of each, and their buttons released when they unload.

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

// Lets frmMain::Page be used as a QTest data column type and with QFETCH.
Q_DECLARE_METATYPE(shell::frmMain::Page)

class CalculatorPagesWiringTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void pageButtonOpensAndCloseReleases_data();
    void pageButtonOpensAndCloseReleases();
    void toolsMenuOpensWithoutPressingAButton_data();
    void toolsMenuOpensWithoutPressingAButton();
    void converterButtonHidesTheCalculatorsWithTheirValues();

private:
    // Replaced in init before each test function, which releases the previous test's database
    // before a fresh one is made.
    std::unique_ptr<TempDatabase> m_file;
};

void CalculatorPagesWiringTest::init()
{
    // Removing the settings file makes each test start from default settings rather than from
    // choices saved by an earlier test.
    QFile::remove(Settings::filePath());
    m_file = std::make_unique<TempDatabase>();
    // The database error text is shown when the temporary database could not be made.
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
}

void CalculatorPagesWiringTest::pageButtonOpensAndCloseReleases_data()
{
    QTest::addColumn<frmMain::Page>("which");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("liver") << frmMain::ProtoOther << "frmProtoOther"
                           << "Liver Function Tests";
    QTest::newRow("renal") << frmMain::Calculators << "frmCalculators"
                           << "Renal / Pancreatic tests";
    QTest::newRow("converter") << frmMain::Converter << "frmConverter"
                               << "SI / Gravimetric Converter";
}

// One row per page: a click opens the page, maximised and with the expected object name and
// caption, and leaves its button checked; a second click must not make another one; closing the
// page through its CClose button must destroy it and uncheck the button.
void CalculatorPagesWiringTest::pageButtonOpensAndCloseReleases()
{
    QFETCH(frmMain::Page, which);
    QFETCH(QString, name);
    QFETCH(QString, caption);
    ScriptedMessages messages;
    frmMain window;
    registerPages(window);
    window.show();
    window.pageButton(which)->click();
    // QPointer turns null when the page is deleted, which is how the close further down is
    // detected.
    QPointer<QWidget> page = window.page(which);
    QVERIFY(page);
    QCOMPARE(page->objectName(), name);
    QCOMPARE(page->windowTitle(), caption);
    QVERIFY(window.findChild<QMdiArea *>()->activeSubWindow()->isMaximized());
    QVERIFY(window.pageButton(which)->isChecked());
    window.pageButton(which)->click();
    // A click on an already checked button returns the same widget, so only one of each page
    // exists.
    QCOMPARE(window.page(which), page.data());

    PageDriver(page).click("CClose");
    // QTRY_VERIFY waits, since the page is deleted only after the close has gone through the event
    // loop.
    QTRY_VERIFY(!page);
    QVERIFY(!window.pageButton(which)->isChecked());
    QVERIFY(messages.shown().isEmpty());
}

void CalculatorPagesWiringTest::toolsMenuOpensWithoutPressingAButton_data()
{
    QTest::addColumn<frmMain::Page>("which");
    QTest::addColumn<QString>("item");
    QTest::newRow("liver") << frmMain::ProtoOther << "mnuProtoOther";
    QTest::newRow("renal") << frmMain::Calculators << "mnuCalculators";
    QTest::newRow("converter") << frmMain::Converter << "mnuUnitCon";
}

// Opening a page from the Tools menu must not check its page button, unlike a button click.
void CalculatorPagesWiringTest::toolsMenuOpensWithoutPressingAButton()
{
    QFETCH(frmMain::Page, which);
    QFETCH(QString, item);
    ScriptedMessages messages;
    frmMain window;
    registerPages(window);
    window.show();
    auto *toolsItem = window.findChild<QAction *>(item);
    QVERIFY(toolsItem && toolsItem->isEnabled());
    toolsItem->trigger();
    QVERIFY(window.page(which));
    QVERIFY(!window.pageButton(which)->isChecked());
    QVERIFY(messages.shown().isEmpty());
}

// After "5" is typed into the renal page's Gluc field, the converter button opens the converter
// while the calculators page stays open underneath.
void CalculatorPagesWiringTest::converterButtonHidesTheCalculatorsWithTheirValues()
{
    ScriptedMessages messages;
    frmMain window;
    registerPages(window);
    window.show();
    window.pageButton(frmMain::Calculators)->click();
    PageDriver renal(window.page(frmMain::Calculators), &messages);
    renal.type("Gluc", "5");
    window.pageButton(frmMain::Converter)->click();
    QVERIFY(window.page(frmMain::Converter));
    QVERIFY(window.page(frmMain::Calculators));
    // Clicking the calculators button again brings that page back with its typed value still
    // there.
    window.pageButton(frmMain::Calculators)->click();
    QCOMPARE(renal.text("Gluc"), QStringLiteral("5"));
    // The calculators' button closed the converter, whose unload released its button.
    QVERIFY(!window.page(frmMain::Converter));
    QVERIFY(!window.pageButton(frmMain::Converter)->isChecked());
}

QTEST_MAIN(CalculatorPagesWiringTest)
#include "tst_calculator_pages_wiring.moc"
