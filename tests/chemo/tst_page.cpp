// The chemotherapy page through its controls, on a fresh practice database.

#include "chemo/frmProtoNeo.h"
#include "shell/AppState.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QtTest>

using namespace chemo;

// Qt Test runs each private slot below as one test case, calling init before it and cleanup after
// it; a slot ending in _data fills the rows that the slot of the same name without the suffix runs
// once per row.
class PageTest : public QObject {
    Q_OBJECT

private slots:
    // Each test gets its own fresh temporary database, and the test stops at once if that file
    // could not be made, reporting the file's own error text.
    void init();
    // Resets run in reverse order of creation, so the page is destroyed before the message
    // recorder and the database it was opened with.
    void cleanup();

    void freshPage();
    void controls();
    void protocolButtonsStackInOrder();
    void speciesReset();
    void refusal_data();
    void refusal();
    void previewThroughTheControls();
    void startDayWarningAsksOkCancel_data();
    void startDayWarningAsksOkCancel();
    void enterPreviewsAndEscapeCloses();
    void closeInsideTheMainWindowFrame();
    void refusedPreview_data();
    void refusedPreview();
    void databaseFailureIsReported();
    void databaseMissing();
    void storedRowMissing();

private:
    // Hands back whatever frmProtoNeo::open returns, which is null when the page cannot open, as
    // databaseMissing expects.
    std::unique_ptr<frmProtoNeo> openPage();
    // Finds a control on the page by object name; when there is no page or no such control it logs
    // the name and returns null, so the log shows which lookup failed.
    template <typename T> T *child(const QString &name)
    {
        T *found = m_page ? m_page->findChild<T *>(name) : nullptr;
        if (!found)
            qWarning("no control %s", qPrintable(name));
        return found;
    }
    // Reads what a control shows, whatever its kind, so one comparison form serves edits, labels,
    // combo boxes and buttons.
    QString text(const QString &name);
    void click(const QString &name) { child<QAbstractButton>(name)->click(); }

    // Temporary practice database, recreated by init for every test.
    std::unique_ptr<TempDatabase> m_file;
    // Records each message the page shows and supplies scripted answers to questions; tests read
    // it through shown(), last(), answer() and clear().
    std::unique_ptr<ScriptedMessages> m_messages;
    // The page under test; null until a test opens it.
    std::unique_ptr<frmProtoNeo> m_page;
};

void PageTest::init()
{
    m_file = std::make_unique<TempDatabase>();
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
    m_messages = std::make_unique<ScriptedMessages>();
}

void PageTest::cleanup()
{
    m_page.reset();
    m_messages.reset();
    m_file.reset();
}

std::unique_ptr<frmProtoNeo> PageTest::openPage()
{
    auto page = frmProtoNeo::open();
    return page;
}

QString PageTest::text(const QString &name)
{
    // Casts are tried in turn; a combo box gives its current text, which for an editable box is
    // whatever has been typed. Any other kind of control yields "<missing>", so the failed
    // comparison prints a readable value.
    QObject *control = m_page->findChild<QObject *>(name);
    if (auto *edit = qobject_cast<QLineEdit *>(control))
        return edit->text();
    if (auto *label = qobject_cast<QLabel *>(control))
        return label->text();
    if (auto *combo = qobject_cast<QComboBox *>(control))
        return combo->currentText();
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->text();
    qWarning("no control %s", qPrintable(name));
    return QStringLiteral("<missing>");
}

void PageTest::freshPage()
{
    // The stored row and the vet list are seeded before opening, because the page reads them only
    // when it opens.
    QVERIFY(m_file->exec("UPDATE NeoProtocols SET AnName = 'Rex', Weight = 12.5, Vet = 'A Jones', WtUnits = 'lb'"));
    QVERIFY(m_file->exec("INSERT INTO Vets (Name) VALUES ('Zed')"));
    QVERIFY(m_file->exec("INSERT INTO Vets (Name) VALUES ('A Jones')"));
    m_page = openPage();
    QVERIFY(m_page);
    // A normal open shows no message at all.
    QCOMPARE(m_messages->shown().size(), 0);

    QCOMPARE(m_page->objectName(), QStringLiteral("frmProtoNeo"));
    QCOMPARE(m_page->windowTitle(), QStringLiteral("Chemotherapeutic Protocols"));
    QVERIFY(child<QRadioButton>("Species_0")->isChecked());
    QVERIFY(!child<QRadioButton>("Species_1")->isChecked());
    QVERIFY(child<QRadioButton>("Test_2")->isChecked());
    // On a fresh open the default protocol counts as chosen; contrast refusal, where the same
    // defaults shown after a refusal do not.
    QVERIFY(m_page->protocolChosen());

    // The leading space is part of the expected name. Rows 4 and 5 differ on purpose ("none"
    // against "None", and "-" for the strength).
    QCOMPARE(text("PrepName1"), QStringLiteral(" Vincristine"));
    QCOMPARE(text("Prep1"), QStringLiteral("1"));
    QCOMPARE(text("Units1"), QStringLiteral("mg/ml"));
    QCOMPARE(text("DR1i"), QStringLiteral("0.5"));
    QCOMPARE(text("DR1m"), QStringLiteral("0.75"));
    QCOMPARE(text("UnitsRate1"), QStringLiteral("mg/m2"));
    QCOMPARE(text("PrepName4"), QStringLiteral("none"));
    QCOMPARE(text("PrepName5"), QStringLiteral("None"));
    QCOMPARE(text("Prep5"), QStringLiteral("-"));

    auto *startDay = child<QComboBox>("StartDay");
    QCOMPARE(startDay->currentText(), QStringLiteral("Monday"));
    QCOMPARE(startDay->count(), 7);
    QCOMPARE(startDay->itemText(6), QStringLiteral("Sunday"));
    // Seven week days, Monday to Sunday, in an editable box so any text can be typed.
    QVERIFY(startDay->isEditable());

    QCOMPARE(text("NName"), QStringLiteral("Rex"));
    QCOMPARE(text("Weight"), QStringLiteral("12.5"));
    QCOMPARE(text("WtUnits"), QStringLiteral("lb"));
    auto *vets = child<QComboBox>("VetList");
    // "A Jones" is current because it matches the stored Vet. "Zed" was inserted first and stays
    // at index 0, so the list keeps the table's row order rather than sorting.
    QCOMPARE(vets->currentText(), QStringLiteral("A Jones"));
    QCOMPARE(vets->count(), 2);
    QCOMPARE(vets->itemText(0), QStringLiteral("Zed"));
    QVERIFY(vets->isEditable());
}

void PageTest::controls()
{
    m_page = openPage();
    QVERIFY(m_page);
    QCOMPARE(text("Species_0"), QStringLiteral("Canine"));
    QCOMPARE(text("Species_1"), QStringLiteral("Feline"));
    QCOMPARE(child<QWidget>("Species_1")->toolTip(), QStringLiteral("You must select species before the protocol"));
    QCOMPARE(text("Test_5"), QStringLiteral("Multiple Myeloma - Ver 1 "));
    QCOMPARE(text("Test_12"), QStringLiteral("Mast Cell"));
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(child<QWidget>(QStringLiteral("DR%1i").arg(n))->toolTip(),
                 QStringLiteral("drug %1 induction rate").arg(n));
        QCOMPARE(child<QWidget>(QStringLiteral("DR%1m").arg(n))->toolTip(),
                 QStringLiteral("drug %1 maintenance rate").arg(n));
        // The mask drops the vertical bits, so only the horizontal alignment (right) is compared.
        QCOMPARE(child<QLineEdit>(QStringLiteral("Prep%1").arg(n))->alignment() & Qt::AlignHorizontal_Mask,
                 Qt::AlignRight);
    }
    auto *prepare = child<QPushButton>("Prepare");
    QCOMPARE(prepare->text(), QStringLiteral("&Preview Report"));
    // Being the default button is what lets Return in a line edit preview, as
    // enterPreviewsAndEscapeCloses checks.
    QVERIFY(prepare->isDefault());
    QCOMPARE(text("CClose"), QStringLiteral("&Close"));
}

void PageTest::protocolButtonsStackInOrder()
{
    m_page = openPage();
    QVERIFY(m_page);
    // The page is sized and shown so the layout has placed every button before positions are read.
    m_page->resize(1200, 900);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page.get()));
    // Top edges must rise strictly in this listed order, not in index order; for example Test_8
    // must sit below Test_0 and above Test_1.
    const QList<int> order{0, 8, 1, 9, 2, 3, 5, 6, 7, 4, 10, 11, 12};
    int previousTop = -1;
    for (int index : order) {
        QWidget *button = child<QWidget>(QStringLiteral("Test_%1").arg(index));
        const int top = button->mapTo(m_page.get(), QPoint(0, 0)).y();
        QVERIFY2(top > previousTop, qPrintable(QStringLiteral("Test_%1").arg(index)));
        previousTop = top;
    }
    // The long captions wrap within their width instead of widening the page.
    QVERIFY(child<QWidget>("Test_2")->height() > 3 * child<QWidget>("Test_12")->height());
}

void PageTest::speciesReset()
{
    m_page = openPage();
    QVERIFY(m_page);
    // An edited rate is set before switching species, to show that the switch discards it.
    click("Test_6");
    child<QLineEdit>("DR2i")->setText("0.4");
    click("Species_1");
    QVERIFY(child<QRadioButton>("Species_1")->isChecked());
    QVERIFY(!m_page->protocolChosen());
    // The species switch unchecks all 13 protocol buttons and puts every one of the five drug rows
    // back to its placeholders.
    for (int index = 0; index < 13; ++index)
        QVERIFY(!child<QRadioButton>(QStringLiteral("Test_%1").arg(index))->isChecked());
    for (int n = 1; n <= 5; ++n) {
        QCOMPARE(text(QStringLiteral("PrepName%1").arg(n)), QStringLiteral("-"));
        QCOMPARE(text(QStringLiteral("Units%1").arg(n)), QStringLiteral("-"));
        QCOMPARE(text(QStringLiteral("Prep%1").arg(n)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("DR%1i").arg(n)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("DR%1m").arg(n)), QStringLiteral("0"));
        QCOMPARE(text(QStringLiteral("UnitsRate%1").arg(n)), QString());
    }
    QCOMPARE(m_messages->shown().size(), 0);

    // Choosing the protocol again refills the rows from it, so DR2i shows 2.5 rather than the 0.4
    // typed earlier.
    click("Test_6");
    QCOMPARE(text("UnitsRate1"), QStringLiteral("mg"));
    QCOMPARE(text("DR2i"), QStringLiteral("2.5"));
    QCOMPARE(text("PrepName3"), QStringLiteral("None"));
}

// Columns: the species clicked first, the protocol refused for it, the expected message, the
// species the page switches to, and DR1m after the switch (0.75 for canine defaults, 0.5 for
// feline).
void PageTest::refusal_data()
{
    QTest::addColumn<QString>("speciesBefore");
    QTest::addColumn<QString>("protocol");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("speciesAfter");
    QTest::addColumn<QString>("row1Maintenance");
    QTest::newRow("cat, osteosarcoma") << "Species_1"
                                       << "Test_7"
                                       << "Canine adjunct therapy only"
                                       << "Species_0"
                                       << "0.75";
    QTest::newRow("cat, mast cell") << "Species_1"
                                    << "Test_12"
                                    << "Canine protocol only"
                                    << "Species_0"
                                    << "0.75";
    QTest::newRow("dog, head and neck") << "Species_0"
                                        << "Test_10"
                                        << "Feline protocol only"
                                        << "Species_1"
                                        << "0.5";
}

void PageTest::refusal()
{
    QFETCH(QString, speciesBefore);
    QFETCH(QString, protocol);
    QFETCH(QString, message);
    QFETCH(QString, speciesAfter);
    QFETCH(QString, row1Maintenance);

    m_page = openPage();
    QVERIFY(m_page);
    // A valid weight is set so the later preview cannot fail on weight.
    child<QLineEdit>("Weight")->setText("10");
    click(speciesBefore);
    click(protocol);

    QCOMPARE(m_messages->shown().size(), 1);
    const shell::Message shown = m_messages->last();
    QCOMPARE(shown.text, message);
    QCOMPARE(shown.icon, shell::MsgIcon::Information);
    QCOMPARE(shown.title, QStringLiteral("Message from Vorlan"));
    // After a refusal the page flips species and falls back to Test_2 with that species' default
    // rows, yet records no choice.
    QVERIFY(child<QRadioButton>(speciesAfter)->isChecked());
    QVERIFY(child<QRadioButton>("Test_2")->isChecked());
    QVERIFY(!child<QRadioButton>(protocol)->isChecked());
    QCOMPARE(text("PrepName1"), QStringLiteral(" Vincristine"));
    QCOMPARE(text("DR1m"), row1Maintenance);
    QVERIFY(!m_page->protocolChosen());

    // The defaults on show are not a choice: the preview asks for one and stores nothing.
    QSignalSpy stored(m_page.get(), &frmProtoNeo::previewStored);
    click("Prepare");
    QCOMPARE(m_messages->last().text, QStringLiteral("You must first select a protocol"));
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    QCOMPARE(stored.size(), 0);

    // Clicking Test_2 explicitly turns the defaults into a choice, so the second preview stores
    // exactly once.
    click("Test_2");
    click("Prepare");
    QCOMPARE(stored.size(), 1);
}

void PageTest::previewThroughTheControls()
{
    m_page = openPage();
    QVERIFY(m_page);
    QSignalSpy stored(m_page.get(), &frmProtoNeo::previewStored);
    click("Species_1");
    click("Test_2");
    child<QLineEdit>("NName")->setText("Tibbles");
    child<QLineEdit>("Weight")->setText("4");
    child<QComboBox>("StartDay")->setEditText("Thursday");
    child<QComboBox>("VetList")->setEditText("B Brown");
    click("Prepare");

    QCOMPARE(m_messages->shown().size(), 0);
    QCOMPARE(stored.size(), 1);
    // The signal's first argument is the report code (here cat plus Test_2 gives "LymphoCat1"),
    // and the same code must reach the shared application state.
    QCOMPARE(stored[0][0].toString(), QStringLiteral("LymphoCat1"));
    QCOMPARE(shell::AppState::instance().currentReportCode, QStringLiteral("LymphoCat1"));
    const QVariantMap record = stored[0][1].toMap();
    QCOMPARE(record.value("AnName").toString(), QStringLiteral("Tibbles"));
    QCOMPARE(record.value("Vet").toString(), QStringLiteral("B Brown"));
    QCOMPARE(record.value("Weight").toDouble(), 4.0);
    // Typing Thursday as the start day gives StartDay1 as Friday, the following day.
    QCOMPARE(record.value("StartDay1").toString(), QStringLiteral("Friday"));
    // Compared to three significant digits so floating-point rounding cannot fail the test.
    QCOMPARE(QString::number(record.value("Required3i").toDouble(), 'g', 3), QStringLiteral("0.504"));
}

void PageTest::startDayWarningAsksOkCancel_data()
{
    // The answer is kept as an int and cast back, so the column needs only the built-in int type.
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("stored");
    QTest::newRow("OK goes on") << int(shell::MsgAnswer::Ok) << true;
    QTest::newRow("Cancel returns to the box") << int(shell::MsgAnswer::Cancel) << false;
}

// Typed as a user types it: no completion changes the text, three letters name the day, and a
// start day naming no week day is asked about before anything is stored.
void PageTest::startDayWarningAsksOkCancel()
{
    QFETCH(int, answer);
    QFETCH(bool, stored);
    m_page = openPage();
    QVERIFY(m_page);
    // The page is shown and made active so that key clicks reach the focused combo box.
    m_page->show();
    QApplication::setActiveWindow(m_page.get());
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QSignalSpy previews(m_page.get(), &frmProtoNeo::previewStored);
    auto *startDay = child<QComboBox>("StartDay");
    child<QLineEdit>("Weight")->setText("20");

    startDay->lineEdit()->clear();
    startDay->setFocus();
    QTest::keyClicks(startDay, "mo");
    QCOMPARE(startDay->currentText(), QStringLiteral("mo"));
    // The answer is scripted before the click, because the question is asked during the preview.
    m_messages->answer(shell::MsgAnswer(answer));
    click("Prepare");
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().buttons, shell::MsgButtons::OkCancel);
    QVERIFY2(m_messages->last().text.startsWith("The start day \"mo\" names no week day"),
             qPrintable(m_messages->last().text));
    // OK lets the preview store once; Cancel stores nothing and returns focus to the start day
    // box.
    QCOMPARE(previews.size(), stored ? 1 : 0);
    if (!stored)
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget *>(startDay));

    m_messages->clear();
    // Appending "n" gives "mon", which is accepted without a question, yielding StartDay0 Monday
    // and StartDay1 Tuesday.
    QTest::keyClicks(startDay, "n");
    QCOMPARE(startDay->currentText(), QStringLiteral("mon"));
    click("Prepare");
    QCOMPARE(m_messages->shown().size(), 0);
    QCOMPARE(previews.last()[1].toMap().value("StartDay0").toString(), QStringLiteral("Monday"));
    QCOMPARE(previews.last()[1].toMap().value("StartDay1").toString(), QStringLiteral("Tuesday"));
}

void PageTest::enterPreviewsAndEscapeCloses()
{
    m_page = openPage();
    QVERIFY(m_page);
    m_page->show();
    QApplication::setActiveWindow(m_page.get());
    QVERIFY(QTest::qWaitForWindowActive(m_page.get()));
    QSignalSpy stored(m_page.get(), &frmProtoNeo::previewStored);
    QSignalSpy unloaded(m_page.get(), &frmProtoNeo::unloaded);

    auto *weight = child<QLineEdit>("Weight");
    weight->setFocus();
    QTest::keyClicks(weight, "10");  // the old text was selected on entry, so it is replaced
    QCOMPARE(weight->text(), QStringLiteral("10"));
    // Return in the weight box triggers the default Prepare button.
    QTest::keyClick(weight, Qt::Key_Return);
    QCOMPARE(stored.size(), 1);
    QCOMPARE(stored[0][1].toMap().value("Weight").toDouble(), 10.0);

    // Escape closes the page and reports unloaded.
    QTest::keyClick(weight, Qt::Key_Escape);
    QCOMPARE(unloaded.size(), 1);
    QVERIFY(!m_page->isVisible());
    m_page.reset();
    QCOMPARE(unloaded.size(), 1);  // once only, though the page is then destroyed
}

void PageTest::closeInsideTheMainWindowFrame()
{
    QMdiArea area;
    // The page is released into the MDI area, which then owns it; the raw pointer is kept only to
    // reach its signal and button.
    std::unique_ptr<frmProtoNeo> page = frmProtoNeo::open();
    QVERIFY(page);
    frmProtoNeo *raw = page.get();
    QSignalSpy unloaded(raw, &frmProtoNeo::unloaded);
    QMdiSubWindow *frame = area.addSubWindow(page.release());
    // A QPointer turns null when the frame is deleted, which is how the test sees it go.
    QPointer<QMdiSubWindow> watch(frame);
    frame->showMaximized();
    raw->findChild<QPushButton *>("CClose")->click();
    QCOMPARE(unloaded.size(), 1);
    // QTRY_VERIFY keeps processing events until the frame is gone, so the deletion need not be
    // immediate.
    QTRY_VERIFY(watch.isNull());  // the frame closes with the page and is deleted
    QCOMPARE(area.subWindowList().size(), 0);
}

void PageTest::refusedPreview_data()
{
    // Columns: the box to fill, the text put in it, the expected message, and the control that
    // must hold focus afterwards.
    QTest::addColumn<QString>("box");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("empty weight") << "Weight"
                                  << ""
                                  << "You must enter a none zero weight"
                                  << "Weight";
    QTest::newRow("weight in letters") << "Weight"
                                       << "ten"
                                       << "You must enter a none zero weight"
                                       << "Weight";
    QTest::newRow("zero weight") << "Weight"
                                 << "0"
                                 << "You must enter a none zero weight"
                                 << "Weight";
    QTest::newRow("negative weight") << "Weight"
                                     << "-3"
                                     << "You must enter a none zero weight"
                                     << "Weight";
    QTest::newRow("zero strength") << "Prep2"
                                   << "0"
                                   << "You must enter a none zero prparation value"
                                   << "Prep2";
    // 51 characters, one over the allowed 50.
    QTest::newRow("long name") << "NName" << QString(51, 'a') << "Animal's Name may be at most 50 characters long"
                               << "NName";
}

void PageTest::refusedPreview()
{
    QFETCH(QString, box);
    QFETCH(QString, value);
    QFETCH(QString, message);
    QFETCH(QString, focus);

    m_page = openPage();
    QVERIFY(m_page);
    // A valid weight is set first so only the row's box is at fault; for the weight rows the next
    // line overwrites it.
    child<QLineEdit>("Weight")->setText("10");
    child<QLineEdit>(box)->setText(value);
    QSignalSpy stored(m_page.get(), &frmProtoNeo::previewStored);
    const QString codeBefore = shell::AppState::instance().currentReportCode;
    click("Prepare");

    QCOMPARE(stored.size(), 0);
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().text, message);
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    QCOMPARE(m_messages->last().title, QStringLiteral("Message from Vorlan"));
    QCOMPARE(m_page->focusWidget(), child<QWidget>(focus));
    // A refused preview must leave the shared report code as it was.
    QCOMPARE(shell::AppState::instance().currentReportCode, codeBefore);
}

void PageTest::databaseFailureIsReported()
{
    m_page = openPage();
    QVERIFY(m_page);
    // The trigger is created after the page has opened, so loading succeeds but the update made by
    // the preview aborts, and its text must reach the user.
    QVERIFY(m_file->exec("CREATE TRIGGER refuse BEFORE UPDATE ON NeoProtocols "
                         "BEGIN SELECT RAISE(ABORT, 'the disk is full'); END"));
    child<QLineEdit>("Weight")->setText("10");
    QSignalSpy stored(m_page.get(), &frmProtoNeo::previewStored);
    click("Prepare");
    QCOMPARE(stored.size(), 0);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->last().text.contains("the disk is full"));
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
}

void PageTest::databaseMissing()
{
    // The path points into a subfolder that does not exist, and it is set before opening, so open
    // fails, returns null and names the path.
    const QString path = m_file->folder() + QStringLiteral("gone/Vorlan.mdb");
    shell::AppState::instance().databasePath = path;
    m_page = openPage();
    QVERIFY(!m_page);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY2(m_messages->last().text.contains(path), qPrintable(m_messages->last().text));
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
}

void PageTest::storedRowMissing()
{
    // With the stored row deleted, the page still opens, shows a message, leaves name and weight
    // blank and falls back to kg and Test_2.
    QVERIFY(m_file->exec("DELETE FROM NeoProtocols"));
    m_page = openPage();
    QVERIFY(m_page);
    QCOMPARE(m_messages->shown().size(), 1);
    QVERIFY(m_messages->last().text.startsWith("The stored chemotherapy record could not be read"));
    QCOMPARE(text("NName"), QString());
    QCOMPARE(text("Weight"), QString());
    QCOMPARE(text("WtUnits"), QStringLiteral("kg"));
    QVERIFY(child<QRadioButton>("Test_2")->isChecked());

    // A preview says why it cannot store, and nothing claims success.
    child<QLineEdit>("Weight")->setText("10");
    QSignalSpy stored(m_page.get(), &frmProtoNeo::previewStored);
    click("Prepare");
    QCOMPARE(stored.size(), 0);
    QVERIFY(m_messages->last().text.startsWith("The protocol record could not be stored: "));
}

// QTEST_MAIN supplies main, creating the application and running PageTest; the moc include is
// needed because the Q_OBJECT class is declared in this .cpp file.
QTEST_MAIN(PageTest)
#include "tst_page.moc"
