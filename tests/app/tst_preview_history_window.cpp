// The Preview History window and the report window's Refresh, with real previews on one
// database: Reprint shows an old entry's own doses, and Refresh after another workstation's
// preview keeps this window's patient and says whose preview the shared row now holds.

#include "app/MainWindow.h"
#include "app/PreviewHistoryWindow.h"
#include "chemo/ChemoPreview.h"
#include "chemo/ProtocolSelection.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "reports/engine/FormulaEngine.h"
#include "reports/engine/TextExport.h"
#include "reports/viewer/ReportHostWindow.h"
#include "reports/viewer/ReportViewer.h"
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include <QAction>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QToolButton>
#include <QtTest>

using reports::ReportFamily;
using reports::ReportHostWindow;
using shell::PreviewHistoryWindow;

namespace {

constexpr int kLymphosarcomaCop = 2;
constexpr int kMastCellTumour = 12;

// Fills a canine page with fixed weight units, start day, vet and the given patient and weight,
// then runs ChemoPreview with the given stamp. The default stamp is this workstation's, and a test
// passes another stamp to stand for a second workstation. The tests require `stored()` on each
// outcome, so each call adds one history entry.
chemo::PreviewOutcome preview(practice::Database &db, int protocol, const QString &patient, const QString &weight,
                              const practice::PreviewStamp &stamp = practice::PreviewStamp::current())
{
    chemo::PageInputs page;
    chemo::ProtocolSelection::selectSpecies(page, chemo::Species::Canine);
    chemo::ProtocolSelection::selectProtocol(page, protocol);
    page.weight = weight;
    page.weightUnits = QStringLiteral("kg");
    page.startDay = QStringLiteral("Monday");
    page.animalName = patient;
    page.vet = QStringLiteral("J Smith");
    return chemo::ChemoPreview(db, stamp).run(page);
}

// Turns the report viewer's document into plain text, so a test can search the sheet for patient
// names, amounts and the footer.
QString shownText(const ReportHostWindow *window)
{
    return reports::TextExport::toText(window->viewer()->document());
}

}  // namespace

// Each test previews on a fresh database, then drives the history list, the Reprint button or the
// report's Refresh button.
class tst_PreviewHistoryWindow : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void listsNewestFirstAndFiltersByPatient();
    void reprintShowsThatEntrysOwnDoses();
    void refreshAfterAnotherWorkstationKeepsItsOwnPatient();
    void fileMenuOpensTheWindow();

private:
    // A new temporary file for each test, so entries from one test never show in the next one's
    // list.
    std::unique_ptr<TempDatabase> m_file;
    // Held as optional because `Database::open` can fail; `init` checks it before any test uses
    // `*m_db`.
    std::optional<practice::Database> m_db;
    // Captures every message the program shows, so tests can count them and read their text and
    // icon.
    std::unique_ptr<ScriptedMessages> m_messages;
};

void tst_PreviewHistoryWindow::init()
{
    m_file = std::make_unique<TempDatabase>();
    QVERIFY2(m_file->isValid(), qPrintable(m_file->error()));
    QString error;
    m_db = practice::Database::open(m_file->path(), "test", &error);
    // A failed open stops the test here with the driver's error text, before any preview is
    // attempted.
    QVERIFY2(m_db, qPrintable(error));
    m_messages = std::make_unique<ScriptedMessages>();
}

// Top-level windows are closed and their deferred deletes are flushed first. The members are then
// released in reverse of the order `init` made them, so the database is closed before its file
// goes.
void tst_PreviewHistoryWindow::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets())
        widget->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_messages.reset();
    m_db.reset();
    m_file.reset();
}

// Three previews are stored in the order Alpha, Bravo, alphonse. The list shows the newest first,
// so row 0 is alphonse, row 1 is Bravo's lymphosarcoma entry and row 2 is Alpha. The columns
// checked are 1 for workstation, 3 for protocol, 4 for patient and 5 for weight with its units.
void tst_PreviewHistoryWindow::listsNewestFirstAndFiltersByPatient()
{
    QVERIFY(preview(*m_db, kMastCellTumour, "Alpha", "10").stored());
    QVERIFY(preview(*m_db, kLymphosarcomaCop, "Bravo", "22.5").stored());
    QVERIFY(preview(*m_db, kMastCellTumour, "alphonse", "31").stored());

    PreviewHistoryWindow *window = PreviewHistoryWindow::showWindow(nullptr);
    auto *list = window->findChild<QTableWidget *>("HistoryList");
    QVERIFY(list);
    QCOMPARE(list->rowCount(), 3);
    QCOMPARE(list->item(0, 4)->text(), QString("alphonse"));
    QCOMPARE(list->item(1, 3)->text(), QString("Lymphosarcoma - COP - Dog"));
    QCOMPARE(list->item(1, 5)->text(), QString("22.5 kg"));
    QCOMPARE(list->item(2, 1)->text(), practice::PreviewStamp::current().workstation);

    // The filter "ALPH" ignores case: it keeps Alpha and alphonse, drops Bravo, and keeps the
    // newest-first order.
    QTest::keyClicks(window->findChild<QLineEdit *>("PatientFilter"), "ALPH");
    QCOMPARE(list->rowCount(), 2);
    QCOMPARE(list->item(0, 4)->text(), QString("alphonse"));
    QCOMPARE(list->item(1, 4)->text(), QString("Alpha"));
    // Listing and filtering show no message at all.
    QVERIFY(m_messages->shown().isEmpty());
}

void tst_PreviewHistoryWindow::reprintShowsThatEntrysOwnDoses()
{
    const chemo::PreviewOutcome first = preview(*m_db, kMastCellTumour, "Alpha", "10");
    const chemo::PreviewOutcome second = preview(*m_db, kMastCellTumour, "Bravo", "40");
    QVERIFY(first.stored() && second.stored());
    QVERIFY(first.record.value("Required1i") != second.record.value("Required1i"));

    PreviewHistoryWindow *window = PreviewHistoryWindow::showWindow(nullptr);
    auto *list = window->findChild<QTableWidget *>("HistoryList");
    // With the newest first, the older Alpha entry is row 1. It is selected before Reprint is
    // clicked.
    QCOMPARE(list->item(1, 4)->text(), QString("Alpha"));
    list->selectRow(1);
    QTest::mouseClick(window->findChild<QPushButton *>("Reprint"), Qt::LeftButton);

    // `openWindow` returns the chemotherapy report window that Reprint opened. Its record must
    // equal the first outcome's record, not the later Bravo one.
    ReportHostWindow *report = ReportHostWindow::openWindow(ReportFamily::Chemotherapy);
    QVERIFY(report);
    QCOMPARE(report->code(), QString("MCT"));
    QCOMPARE(report->record(), first.record);
    const QString text = shownText(report);
    QVERIFY2(text.contains("Alpha"), qPrintable(text));
    QVERIFY(!text.contains("Bravo"));
    // The sheet prints the old entry's amount, not the stored row's.
    const QString amount = reports::FormulaEngine::amountText(first.record.value("Required1i").toDouble());
    QVERIFY2(text.contains(amount), qPrintable(amount + "\n" + text));
}

void tst_PreviewHistoryWindow::refreshAfterAnotherWorkstationKeepsItsOwnPatient()
{
    // This window's own preview for Alpha is shown first. Another workstation's preview follows,
    // stored for the same protocol.
    const chemo::PreviewOutcome own = preview(*m_db, kMastCellTumour, "Alpha", "10");
    QVERIFY(own.stored());
    ReportHostWindow *report = ReportHostWindow::showChemotherapyReport(own.code, own.record, nullptr);
    QVERIFY(report);

    // Another workstation previews the same protocol for another patient, and the practice's
    // footer changes.
    practice::PreviewStamp elsewhere = practice::PreviewStamp::current();
    // A copy of the current stamp with only the workstation and user changed. The Refresh notice
    // must quote both values.
    elsewhere.workstation = QStringLiteral("reception-2");
    elsewhere.user = QStringLiteral("tom");
    const chemo::PreviewOutcome other = preview(*m_db, kMastCellTumour, "Bravo", "40", elsewhere);
    QVERIFY(other.stored());
    QVERIFY(m_db->writeSingleRow(practice::neoProtocolsLayout(), {{"Surgery", "Hillside Veterinary Centre"}}));

    // Refresh must show exactly one Information message. It names the other patient, the protocol,
    // the other workstation and user, and this window's own patient.
    QTest::mouseClick(report->viewer()->findChild<QToolButton *>("RefreshReport"), Qt::LeftButton);
    QCOMPARE(m_messages->shown().size(), 1);
    const QString notice = m_messages->last().text;
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Information);
    QVERIFY2(notice.contains("\"Bravo\"") && notice.contains("Mast Cell Tumour - Dog") &&
                 notice.contains("\"reception-2\"") && notice.contains("\"tom\"") && notice.contains("\"Alpha\""),
             qPrintable(notice));

    // After Refresh the record still holds Alpha and Alpha's own dose, and the sheet never
    // mentions Bravo.
    QCOMPARE(report->record().value("AnName").toString(), QString("Alpha"));
    QCOMPARE(report->record().value("Required1i"), own.record.value("Required1i"));
    const QString text = shownText(report);
    QVERIFY(text.contains("Alpha"));
    QVERIFY(!text.contains("Bravo"));
    QVERIFY2(text.contains("Hillside Veterinary Centre"), qPrintable(text));
}

void tst_PreviewHistoryWindow::fileMenuOpensTheWindow()
{
    // One stored entry lets the test check that the window reads the history when the menu item
    // opens it.
    QVERIFY(preview(*m_db, kMastCellTumour, "Alpha", "10").stored());
    shell::frmMain mainWindow;
    auto *item = mainWindow.findChild<QAction *>("mnuFileHistory");
    QVERIFY(item);
    QCOMPARE(item->text(), QString("Preview &History..."));
    item->trigger();
    // `openWindow` returns the window the menu item opened, or null if none is open.
    PreviewHistoryWindow *window = PreviewHistoryWindow::openWindow();
    QVERIFY(window);
    QCOMPARE(window->browser().entries().size(), 1);
    // One window: the item again brings the same one to the front, read anew.
    QVERIFY(preview(*m_db, kMastCellTumour, "Bravo", "12").stored());
    item->trigger();
    // Triggering the item again returns the same window object, now listing two entries after the
    // second preview.
    QCOMPARE(PreviewHistoryWindow::openWindow(), window);
    QCOMPARE(window->browser().entries().size(), 2);
    window->close();
}

QTEST_MAIN(tst_PreviewHistoryWindow)
#include "tst_preview_history_window.moc"
