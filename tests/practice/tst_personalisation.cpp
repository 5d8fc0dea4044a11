/*
 * Drives the Personalisation window through its widgets, found by object name, and checks the
 * messages it raises and what it stores in a temporary database and the settings. init gives each
 * test a fresh TempDatabase and a ScriptedMessages that records message boxes and supplies
 * scripted answers, and it resets the shared AppState print reminder to 1. cleanup deletes any
 * window still alive before releasing the database. Tests prepare rows with raw SQL, open the
 * window through openWindow, click buttons or type into boxes, then reopen the database on a
 * separate connection to see what was committed.
 */
#include "practice/Personalisation.h"
#include "practice/PracticeDetails.h"
#include "shell/AppState.h"
#include "shell/Settings.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using namespace practice;
using shell::MsgAnswer;

class tst_Personalisation : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void opensWithStoredDetailsAndOffers24Hours();
    void emptyVetListSaysSo();
    void addVetRules_data();
    void addVetRules();
    void deleteVetAsksAndAnswers_data();
    void deleteVetAsksAndAnswers();
    void addResetsUnsavedHour();
    void okStoresBothRowsAndReminder();
    void okRefusesTooLongDetailAndStoresNothing();
    void okWithMissingRowStoresNothing();
    void closeBoxStoresNothing();
    void reminderTwoLeavesNoAndSavesZero();
    void unusableDatabaseDoesNotOpen();
    void vetListIgnoresLetterCase_data();
    void vetListIgnoresLetterCase();
    void enterInTheNewVetBoxAddsTheVet_data();
    void enterInTheNewVetBoxAddsTheVet();
    void timeListsOpenAtTheStoredTime_data();
    void timeListsOpenAtTheStoredTime();
    void openTimeListKeepsItsOwnKeys_data();
    void openTimeListKeepsItsOwnKeys();

private:
    Personalisation *openWindow();
    // child searches the whole widget tree below the window for a T with the given object name,
    // and returns null when none matches.
    template <typename T> T *child(const char *name) { return m_window->findChild<T *>(name); }
    // row opens its own "check" connection and returns an empty map when the single row cannot be
    // read.
    QVariantMap row(const TableLayout &layout);

    // Recreated by init and released by cleanup only after the window, so the window never
    // outlives its database.
    std::unique_ptr<TempDatabase> m_temp;
    // Records each message box the window raises (shown, texts, last), and answers the next
    // question with whatever answer() was given.
    std::unique_ptr<ScriptedMessages> m_messages;
    // QPointer clears itself when the window is deleted, which lets tests see OK unload the window
    // and lets cleanup skip a window that has already gone.
    QPointer<Personalisation> m_window;
};

void tst_Personalisation::init()
{
    m_temp = std::make_unique<TempDatabase>();
    QVERIFY(m_temp->isValid());
    m_messages = std::make_unique<ScriptedMessages>();
    // printReminder lives in the AppState singleton and would carry over between tests, so it is
    // reset to 1; tests that expect no change compare against 1.
    shell::AppState::instance().printReminder = 1;
}

void tst_Personalisation::cleanup()
{
    // Deleting a null pointer does nothing, so this also works when the window already closed and
    // deleted itself.
    delete m_window.data();
    m_messages.reset();
    m_temp.reset();
}

Personalisation *tst_Personalisation::openWindow()
{
    // open returns null when the window cannot be made, as unusableDatabaseDoesNotOpen shows;
    // m_window keeps whichever result came back.
    m_window = Personalisation::open(nullptr);
    return m_window;
}

QVariantMap tst_Personalisation::row(const TableLayout &layout)
{
    QString error;
    auto db = Database::open(m_temp->path(), "check", &error);
    // value_or gives an empty map for a missing row, so a field read from it comes back as an
    // empty string.
    return db->readSingleRow(layout).value_or(QVariantMap());
}

void tst_Personalisation::opensWithStoredDetailsAndOffers24Hours()
{
    m_temp->exec("UPDATE Protocols SET Surgery = 'Hill Vets', LastBloodsHr = 16, LastBloodsMin = 30");
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Zed'), ('Adams')");
    QVERIFY(openWindow());
    QCOMPARE(child<QLineEdit>("Surgery")->text(), QString("Hill Vets"));
    // Box items carry a leading space, so the stored hour 16 shows as " 16".
    QCOMPARE(child<QComboBox>("LastHr")->currentText(), QString(" 16"));
    QCOMPARE(child<QComboBox>("LastMin")->currentText(), QString(" 30"));
    // The hour list offers 0 to 23 and the minute list 0 to 59, which is why the first hour item
    // is " 0".
    QCOMPARE(child<QComboBox>("LastHr")->count(), 24);
    QCOMPARE(child<QComboBox>("LastMin")->count(), 60);
    QCOMPARE(child<QComboBox>("LastHr")->itemText(0), QString(" 0"));
    auto *list = child<QListWidget>("VetList");
    QCOMPARE(list->count(), 2);
    // Zed was inserted before Adams, yet Adams is shown first.
    QCOMPARE(list->item(0)->text(), QString("Adams"));  // the list keeps itself sorted
    // PrintOp_1 is checked because init set printReminder to 1, and with vets present no message
    // appears.
    QVERIFY(child<QRadioButton>("PrintOp_1")->isChecked());
    QVERIFY(m_messages->shown().isEmpty());
}

void tst_Personalisation::emptyVetListSaysSo()
{
    QVERIFY(openWindow());
    // With no vet rows, opening raises exactly one information box with this title.
    QCOMPARE(m_messages->texts(), QStringList{"No vets listed, please add some vets to your list."});
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Information);
    QCOMPARE(m_messages->last().title, QString("Message from Vorlan"));
}

void tst_Personalisation::addVetRules_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QStringList>("stored");
    // A name differing only in letter case counts as new, while an exact duplicate or an empty box
    // raises a message and stores nothing; stored lists names in insertion order.
    QTest::newRow("new name") << "Brown"
                              << "" << QStringList{"Adams", "Brown"};
    QTest::newRow("differs only in case") << "adams"
                                          << "" << QStringList{"Adams", "adams"};
    QTest::newRow("same name") << "Adams"
                               << "This name is already in the list" << QStringList{"Adams"};
    QTest::newRow("empty box") << ""
                               << "Please enter the name you wish to add in the text box" << QStringList{"Adams"};
}

void tst_Personalisation::addVetRules()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    QFETCH(QStringList, stored);
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    child<QLineEdit>("NNName")->setText(name);
    child<QPushButton>("AddVetBut")->click();
    QCOMPARE(m_messages->texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QString error;
    auto db = Database::open(m_temp->path(), "check", &error);
    QCOMPARE(*db->vetNames(), stored);
    // The name box is cleared only after a successful add, so a refused name stays for editing.
    if (message.isEmpty())
        QCOMPARE(child<QLineEdit>("NNName")->text(), QString());
}

void tst_Personalisation::deleteVetAsksAndAnswers_data()
{
    QTest::addColumn<bool>("select");
    QTest::addColumn<MsgAnswer>("answer");
    QTest::addColumn<QStringList>("messages");
    QTest::addColumn<QStringList>("stored");
    // Yes deletes and confirms, No keeps and says so, and with nothing selected only the prompt
    // appears, so the scripted answer is never used.
    QTest::newRow("yes") << true << MsgAnswer::Yes
                         << QStringList{"Are you sure you want to delete Brown from this list?",
                                        "Brown has been deleted from the Veterinarian's list."}
                         << QStringList{"Adams"};
    QTest::newRow("no") << true << MsgAnswer::No
                        << QStringList{"Are you sure you want to delete Brown from this list?",
                                       "Brown has been retained in the Veterinarian's list."}
                        << QStringList{"Adams", "Brown"};
    QTest::newRow("nothing selected") << false << MsgAnswer::Yes
                                      << QStringList{"Please select a vet from the list you wish to delete."}
                                      << QStringList{"Adams", "Brown"};
}

void tst_Personalisation::deleteVetAsksAndAnswers()
{
    QFETCH(bool, select);
    QFETCH(MsgAnswer, answer);
    QFETCH(QStringList, messages);
    QFETCH(QStringList, stored);
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams'), ('Brown')");
    QVERIFY(openWindow());
    auto *list = child<QListWidget>("VetList");
    // Both selection and current row are cleared so that nothing counts as chosen unless select is
    // set; row 1 is Brown, as the list shows Adams first.
    list->clearSelection();
    list->setCurrentRow(-1);
    if (select)
        list->setCurrentRow(1);
    // The answer is queued before the click because the confirmation box is raised during the
    // click itself.
    m_messages->answer(answer);
    child<QPushButton>("DeleteVet")->click();
    QCOMPARE(m_messages->texts(), messages);
    QString error;
    auto db = Database::open(m_temp->path(), "check", &error);
    QCOMPARE(*db->vetNames(), stored);
}

void tst_Personalisation::addResetsUnsavedHour()
{
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    auto *hour = child<QComboBox>("LastHr");
    hour->setCurrentText(" 12");
    child<QLineEdit>("NNName")->setText("Brown");
    child<QPushButton>("AddVetBut")->click();
    // The unsaved choice of 12 is lost: after the add, the hour box shows the stored 17 again and
    // still offers 24 entries.
    QCOMPARE(hour->currentText(), QString(" 17"));
    QCOMPARE(hour->count(), 24);
}

void tst_Personalisation::okStoresBothRowsAndReminder()
{
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    child<QLineEdit>("Surgery")->setText("Hill Vets");
    child<QLineEdit>("TelephoneNumber")->setText("01234 567890");
    child<QLineEdit>("eMailAddress")->setText("desk@hill.example");
    child<QComboBox>("LastHr")->setCurrentText("25");  // stored as typed, no range check
    // Text that is not a number in the minute box ends up stored as 0, as the check further down
    // shows.
    child<QComboBox>("LastMin")->setCurrentText("abc");
    child<QRadioButton>("PrintOp_0")->setChecked(true);
    child<QPushButton>("cmdOK")->click();
    QVERIFY(m_messages->shown().isEmpty());

    const QVariantMap tests = row(protocolsLayout());
    const QVariantMap neo = row(neoProtocolsLayout());
    // The surgery, telephone and e-mail details are written to both tables alike.
    for (const QVariantMap &stored : {tests, neo}) {
        QCOMPARE(stored.value("Surgery").toString(), QString("Hill Vets"));
        QCOMPARE(stored.value("Tel No").toString(), QString("01234 567890"));
        QCOMPARE(stored.value("e-mail").toString(), QString("desk@hill.example"));
    }
    QCOMPARE(tests.value("LastBloodsHr").toDouble(), 25.0);
    QCOMPARE(tests.value("LastBloodsMin").toDouble(), 0.0);
    QCOMPARE(shell::AppState::instance().printReminder, int16_t(0));
    // PrintCalc under Options holds the choice as text with a leading space; the "x" default would
    // make a missing key fail the comparison.
    QCOMPARE(shell::Settings::read("Options", "PrintCalc", "x"), QString(" 0"));
    QTRY_VERIFY(!m_window);  // OK unloads the window
}

void tst_Personalisation::okRefusesTooLongDetailAndStoresNothing()
{
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    child<QLineEdit>("Surgery")->setText("Hill Vets");
    child<QLineEdit>("Address2")->setText(QString(51, 'x'));
    child<QPushButton>("cmdOK")->click();
    QCOMPARE(m_messages->shown().size(), 1);
    // The critical message names the box by its label and states the limit; neither table gets
    // even the valid Surgery.
    QVERIFY(m_messages->last().text.contains("\"Address line 2:\""));
    QVERIFY(m_messages->last().text.contains("50 characters"));
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    QCOMPARE(row(protocolsLayout()).value("Surgery").toString(), QString());
    QCOMPARE(row(neoProtocolsLayout()).value("Surgery").toString(), QString());
    QVERIFY(m_window && m_window->isVisible());  // left open to mend the box
}

void tst_Personalisation::okWithMissingRowStoresNothing()
{
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    // The row is removed after the window has loaded, so opening succeeds and only OK meets the
    // missing row.
    m_temp->exec("DELETE FROM NeoProtocols");
    child<QLineEdit>("Surgery")->setText("Hill Vets");
    child<QPushButton>("cmdOK")->click();
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY2(m_messages->last().text.contains("NeoProtocols has no row"), qPrintable(m_messages->last().text));
    // The Protocols row, written in the same transaction, is unchanged.
    QCOMPARE(row(protocolsLayout()).value("Surgery").toString(), QString());
    // Nothing was stored, so the reminder keeps the value 1 that init set.
    QCOMPARE(shell::AppState::instance().printReminder, int16_t(1));
}

void tst_Personalisation::closeBoxStoresNothing()
{
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    child<QLineEdit>("Surgery")->setText("Hill Vets");
    child<QRadioButton>("PrintOp_0")->setChecked(true);
    // Closing without OK discards both the typed Surgery and the print choice.
    m_window->close();
    QCOMPARE(row(protocolsLayout()).value("Surgery").toString(), QString());
    QCOMPARE(shell::AppState::instance().printReminder, int16_t(1));
}

void tst_Personalisation::reminderTwoLeavesNoAndSavesZero()
{
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    // A reminder of 2 opens with the "no" button PrintOp_0 checked, and OK then saves it as " 0".
    shell::AppState::instance().printReminder = 2;
    QVERIFY(openWindow());
    QVERIFY(child<QRadioButton>("PrintOp_0")->isChecked());
    child<QPushButton>("cmdOK")->click();
    QCOMPARE(shell::Settings::read("Options", "PrintCalc", "x"), QString(" 0"));
}

void tst_Personalisation::unusableDatabaseDoesNotOpen()
{
    // Removing the file makes opening fail; openWindow returns null after one message naming the
    // path and the cause.
    QFile::remove(m_temp->path());
    QVERIFY(!openWindow());
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->last().text.contains(m_temp->path()));
    QVERIFY(m_messages->last().text.contains("does not exist"));
}

void tst_Personalisation::vetListIgnoresLetterCase_data()
{
    QTest::addColumn<QStringList>("stored");  // in the order they were added
    QTest::addColumn<QStringList>("shown");
    // Ordering ignores case, so "dr anna smith" falls between Adams and Zoe Brown; names equal
    // apart from case show the capital first whatever order they were added in.
    QTest::newRow("lower case before capital Z")
        << QStringList{"Zoe Brown", "dr anna smith", "Adams"} << QStringList{"Adams", "dr anna smith", "Zoe Brown"};
    QTest::newRow("same name in two cases stays fixed")
        << QStringList{"adams", "Adams", "Brown"} << QStringList{"Adams", "adams", "Brown"};
    QTest::newRow("already in order") << QStringList{"a", "B", "c"} << QStringList{"a", "B", "c"};
}

void tst_Personalisation::vetListIgnoresLetterCase()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);
    for (const QString &name : stored)
        m_temp->exec(QString("INSERT INTO Vets (Name) VALUES ('%1')").arg(name));
    QVERIFY(openWindow());
    auto *list = child<QListWidget>("VetList");
    QStringList texts;
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    QCOMPARE(texts, shown);
    // Adding a vet keeps the order.
    child<QLineEdit>("NNName")->setText("bella");
    child<QPushButton>("AddVetBut")->click();
    texts.clear();
    for (int row = 0; row < list->count(); ++row)
        texts << list->item(row)->text();
    // The expected order is computed by the window's own alphabetical, so this checks that an
    // added vet lands where that ordering puts it.
    QCOMPARE(texts, Personalisation::alphabetical(shown + QStringList{"bella"}));
}

void tst_Personalisation::enterInTheNewVetBoxAddsTheVet_data()
{
    QTest::addColumn<int>("key");
    QTest::newRow("Enter") << int(Qt::Key_Return);
    // Keypad Enter is sent with KeypadModifier, as a real keypad key arrives.
    QTest::newRow("keypad Enter") << int(Qt::Key_Enter);
}

void tst_Personalisation::enterInTheNewVetBoxAddsTheVet()
{
    QFETCH(int, key);
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    // The window must be exposed before focus and key events can reach the name box.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
    auto *box = child<QLineEdit>("NNName");
    box->setFocus();
    QTest::keyClicks(box, "Brown");
    // Enter in the name box adds the vet and clears the box, while the window stays open instead
    // of acting as OK.
    QTest::keyClick(box, Qt::Key(key), key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QVERIFY(m_window);
    QVERIFY(m_window->isVisible());
    QString error;
    auto db = Database::open(m_temp->path(), "check", &error);
    QCOMPARE(*db->vetNames(), (QStringList{"Adams", "Brown"}));
    QCOMPARE(box->text(), QString());
    // Enter elsewhere is still OK's.
    child<QLineEdit>("Surgery")->setFocus();
    QTest::keyClick(child<QLineEdit>("Surgery"), Qt::Key_Return);
    // Return in another box acts as OK, so the window is either deleted or hidden.
    QTRY_VERIFY(!m_window || !m_window->isVisible());
}

void tst_Personalisation::timeListsOpenAtTheStoredTime_data()
{
    QTest::addColumn<int>("hour");
    QTest::addColumn<int>("minute");
    // The rows cover both ends of each list; since the lists start at 0, the expected index equals
    // the hour or minute.
    QTest::newRow("afternoon") << 16 << 30;
    QTest::newRow("midnight") << 0 << 0;
    QTest::newRow("last minute of the day") << 23 << 59;
}

void tst_Personalisation::timeListsOpenAtTheStoredTime()
{
    QFETCH(int, hour);
    QFETCH(int, minute);
    m_temp->exec(QString("UPDATE Protocols SET LastBloodsHr = %1, LastBloodsMin = %2").arg(hour).arg(minute));
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    QCOMPARE(child<QComboBox>("LastHr")->currentIndex(), hour);
    QCOMPARE(child<QComboBox>("LastMin")->currentIndex(), minute);
    // trimmed drops the leading space of the item text before comparing.
    QCOMPARE(child<QComboBox>("LastHr")->currentText().trimmed(), QString::number(hour));
    QCOMPARE(child<QComboBox>("LastMin")->currentText().trimmed(), QString::number(minute));
}

void tst_Personalisation::openTimeListKeepsItsOwnKeys_data()
{
    QTest::addColumn<int>("key");
    // Esc and Return pressed while the hour popup is open must close only the popup; the window
    // has to stay open and visible.
    QTest::newRow("Esc") << int(Qt::Key_Escape);
    QTest::newRow("Enter") << int(Qt::Key_Return);
}

void tst_Personalisation::openTimeListKeepsItsOwnKeys()
{
    QFETCH(int, key);
    m_temp->exec("INSERT INTO Vets (Name) VALUES ('Adams')");
    QVERIFY(openWindow());
    QVERIFY(QTest::qWaitForWindowExposed(m_window.data()));
    auto *hour = child<QComboBox>("LastHr");
    hour->setFocus();
    hour->showPopup();
    // The popup appears through the event loop, so QTRY_VERIFY waits for it before the key is
    // sent.
    QTRY_VERIFY(QApplication::activePopupWidget());
    QWidget *popup = QApplication::activePopupWidget();
    // The key goes to the popup's focused child when it has one, otherwise to the popup itself.
    QTest::keyClick(popup->focusWidget() ? popup->focusWidget() : popup, Qt::Key(key));
    QTRY_VERIFY(!QApplication::activePopupWidget());
    QVERIFY(m_window);
    QVERIFY(m_window->isVisible());
}

// QTEST_MAIN creates a full application object, which this test needs because it builds and shows
// widgets.
QTEST_MAIN(tst_Personalisation)
#include "tst_personalisation.moc"
