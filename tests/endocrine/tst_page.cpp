// The endocrine page through its controls, on a fresh practice database.

#include "endocrine/EndocrineCatalogue.h"
#include "endocrine/frmProtoTests.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "reports/viewer/ReportHostWindow.h"
#include "shell/AppState.h"
#include "support/PageDriver.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QSignalSpy>
#include <QtTest>

using namespace endocrine;

// Drives the endocrine page as a user would, through PageDriver, and checks what the page shows,
// what it writes to the database file and which messages it raises. Every slot except init and
// cleanup is a Qt Test case, and each _data slot feeds the case of the same name once per row.
class PageTest : public QObject {
    Q_OBJECT

private slots:
    // Runs before each case, so no case sees another's changes: it makes a new database file,
    // plants an earlier patient, adds one extra vet and creates fresh scripted messages.
    void init();
    void cleanup();

    void freshPage();
    void controls_data();
    void controls();
    void testsStandInScreenOrder();
    void choosingATest_data();
    void choosingATest();
    void speciesClearsTheTests();
    void restoreUsualPreparation();
    void leavingABox_data();
    void leavingABox();
    void twoRefusingBoxesAskOnce();
    void calculator_data();
    void calculator();
    void previewStoresAndHandsOver();
    void enterRunsTheChecksFirst();
    void refusedPreviewFocusesTheBox_data();
    void refusedPreviewFocusesTheBox();
    void lateFinishAsksOkCancel();
    void barredSpeciesKeepsTheRecord();
    void openListTakesItsOwnKeys();
    void boxesRefuseControlCharacters();
    void closeInsideTheMainWindowFrame();
    void databaseMissing();
    void reportWindowWithoutItsSheetSaysSo();

private:
    void openPage();
    void showActive();
    QVariantMap storedRow();
    QString focusedControl() const;

    // The temporary database file the page opens; init replaces it for every case.
    std::unique_ptr<TempDatabase> m_file;
    // Collects the messages the page raises instead of showing dialogs, and supplies whatever
    // answer was set with answer().
    std::unique_ptr<ScriptedMessages> m_messages;
    // Null until openPage runs, and still null afterwards if the page could not open.
    std::unique_ptr<frmProtoTests> m_page;
    // Finds page controls by object name; it must be pointed at the page again after each
    // openPage.
    PageDriver m_driver;
};

void PageTest::init()
{
    m_file = std::make_unique<TempDatabase>();
    // Stops the case with the file's own error text if the temporary database could not be made.
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
    // Plants a previous patient's record. Its Prep of 0.5 differs from the first test's usual 5,
    // which lets freshPage show that the stored strength is not reused.
    QVERIFY(m_file->exec("UPDATE Protocols SET Name = 'Bess', Weight = 22, Vet = 'Dr Earlier', Prep = 0.5, "
                         "Test = 'TSH Stimulation Test - Dog', Required = 0.44"));
    // Adds a vet besides the stored one, so the list is known to hold an entry other than the
    // current record's vet.
    QVERIFY(m_file->exec("INSERT INTO Vets (Name) VALUES ('Dr Adams')"));
    m_messages = std::make_unique<ScriptedMessages>();
    // A code no preview produces; cases that expect a refusal check that it is still Earlier
    // afterwards.
    shell::AppState::instance().currentReportCode = QStringLiteral("Earlier");
}

void PageTest::cleanup()
{
    // Teardown runs in reverse order of creation: the page goes before the messages and the file
    // it was opened against.
    m_page.reset();
    m_messages.reset();
    m_file.reset();
}

void PageTest::openPage()
{
    // Opens against the application's current database. The pointer is empty if opening failed,
    // which databaseMissing relies on.
    m_page = frmProtoTests::open();
    // The driver keeps the raw pointer, so it must be set again here whenever a new page replaces
    // the old one.
    m_driver.setPage(m_page.get());
}

void PageTest::showActive()
{
    m_page->show();
    // Keyboard and focus cases need a truly active window. Without one, focus changes would not
    // reach the boxes and their leave checks would not fire.
    QApplication::setActiveWindow(m_page.get());
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
}

QVariantMap PageTest::storedRow()
{
    QString error;
    // Reads through a separate named connection, so the check sees what the page committed to the
    // file.
    auto db = practice::Database::open(m_file->path(), QStringLiteral("PageTestRead"), &error);
    // An empty map stands for both a failed open and a missing row, so two empty results would
    // also compare equal.
    return db ? db->readSingleRow(practice::protocolsLayout()).value_or(QVariantMap()) : QVariantMap();
}

QString PageTest::focusedControl() const
{
    // Null when nothing on the page has focus; the function then returns an empty name.
    QWidget *focus = m_page->focusWidget();
    // An editable list's text box stands for its list.
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    return focus ? focus->objectName() : QString();
}

void PageTest::freshPage()
{
    openPage();
    QVERIFY(m_page);
    // Opening a valid file must not raise any message.
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(m_page->windowTitle(), QStringLiteral("Endocrine Protocols"));
    QVERIFY(m_driver.isChecked("Species_0"));
    QVERIFY(m_driver.isChecked("Test_0"));
    // The stored preparation is not kept: the first test's usual strength is shown.
    QCOMPARE(m_driver.text("Prep"), QStringLiteral("5"));
    QCOMPARE(m_driver.text("LblPrep"), QStringLiteral("mg/ml Dexamethasone"));
    QCOMPARE(m_driver.text("Remarks"), QStringLiteral("Purpose: Initial screening test for Cushings disease."));
    QCOMPARE(m_driver.text("NName"), QStringLiteral("Bess"));
    QCOMPARE(m_driver.text("Weight"), QStringLiteral("22"));
    // The vet comes from the stored record, not from the first entry of the list.
    QCOMPARE(m_driver.text("VetList"), QStringLiteral("Dr Earlier"));
    QCOMPARE(m_driver.text("WtUnits"), QStringLiteral("kg"));
    QCOMPARE(m_driver.text("StartHr"), QStringLiteral("9"));
    QCOMPARE(m_driver.text("StartMin"), QStringLiteral("0"));
    auto *hours = m_driver.control<QComboBox>("StartHr");
    // There is one entry per hour from 0 to 23. As the first and last items show, each item's text
    // carries a leading space.
    QCOMPARE(hours->count(), 24);
    QCOMPARE(hours->itemText(0), QStringLiteral(" 0"));
    QCOMPARE(hours->itemText(23), QStringLiteral(" 23"));
    QCOMPARE(hours->currentIndex(), 9);  // the list opens at the hour shown
    // Minutes run from 0 to 59, giving sixty entries.
    QCOMPARE(m_driver.control<QComboBox>("StartMin")->count(), 60);
    QCOMPARE(m_driver.control<QComboBox>("VetList")->findText("Dr Adams") >= 0, true);
    // The specific-gravity frame belongs only to test 13, so it starts hidden while test 0 is
    // chosen.
    QVERIFY(m_driver.control<QGroupBox>("SGFrame")->isHidden());
}

void PageTest::controls_data()
{
    // Each row pairs a control's object name with the text PageDriver reads from it. The & in a
    // button caption marks its shortcut letter.
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::newRow("Label6") << "Label6"
                            << "Endocrine Protocols";
    QTest::newRow("Species_0") << "Species_0"
                               << "Canine";
    QTest::newRow("Species_1") << "Species_1"
                               << "Feline";
    QTest::newRow("Label8") << "Label8"
                            << "ACTH Stim.";
    QTest::newRow("Label3") << "Label3"
                            << "Name";
    QTest::newRow("Label1") << "Label1"
                            << "Weight";
    QTest::newRow("Label2") << "Label2"
                            << "Preparation";
    QTest::newRow("Label4") << "Label4"
                            << "Start time";
    QTest::newRow("Label5") << "Label5"
                            << "Hr";
    QTest::newRow("Time_comment") << "Time_comment"
                                  << "Min (24 hr clock)";
    QTest::newRow("Label7") << "Label7"
                            << "Vet";
    QTest::newRow("SG1") << "SG1"
                         << "1.010";
    QTest::newRow("SG4") << "SG4"
                         << "1.020";
    QTest::newRow("SGIncCalc") << "SGIncCalc"
                               << "calc->";
    QTest::newRow("SGInc") << "SGInc"
                           << "% > in SG";
    QTest::newRow("Prepare") << "Prepare"
                             << "&Preview Report";
    QTest::newRow("CClose") << "CClose"
                            << "&Close";
    // Every catalogue test adds a row, named Test_ plus its index, that expects the catalogue's
    // caption.
    for (const TestEntry &test : EndocrineCatalogue::tests())
        QTest::addRow("Test_%d", test.index) << QString("Test_%1").arg(test.index) << test.caption;
}

void PageTest::controls()
{
    // Each row opens a fresh page, so no earlier row can change a caption.
    openPage();
    QFETCH(QString, name);
    QTEST(m_driver.text(name), "caption");
}

void PageTest::testsStandInScreenOrder()
{
    openPage();
    // Starts above any real position, so the first button always passes.
    int previousTop = -1;
    // screenOrder lists indexes from top to bottom, which need not be numeric order. Each button
    // must sit strictly lower than the one before it.
    for (int index : EndocrineCatalogue::screenOrder()) {
        QWidget *button = m_driver.control<QWidget>(QString("Test_%1").arg(index));
        QVERIFY(button);
        QCOMPARE(button->toolTip(), EndocrineCatalogue::test(index)->tooltip);
        // The page is sized and shown before positions are read, because the layout of a hidden
        // page has not placed its children.
        m_page->resize(1000, 760);
        m_page->show();
        // Mapping the origin gives the button's top-left corner in page coordinates, whatever
        // group box holds the button.
        const int top = button->mapTo(m_page.get(), QPoint()).y();
        QVERIFY2(top > previousTop, qPrintable(QString("Test_%1 is not below the one before").arg(index)));
        previousTop = top;
    }
    // 2 and 8 stand indented beside the "ACTH Stim." heading.
    const int left0 = m_driver.control<QWidget>("Test_0")->mapTo(m_page.get(), QPoint()).x();
    QVERIFY(m_driver.control<QWidget>("Test_2")->mapTo(m_page.get(), QPoint()).x() > left0);
    QCOMPARE(m_driver.control<QWidget>("Test_8")->mapTo(m_page.get(), QPoint()).x(),
             m_driver.control<QWidget>("Test_2")->mapTo(m_page.get(), QPoint()).x());
    // An equal y for the heading and Test_2 means the two share a row.
    QCOMPARE(m_driver.control<QWidget>("Label8")->mapTo(m_page.get(), QPoint()).y(),
             m_driver.control<QWidget>("Test_2")->mapTo(m_page.get(), QPoint()).y());
}

void PageTest::choosingATest_data()
{
    // One row per catalogue test, named by its index.
    QTest::addColumn<int>("test");
    for (const TestEntry &test : EndocrineCatalogue::tests())
        QTest::addRow("%d", test.index) << test.index;
}

void PageTest::choosingATest()
{
    QFETCH(int, test);
    openPage();
    // Types a value first, which choosing a test must replace with that test's usual strength.
    m_driver.type("Prep", "123");
    m_driver.click(QString("Test_%1").arg(test));
    const TestEntry *entry = EndocrineCatalogue::test(test);
    QCOMPARE(m_driver.text("Prep"), entry->preparation);
    QCOMPARE(m_driver.text("LblPrep"), entry->preparationUnit);
    QCOMPARE(m_driver.text("Remarks"), entry->remark);
    // Only test 13 shows the specific-gravity frame.
    QCOMPARE(!m_driver.control<QGroupBox>("SGFrame")->isHidden(), test == 13);
    // Choosing another test hides the frame again.
    m_driver.click("Test_0");
    QVERIFY(m_driver.control<QGroupBox>("SGFrame")->isHidden());
}

void PageTest::speciesClearsTheTests()
{
    openPage();
    // A test is chosen before the species changes, to show that the switch clears it.
    m_driver.click("Test_3");
    m_driver.click("Species_1");
    // Every test button must be unchecked, not only the one that was clicked.
    for (int index = 0; index < EndocrineCatalogue::testCount; ++index)
        QVERIFY(!m_driver.isChecked(QString("Test_%1").arg(index)));
    // Snapshot taken before Prepare; the refusal must leave the stored row untouched.
    const QVariantMap before = storedRow();
    m_driver.click("Prepare");
    QCOMPARE(m_messages->texts(), QStringList{"No test has been chosen, please select a test"});
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    QCOMPARE(m_messages->last().title, QStringLiteral("Message from Vorlan"));
    QCOMPARE(storedRow(), before);
}

void PageTest::restoreUsualPreparation()
{
    openPage();
    // Types a strength that restoring must overwrite.
    m_driver.type("Prep", "7");
    m_page->restoreUsualPreparation();
    QCOMPARE(m_driver.text("Prep"), QStringLiteral("5"));
    QCOMPARE(m_driver.text("LblPrep"), QStringLiteral("mg/ml Dexamethasone"));
    // With another test chosen its own strength comes back, never dexamethasone's beside it.
    m_driver.click("Test_2");
    m_driver.type("Prep", "7");
    m_page->restoreUsualPreparation();
    // Test 2's usual strength of 0.25 and its unit both come from the chosen test.
    QCOMPARE(m_driver.text("Prep"), QStringLiteral("0.25"));
    QCOMPARE(m_driver.text("LblPrep"), QStringLiteral("mg/ml ACTH"));
}

void PageTest::leavingABox_data()
{
    // box is the control's object name and typed is the text entered before focus leaves. message
    // is the one expected message, or empty for none. after is the box's text once the check has
    // run.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("after");

    // These texts must match the page's exactly, spelling included.
    const QString weight = "You must enter a none zero weight";
    const QString prep = "You must enter a none zero prparation value";
    const QString sg = "You must enter a none zero specific gravity value";
    QTest::newRow("weight 0") << "Weight"
                              << "0" << weight << "0";
    // Text that is not a number is refused just like zero, and it stays in the box for the user to
    // correct.
    QTest::newRow("weight word") << "Weight"
                                 << "heavy" << weight << "heavy";
    QTest::newRow("weight negative") << "Weight"
                                     << "-4" << weight << "-4";
    QTest::newRow("weight fine") << "Weight"
                                 << "4.5"
                                 << ""
                                 << "4.5";
    QTest::newRow("prep 0") << "Prep"
                            << "0" << prep << "0";
    QTest::newRow("prep negative") << "Prep"
                                   << "-5" << prep << "-5";
    QTest::newRow("prep fine") << "Prep"
                               << "0.25"
                               << ""
                               << "0.25";
    QTest::newRow("SG1 0") << "SG1"
                           << "0" << sg << "0";
    // An emptied gravity box counts as zero.
    QTest::newRow("SG4 0") << "SG4"
                           << "" << sg << "";
    // A blank or all-space name is accepted without a message but replaced by No Name.
    QTest::newRow("name empty") << "NName"
                                << "   "
                                << ""
                                << "No Name";
    // An empty vet becomes Duty Vet, also without a message.
    QTest::newRow("vet empty") << "VetList"
                               << ""
                               << ""
                               << "Duty Vet";
    QTest::newRow("name kept") << "NName"
                               << "Tom"
                               << ""
                               << "Tom";
}

void PageTest::leavingABox()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    QFETCH(QString, message);
    openPage();
    showActive();
    // Test 13 shows the specific-gravity boxes, so the SG rows have visible boxes that can take
    // focus.
    m_driver.click("Test_13");
    // Focus goes into the box first, so leave() can move it out and fire the box's check.
    m_driver.control<QWidget>(box)->setFocus();
    m_driver.type(box, typed);
    m_driver.leave(box);
    QTEST(m_driver.text(box), "after");
    // An empty message column means the box accepts the text silently.
    if (message.isEmpty()) {
        QVERIFY(m_messages->shown().isEmpty());
        return;
    }
    QCOMPARE(m_messages->texts(), QStringList{message});
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    // A refused box takes focus back, so the user can correct it at once.
    QCOMPARE(focusedControl(), box);
}

void PageTest::twoRefusingBoxesAskOnce()
{
    openPage();
    showActive();
    // Both values are bad, but typing alone raises nothing until focus leaves a box.
    m_driver.type("Weight", "0");
    m_driver.type("Prep", "0");
    auto *weight = m_driver.control<QLineEdit>("Weight");
    weight->setFocus(Qt::TabFocusReason);
    QCOMPARE(focusedControl(), QStringLiteral("Weight"));
    // Leaving Weight for Prep runs Weight's check, and the refusal returns focus to Weight. Prep
    // also holds zero, but it must not raise a second message while focus passes through it.
    m_driver.control<QLineEdit>("Prep")->setFocus(Qt::TabFocusReason);
    QCOMPARE(m_messages->texts(), QStringList{"You must enter a none zero weight"});
    QCOMPARE(focusedControl(), QStringLiteral("Weight"));
}

void PageTest::calculator_data()
{
    // Each row gives the gravities as typed, the caption SGInc must show after calc-> is clicked,
    // and whether the click is refused with a message.
    QTest::addColumn<QString>("sg1");
    QTest::addColumn<QString>("sg4");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<bool>("refused");
    QTest::newRow("defaults") << "1.010"
                              << "1.020"
                              << "100.0 %" << false;
    // Equal gravities give no increase, shown as .0 % with no leading zero.
    QTest::newRow("equal") << "1.010"
                           << "1.010"
                           << ".0 %" << false;
    // A first gravity of 1 is refused with a division-by-zero message, and the caption keeps its
    // label.
    QTest::newRow("water") << "1"
                           << "1.020"
                           << "% > in SG" << true;
}

void PageTest::calculator()
{
    QFETCH(QString, sg1);
    QFETCH(QString, sg4);
    QFETCH(bool, refused);
    openPage();
    // Test 13 makes the gravity boxes and the calculator button visible.
    m_driver.click("Test_13");
    m_driver.type("SG1", sg1);
    m_driver.type("SG4", sg4);
    m_driver.click("SGIncCalc");
    QTEST(m_driver.text("SGInc"), "caption");
    QCOMPARE(m_messages->shown().size(), refused ? 1 : 0);
    if (refused) {
        QVERIFY(m_messages->last().text.startsWith("Division by zero"));
        QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    }
}

void PageTest::previewStoresAndHandsOver()
{
    openPage();
    // Records each previewStored emission. The first argument is the report code; the second is
    // the record handed to the report.
    QSignalSpy stored(m_page.get(), &frmProtoTests::previewStored);
    // A cat on test 0 yields the LDDSCat code.
    m_driver.click("Species_1");
    m_driver.click("Test_0");
    m_driver.type("NName", "Tom");
    m_driver.type("Weight", "4");
    m_driver.type("VetList", "Dr Adams");
    m_driver.click("Prepare");
    QCOMPARE(stored.size(), 1);  // after the finish-time question, answered OK
    QCOMPARE(stored[0][0].toString(), QStringLiteral("LDDSCat"));
    const QVariantMap handed = stored[0][1].toMap();
    // The record handed over is exactly what was written to the file.
    QCOMPARE(handed, storedRow());
    QCOMPARE(handed["Name"].toString(), QStringLiteral("Tom"));
    // The expected value is 0.08f widened to double, so the stored amount carries single precision
    // rather than the exact double 0.08.
    QCOMPARE(handed["Required"].toDouble(), double(0.08f));
    // The preview also sets the shell's current report code.
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("LDDSCat"));
}

// Preview Report is the default button: Enter in the weight box previews without leaving the
// box, so the preview applies the box's check itself.
void PageTest::enterRunsTheChecksFirst()
{
    openPage();
    showActive();
    QSignalSpy stored(m_page.get(), &frmProtoTests::previewStored);
    // Snapshot proving that the refused Enter wrote nothing.
    const QVariantMap before = storedRow();
    auto *weight = m_driver.control<QLineEdit>("Weight");
    weight->setFocus();
    QTest::keyClicks(weight, "0");
    // Return is pressed without leaving the box, so only the preview itself can run the weight
    // check.
    QTest::keyClick(weight, Qt::Key_Return);
    QCOMPARE(m_messages->texts(), QStringList{"You must enter a none zero weight"});
    QCOMPARE(stored.size(), 0);
    QCOMPARE(storedRow(), before);
    // After the refusal the weight box keeps focus.
    QCOMPARE(focusedControl(), QStringLiteral("Weight"));

    // Cleared so that the next comparison sees only new messages.
    m_messages->clear();
    QTest::keyClicks(weight, "10");
    QTest::keyClick(weight, Qt::Key_Return);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0][1].toMap()["Weight"].toDouble(), 10.0);
}

void PageTest::refusedPreviewFocusesTheBox_data()
{
    // Each row types a bad value into one box and expects exactly one refusal, with focus left on
    // that box.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("negative prep") << "Prep"
                                   << "-1"
                                   << "You must enter a none zero prparation value";
    // 51 characters, one more than the 50 allowed.
    QTest::newRow("long name") << "NName" << QString(51, 'a') << "Name may be at most 50 characters long";
    QTest::newRow("long vet") << "VetList" << QString(51, 'v') << "Vet may be at most 50 characters long";
    // 24 is one past the last hour, and the message quotes the typed text.
    QTest::newRow("hour") << "StartHr"
                          << "24"
                          << "The start time is not a valid time: its hour must be a whole number from 0 to 23, not "
                             "\"24\".";
    // A fraction is refused because a minute must be a whole number.
    QTest::newRow("minute") << "StartMin"
                            << "7.5"
                            << "The start time is not a valid time: its minute must be a whole number from 0 to 59, "
                               "not \"7.5\".";
}

void PageTest::refusedPreviewFocusesTheBox()
{
    QFETCH(QString, box);
    QFETCH(QString, typed);
    openPage();
    showActive();
    const QVariantMap before = storedRow();
    // Typed without leaving the box, so the refusal comes from the preview's own checks.
    m_driver.type(box, typed);
    m_driver.click("Prepare");
    QCOMPARE(m_messages->texts().size(), 1);
    QTEST(m_messages->last().text, "message");
    QCOMPARE(storedRow(), before);
    // A refused preview leaves the shell's report code as init set it.
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("Earlier"));
    QCOMPARE(focusedControl(), box);
}

void PageTest::lateFinishAsksOkCancel()
{
    openPage();
    showActive();
    QSignalSpy stored(m_page.get(), &frmProtoTests::previewStored);
    const QVariantMap before = storedRow();
    // The first test starts at 9:00 by default. Moving it to 9:01 makes the test finish at
    // 05:01:00 PM, just after the closing time the message names, which raises the OK/Cancel
    // question.
    m_driver.type("StartMin", "1");
    // Sets the scripted answer to the next question; Cancel must stop the preview.
    m_messages->answer(shell::MsgAnswer::Cancel);
    m_driver.click("Prepare");
    QCOMPARE(m_messages->shown().size(), 1);
    const shell::Message asked = m_messages->last();
    QCOMPARE(asked.buttons, shell::MsgButtons::OkCancel);
    // A plain question, without the critical icon that refusals carry.
    QCOMPARE(asked.icon, shell::MsgIcon::None);
    QCOMPARE(asked.title, QStringLiteral("Message from Vorlan"));
    QVERIFY(asked.text.startsWith("Your Dex screening test will finish at 05:01:00 PM which is after your closing"));
    QCOMPARE(storedRow(), before);
    // Cancelling puts focus on the start hour so the time can be changed.
    QCOMPARE(focusedControl(), QStringLiteral("StartHr"));

    // Answering OK to the same question lets the preview store the 9:01 start.
    m_messages->answer(shell::MsgAnswer::Ok);
    m_driver.click("Prepare");
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0][1].toMap()["StartMin"].toDouble(), 1.0);
}

void PageTest::barredSpeciesKeepsTheRecord()
{
    openPage();
    QSignalSpy stored(m_page.get(), &frmProtoTests::previewStored);
    const QVariantMap before = storedRow();
    // A cat with test 9, which the catalogue bars for cats.
    m_driver.click("Species_1");
    m_driver.click("Test_9");
    m_driver.type("NName", "Tom the cat");
    m_driver.type("Weight", "4");
    m_driver.click("Prepare");
    QCOMPARE(m_messages->texts(), QStringList{"Dogs only, testing for Gastrinoma"});
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    QCOMPARE(m_messages->last().title, QStringLiteral("Message from Vorlan"));
    QCOMPARE(stored.size(), 0);
    // Not even the name: the stored test and amount are the previous patient's.
    QCOMPARE(storedRow(), before);
    // Bess is the name init planted.
    QCOMPARE(storedRow()["Name"].toString(), QStringLiteral("Bess"));

    m_messages->clear();
    // A dog with test 5, a test barred for dogs.
    m_driver.click("Species_0");
    m_driver.click("Test_5");
    m_driver.click("Prepare");
    QCOMPARE(m_messages->texts(), QStringList{"Used for the diagnosis of feline hyperthyroidism only."});
    // This bar shows the information icon rather than the critical one, but it still stores
    // nothing.
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Information);
    QCOMPARE(storedRow(), before);
}

void PageTest::openListTakesItsOwnKeys()
{
    openPage();
    showActive();
    QSignalSpy stored(m_page.get(), &frmProtoTests::previewStored);
    QSignalSpy unloaded(m_page.get(), &frmProtoTests::unloaded);
    auto *hours = m_driver.control<QComboBox>("StartHr");
    hours->setFocus();

    // Opening the list moves keys to its popup view. The checks below show that Escape and Return
    // act on the list, not on the page.
    hours->showPopup();
    QTRY_VERIFY(hours->view()->isVisible());
    // Escape closes only the list; the page must not unload.
    QTest::keyClick(hours->view(), Qt::Key_Escape);
    QTRY_VERIFY(!hours->view()->isVisible());
    QCOMPARE(unloaded.size(), 0);
    QVERIFY(m_page->isVisible());

    hours->showPopup();
    QTRY_VERIFY(hours->view()->isVisible());
    // Highlights the eleventh item, hour 10, so that Return picks it.
    hours->view()->setCurrentIndex(hours->model()->index(10, 0));
    QTest::keyClick(hours->view(), Qt::Key_Return);
    QTRY_VERIFY(!hours->view()->isVisible());
    // Return chose the hour and did not start a preview.
    QCOMPARE(stored.size(), 0);
    QCOMPARE(hours->currentText(), QStringLiteral(" 10"));

    // With the list closed the page's keys work again.
    // (The offscreen platform leaves the closed list the active window; a desktop gives the page back.)
    QCoreApplication::processEvents();
    QApplication::setActiveWindow(m_page.get());
    hours->setFocus();
    // With the list closed, Return on the box now previews.
    QTest::keyClick(hours, Qt::Key_Return);
    QCOMPARE(stored.size(), 1);  // after the finish-time question, answered OK
    // Escape on the page closes it, emitting unloaded once.
    QTest::keyClick(hours, Qt::Key_Escape);
    QCOMPARE(unloaded.size(), 1);
}

void PageTest::boxesRefuseControlCharacters()
{
    openPage();
    showActive();
    auto *name = m_driver.control<QLineEdit>("NName");
    name->setFocus();
    // Selecting all lets the typing replace the stored name, so the check sees only the new text.
    name->selectAll();
    QTest::keyClicks(name, "Rex");
    name->insert(QStringLiteral("\tX\nY"));  // a paste with a tab and a line break
    // insert goes around key presses, so these checks show that the box drops control characters
    // from inserted text too.
    QVERIFY(!name->text().contains('\t'));
    QVERIFY(!name->text().contains('\n'));
}

void PageTest::closeInsideTheMainWindowFrame()
{
    // The page is placed in an MDI sub-window, as it is inside the main window.
    QMdiArea area;
    std::unique_ptr<frmProtoTests> page = frmProtoTests::open();
    QVERIFY(page);
    // The raw pointer is kept before release, because the area then owns the page.
    frmProtoTests *raw = page.get();
    QSignalSpy unloaded(raw, &frmProtoTests::unloaded);
    // Ownership passes to the area's sub-window.
    QMdiSubWindow *frame = area.addSubWindow(page.release());
    // A QPointer turns null when the frame is deleted, so it can watch a frame the test does not
    // own.
    QPointer<QMdiSubWindow> watch(frame);
    frame->showMaximized();
    // A temporary driver is enough, since only the close button is clicked.
    PageDriver(raw).click("CClose");
    QCOMPARE(unloaded.size(), 1);
    // Polls the event loop until the frame itself is gone, not only the page inside it.
    QTRY_VERIFY(watch.isNull());
}

void PageTest::databaseMissing()
{
    // A path in the temporary folder where no file exists.
    shell::AppState::instance().databasePath = m_file->folder() + "missing.mdb";
    openPage();
    // open returns null instead of a page, after raising exactly one message.
    QVERIFY(!m_page);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->last().text.startsWith("The endocrine protocols cannot be opened"));
}

// Until the endocrine sheets are part of the program, the record a preview hands over has no
// sheet: the report window says so and opens nothing.
void PageTest::reportWindowWithoutItsSheetSaysSo()
{
    openPage();
    QSignalSpy stored(m_page.get(), &frmProtoTests::previewStored);
    // A fresh page previews with its defaults, which gives a real code and record.
    m_driver.click("Prepare");
    QCOMPARE(stored.size(), 1);
    const QString code = stored[0][0].toString();
    // Asks the report host to show the handed-over record, parented to the page.
    reports::ReportHostWindow *window =
        reports::ReportHostWindow::showEndocrineReport(code, stored[0][1].toMap(), m_page.get());
    // A returned window means the sheet exists; the case then checks the code and closes the
    // window.
    if (window) {
        QCOMPARE(window->code(), code);  // the sheet exists after all
        window->close();
        return;
    }
    // With no window, exactly one critical message must explain why.
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    QVERIFY(!m_messages->last().text.isEmpty());
    // No endocrine report window may be left open either.
    QVERIFY(!reports::ReportHostWindow::openWindow(reports::ReportFamily::Endocrine));
}

QTEST_MAIN(PageTest)
#include "tst_page.moc"
