/*
 * Drives the report host window end to end. Each test calls ReportHostWindow::showReport, or one
 * of its per-family wrappers, with an in-memory record, then checks the window's title, sheet,
 * shown text, messages, buttons and geometry. initTestCase swaps the sheet source for
 * fixtureTemplate, so every template name loads one of two small fixture files. init gives each
 * test fresh message capture and clears the save and print dialog hooks. cleanup deletes whatever
 * window each family still has open, so the one-window-per-family state never carries into the
 * next test. Tests that need the shared database row stage it with TempDatabase and storeRow
 * beside the preview's own record.
 */
#include "support/ScriptedMessages.h"
#include "support/TempDatabase.h"

#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "reports/engine/SheetExport.h"
#include "reports/engine/TemplateLoader.h"
#include "reports/engine/TextExport.h"
#include "reports/sheets/ReportBinding.h"
#include "reports/viewer/ExportFileChoice.h"
#include "reports/viewer/ReportHelp.h"
#include "reports/viewer/ReportHostWindow.h"
#include "reports/viewer/ReportViewer.h"
#include "shell/AppState.h"
#include "shell/Help.h"

#include <QApplication>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtTest>
#include <memory>

using reports::ReportBinding;
using reports::ReportFamily;
using reports::ReportHostWindow;

// Lets ReportFamily serve as a QTest column and be read back with QFETCH.
Q_DECLARE_METATYPE(reports::ReportFamily)

namespace {

// Every sheet of a family is drawn from one small fixture of that family, renamed, so the tests
// do not depend on the content of the real sheets.
bool fixtureTemplate(const QString &templateName, reports::Template *out, QString *error)
{
    bool endocrine = false;
    for (const auto &entry : reports::ReportCatalogue::entries(ReportFamily::Endocrine))
        endocrine = endocrine || entry.templateName == templateName;
    const QString file =
        QFINDTESTDATA(endocrine ? "fixtures/host/endocrine_sheet.json" : "fixtures/host/chemo_sheet.json");
    if (!reports::TemplateLoader::loadFile(file, out, error))
        return false;
    out->name = templateName;
    return true;
}

// Builds the minimal chemotherapy record. Required1i is the dose that tests later look for in the
// shown text: 1.25 appears as "Required: 1.25 ml" and 0.4 as "Required: 0.40 ml".
QVariantMap chemoRecord(const QString &patient, const QString &protocol, double required)
{
    return {{"ProtoName", protocol},
            {"AnName", patient},
            {"Drug1", "Vinblastine"},
            {"Required1i", required},
            {"Surgery", "Riverside Vets"}};
}

// Endocrine records use Test, Name and Required instead of the chemotherapy field names, so each
// family's record must come from its own helper.
QVariantMap endocrineRecord(const QString &patient, const QString &test, double required)
{
    return {{"Test", test}, {"Name", patient}, {"Required", required}, {"Surgery", "Riverside Vets"}};
}

// The protocol argument becomes ProtoName in a chemotherapy record and Test in an endocrine one.
QVariantMap recordFor(ReportFamily family, const QString &patient, const QString &protocol, double required)
{
    return family == ReportFamily::Chemotherapy ? chemoRecord(patient, protocol, required)
                                                : endocrineRecord(patient, protocol, required);
}

// Exports the viewer's current document to text, so tests check what is actually drawn rather than
// the record the window holds.
QString shownText(const ReportHostWindow *window)
{
    return reports::TextExport::toText(window->viewer()->document());
}

// Counts top-level widgets with the given object name, hidden ones included, because
// topLevelWidgets lists them too. It is used to prove that a family never has two windows and that
// a refused preview leaves none.
int windowsNamed(const QString &objectName)
{
    int count = 0;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->objectName() == objectName)
            ++count;
    return count;
}

// Opens the database at the given path and writes the values as the single row of the family's
// layout. It returns false if either the open or the write fails. The error text is not passed on.
bool storeRow(const QString &path, ReportFamily family, const practice::FieldValues &values)
{
    QString error;
    auto database = practice::Database::open(path, "test", &error);
    return database && database->writeSingleRow(reports::ReportCatalogue::layout(family), values);
}

}  // namespace

class TestReportHost : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void captionAndSheetPerCode_data();
    void captionAndSheetPerCode();
    void showsTheRecordItWasGivenNotTheStoredRow();
    void secondPreviewRebindsTheOpenWindow();
    void eachFamilyHasItsOwnWindow();
    void noSheetMeansMessageAndNoWindow_data();
    void noSheetMeansMessageAndNoWindow();
    void failedSecondPreviewLeavesOpenSheetAlone();
    void sheetThatCannotLoadIsNamed();
    void textCutOffIsReported();
    void refreshRereadsOnlyThePracticeDetails();
    void refreshKeepsItsOwnRecord_data();
    void refreshKeepsItsOwnRecord();
    void refreshFailures_data();
    void refreshFailures();
    void saveReportInEveryFormat_data();
    void saveReportInEveryFormat();
    void suggestedFileNames_data();
    void suggestedFileNames();
    void cancelledSaveChangesNothing();
    void failedSaveLeavesWindowUsable();
    void printsToPdfPrinter();
    void buttonsAndViewerGeometry();
    void smallWindowGivesViewerNoNegativeHeight();
    void helpOpensTheReportWindowsPage();
    void closeThenPreviewOpensAnew();

private:
    // Created afresh in init and dropped in cleanup, so each test's count of shown messages starts
    // at zero.
    std::unique_ptr<ScriptedMessages> m_messages;
};

void TestReportHost::initTestCase()
{
    // Set once for the whole run. The tests that install a failing or overflowing source put this
    // one back.
    ReportBinding::setTemplateSource(fixtureTemplate);
}

void TestReportHost::init()
{
    m_messages = std::make_unique<ScriptedMessages>();
    // Resetting the hooks stops a lambda installed by an earlier test, which captures that test's
    // locals, from being called after those locals are gone.
    ReportHostWindow::setSaveDialog({});
    reports::ReportViewer::setPrintDialog({});
}

void TestReportHost::cleanup()
{
    // openWindow gives null for a family with no window, and deleting null does nothing, so this
    // loop is harmless when nothing is open.
    for (ReportFamily family : {ReportFamily::Chemotherapy, ReportFamily::Endocrine})
        delete ReportHostWindow::openWindow(family);
    m_messages.reset();
}

void TestReportHost::captionAndSheetPerCode_data()
{
    QTest::addColumn<ReportFamily>("family");
    QTest::addColumn<QString>("code");
    QTest::addColumn<QString>("windowName");
    QTest::addColumn<QString>("templateName");
    QTest::addColumn<QString>("caption");

    const auto chemo = ReportFamily::Chemotherapy;
    const auto endo = ReportFamily::Endocrine;
    // The two myeloma version 2 rows differ only in species yet open different sheets.
    QTest::newRow("myeloma 2 cat has its own sheet") << chemo << "MMCat2"
                                                     << "frmProtoNeoRep"
                                                     << "MultiMyelo_2_Cat"
                                                     << "Multiple Myeloma Ver 2 - Cat";
    QTest::newRow("myeloma 2 dog") << chemo << "MMDog2"
                                   << "frmProtoNeoRep"
                                   << "MultiMyelo_2"
                                   << "Multiple Myeloma Ver 2 - Dog";
    QTest::newRow("thyroid and mammary") << chemo << "ThyMam"
                                         << "frmProtoNeoRep"
                                         << "ThyMam"
                                         << "Thyroid and Mammary carcinoma";
    QTest::newRow("LDDS cat") << endo << "LDDSCat"
                              << "frmProtoTestsRep"
                              << "LDDS_Test"
                              << "Low Dose Dex Screening Test - Cat";
    QTest::newRow("ACTH dog") << endo << "ACTHSynDog"
                              << "frmProtoTestsRep"
                              << "ACTHSyn_Dog"
                              << "ACTH Stimulation Test - Dog";
}

void TestReportHost::captionAndSheetPerCode()
{
    QFETCH(ReportFamily, family);
    QFETCH(QString, code);
    QFETCH(QString, windowName);
    QFETCH(QString, templateName);
    QFETCH(QString, caption);

    ReportHostWindow *window =
        ReportHostWindow::showReport(family, code, recordFor(family, "Rex", "Some protocol", 1.5), nullptr);
    QVERIFY(window);
    // A sheet that loads and fits produces no message at all; an overflow warning would show up
    // here.
    QVERIFY(m_messages->shown().isEmpty());
    QCOMPARE(window->objectName(), windowName);
    QCOMPARE(window->windowTitle(), caption);
    QCOMPARE(window->code(), code);
    QCOMPARE(window->templateName(), templateName);
    QVERIFY(window->isVisible());
    QVERIFY(window->isWindow());
    // The window opens maximised, and the fixture yields at least one page.
    QVERIFY(window->windowState() & Qt::WindowMaximized);
    QVERIFY(window->viewer()->pageCount() >= 1);
    QVERIFY(shownText(window).contains("Patient: Rex"));
    QVERIFY(window->findChild<QPushButton *>("HHelp"));
    QCOMPARE(window->findChild<QPushButton *>("HHelp")->text(), QString("&Help"));
    QCOMPARE(window->findChild<QPushButton *>("CClose")->text(), QString("&Close"));
    QCOMPARE(window->findChild<QPushButton *>("SaveAs")->text(), QString("&Save Report"));
}

void TestReportHost::showsTheRecordItWasGivenNotTheStoredRow()
{
    // Another workstation's preview has overwritten the shared row since this preview stored
    // its record: the window must still show this preview's patient and doses.
    TempDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    // The stored row holds another patient with a dose of 9.75. Any trace of either in the text
    // would mean the window drew from the stored row instead of the record passed in.
    QVERIFY(storeRow(database.path(), ReportFamily::Chemotherapy,
                     {{"ProtoName", "Mast Cell Tumour - Dog"}, {"AnName", "Other Patient"}, {"Required1i", 9.75}}));

    ReportHostWindow *window =
        ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "Mast Cell Tumour - Dog", 1.25), nullptr);
    QVERIFY(window);
    const QString text = shownText(window);
    QVERIFY2(text.contains("Patient: Rex"), qPrintable(text));
    QVERIFY(text.contains("Required: 1.25 ml"));
    QVERIFY(!text.contains("Other Patient"));
    QVERIFY(!text.contains("9.75"));
}

void TestReportHost::secondPreviewRebindsTheOpenWindow()
{
    ReportHostWindow *first = ReportHostWindow::showChemotherapyReport(
        "CLLDog1", chemoRecord("Rex", "Chronic Lymphocytic Leukaemia - Ver 1 - Dog", 2.5), nullptr);
    QVERIFY(first);
    // The chemotherapy fixture has two pages. Moving to the last page lets the check after the
    // second preview show that rebinding returns to page 1.
    first->viewer()->lastPage();
    QCOMPARE(first->viewer()->currentPage(), 2);

    ReportHostWindow *second = ReportHostWindow::showChemotherapyReport(
        "MMCat2", chemoRecord("Tibbles", "Multiple Myeloma - Ver 2 - Cat", 0.4), nullptr);
    // The family's open window is reused, not replaced. Its title, sheet, code, page and text all
    // switch to the second preview, and nothing of the first remains.
    QCOMPARE(second, first);
    QCOMPARE(windowsNamed("frmProtoNeoRep"), 1);
    QCOMPARE(second->windowTitle(), QString("Multiple Myeloma Ver 2 - Cat"));
    QCOMPARE(second->templateName(), QString("MultiMyelo_2_Cat"));
    QCOMPARE(second->code(), QString("MMCat2"));
    QCOMPARE(second->viewer()->currentPage(), 1);
    const QString text = shownText(second);
    QVERIFY(text.contains("Patient: Tibbles"));
    QVERIFY(text.contains("Required: 0.40 ml"));
    QVERIFY(!text.contains("Rex"));
    QVERIFY(!text.contains("2.50"));
}

void TestReportHost::eachFamilyHasItsOwnWindow()
{
    // Opening the endocrine window leaves the chemotherapy one alone; each keeps its own name,
    // caption and patient.
    ReportHostWindow *chemo = ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "MCT", 1), nullptr);
    ReportHostWindow *endo =
        ReportHostWindow::showEndocrineReport("TSHDog", endocrineRecord("Bella", "TSH", 1), nullptr);
    QVERIFY(chemo && endo);
    QVERIFY(chemo != endo);
    QCOMPARE(chemo->objectName(), QString("frmProtoNeoRep"));
    QCOMPARE(endo->objectName(), QString("frmProtoTestsRep"));
    QCOMPARE(chemo->windowTitle(), QString("Mast Cell Tumour - Dog"));
    QCOMPARE(endo->windowTitle(), QString("TSH Stimulation Test - Dog"));
    QVERIFY(shownText(chemo).contains("Rex"));
    QVERIFY(shownText(endo).contains("Bella"));
    // A code of the other family is not a code of this window.
    QVERIFY(!ReportHostWindow::showEndocrineReport("MCT", endocrineRecord("Bella", "TSH", 1), nullptr));
    // The refused preview left the endocrine window bound to its earlier code.
    QCOMPARE(endo->code(), QString("TSHDog"));
}

void TestReportHost::noSheetMeansMessageAndNoWindow_data()
{
    QTest::addColumn<ReportFamily>("family");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("emptyRecord");
    QTest::addColumn<QString>("named");
    // The named column holds text that the message must contain. A code appears in quotes, while
    // an empty code is reported as "No protocol code". The last row has a valid code but an empty
    // record, which is refused just like an unknown code.
    QTest::newRow("soft tissue cat") << ReportFamily::Chemotherapy << "SoftTissCat" << false << "\"SoftTissCat\"";
    QTest::newRow("wrong case") << ReportFamily::Endocrine << "lddscat" << false << "\"lddscat\"";
    QTest::newRow("empty code") << ReportFamily::Chemotherapy << "" << false << "No protocol code";
    QTest::newRow("no record") << ReportFamily::Chemotherapy << "MCT" << true << "\"MCT\"";
}

void TestReportHost::noSheetMeansMessageAndNoWindow()
{
    QFETCH(ReportFamily, family);
    QFETCH(QString, code);
    QFETCH(bool, emptyRecord);
    QFETCH(QString, named);

    const QVariantMap record = emptyRecord ? QVariantMap() : recordFor(family, "Rex", "x", 1);
    // A refused preview returns null and shows exactly one Critical message.
    QVERIFY(!ReportHostWindow::showReport(family, code, record, nullptr));
    QCOMPARE(m_messages->shown().size(), 1);
    const shell::Message message = m_messages->last();
    QCOMPARE(message.icon, shell::MsgIcon::Critical);
    QCOMPARE(message.title, QString("Message from Vorlan"));
    QVERIFY2(message.text.contains(named), qPrintable(message.text));
    // The absence of a window is checked twice: through openWindow, and by counting top-level
    // widgets that carry the family's window name.
    QVERIFY(!ReportHostWindow::openWindow(family));
    QCOMPARE(windowsNamed(reports::ReportCatalogue::windowName(family)), 0);
}

void TestReportHost::failedSecondPreviewLeavesOpenSheetAlone()
{
    ReportHostWindow *window =
        ReportHostWindow::showChemotherapyReport("OSarc", chemoRecord("Rex", "Osteosarcoma", 3), nullptr);
    QVERIFY(window);
    // The second preview is refused before anything is rebound: one message appears, and the open
    // window keeps its caption and first patient.
    QVERIFY(!ReportHostWindow::showChemotherapyReport("SoftTissCat", chemoRecord("Tibbles", "Soft", 7), nullptr));
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(ReportHostWindow::openWindow(ReportFamily::Chemotherapy), window);
    QCOMPARE(window->windowTitle(), QString("Osteosarcoma (Adjunct) - Dog"));
    QVERIFY(shownText(window).contains("Rex"));
    QVERIFY(!shownText(window).contains("Tibbles"));
}

void TestReportHost::sheetThatCannotLoadIsNamed()
{
    // This source fails for every name, so the window cannot be built.
    ReportBinding::setTemplateSource([](const QString &, reports::Template *, QString *error) {
        *error = "broken file";
        return false;
    });
    // The returned pointer is kept only as a bool. Note that CGLCat2 appears in none of the lookup
    // rows above.
    const bool shown = ReportHostWindow::showChemotherapyReport("CGLCat2", chemoRecord("Rex", "CGL", 1), nullptr);
    // The fixture source is restored before any QVERIFY can end the test early, so a failure here
    // cannot leave later tests with the broken source.
    ReportBinding::setTemplateSource(fixtureTemplate);
    QVERIFY(!shown);
    QCOMPARE(m_messages->shown().size(), 1);
    // The message names the template, the code and the loader's own error text.
    QVERIFY(m_messages->last().text.contains("\"CGL_2\""));
    QVERIFY(m_messages->last().text.contains("\"CGLCat2\""));
    QVERIFY(m_messages->last().text.contains("broken file"));
    QCOMPARE(windowsNamed("frmProtoNeoRep"), 0);
}

void TestReportHost::textCutOffIsReported()
{
    // A box too small for its text drops lines; on a dose sheet that could be a dose.
    ReportBinding::setTemplateSource([](const QString &name, reports::Template *out, QString *error) {
        // Every name loads the overflow fixture, whose text boxes are too small for their
        // contents.
        const bool ok =
            reports::TemplateLoader::loadFile(QFINDTESTDATA("fixtures/host/chemo_overflow.json"), out, error);
        out->name = name;
        return ok;
    });
    ReportHostWindow *window = ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "MCT", 1.5), nullptr);
    ReportBinding::setTemplateSource(fixtureTemplate);
    QVERIFY(window);
    QVERIFY(!window->viewer()->document().warnings.isEmpty());
    // A cut-off warning still opens the window. It adds a single Exclamation message, not a
    // Critical one, naming the field and the code.
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Exclamation);
    QVERIFY2(m_messages->last().text.contains("Dose"), qPrintable(m_messages->last().text));
    QVERIFY(m_messages->last().text.contains("\"MCT\""));

    // A sound sheet says nothing.
    m_messages->clear();
    QVERIFY(ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "MCT", 1.5), nullptr));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestReportHost::refreshRereadsOnlyThePracticeDetails()
{
    // The footer changed since the preview: Refresh shows the new one, and says nothing while
    // the shared row still holds this very preview.
    TempDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    QVERIFY(storeRow(database.path(), ReportFamily::Endocrine,
                     {{"Test", "Low Dose Dex Screening Test - Cat"}, {"Name", "Rex"}, {"Required", 0.5}}));
    QString error;
    // The row is read back through readStoredRecord and previewed, so the window's record and the
    // shared row start out the same. The optional is dereferenced on the expectation that the read
    // succeeds.
    const QVariantMap stored = *ReportBinding::readStoredRecord(ReportFamily::Endocrine, database.path(), "t", &error);
    ReportHostWindow *window = ReportHostWindow::showEndocrineReport("LDDSCat", stored, nullptr);
    QVERIFY(window);
    // Only Surgery is written this time. After the refresh the patient must still be Rex, while
    // Surgery takes the new value in both the text and the window's record.
    QVERIFY(storeRow(database.path(), ReportFamily::Endocrine, {{"Surgery", "Hillside Vets"}}));

    // Refresh is triggered through the viewer's toolbar button, the same path a user click takes.
    QTest::mouseClick(window->viewer()->findChild<QToolButton *>("RefreshReport"), Qt::LeftButton);
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join('\n')));
    const QString text = shownText(window);
    QVERIFY(text.contains("Patient: Rex"));
    QVERIFY2(text.contains("Hillside Vets"), qPrintable(text));
    QCOMPARE(window->record().value("Surgery").toString(), QString("Hillside Vets"));
}

void TestReportHost::refreshKeepsItsOwnRecord_data()
{
    // Two ways the shared row can stop matching this preview: the same protocol with another
    // patient, or another protocol altogether.
    QTest::addColumn<QString>("protocol");
    QTest::newRow("same protocol, another patient") << "Chronic Lymphocytic Leukaemia - Ver 1 - Dog";
    QTest::newRow("another protocol") << "Mast Cell Tumour - Dog";
}

void TestReportHost::refreshKeepsItsOwnRecord()
{
    // The shared row now holds another preview: drawing it under this sheet would print another
    // patient's doses under this patient's caption. The window keeps its own and says why.
    QFETCH(QString, protocol);
    TempDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    ReportHostWindow *window = ReportHostWindow::showChemotherapyReport(
        "CLLDog1", chemoRecord("Rex", "Chronic Lymphocytic Leukaemia - Ver 1 - Dog", 2), nullptr);
    QVERIFY(window);
    // The row now holds Bella with a dose of 8 and a new Surgery, written directly rather than
    // through a preview.
    QVERIFY(storeRow(database.path(), ReportFamily::Chemotherapy,
                     {{"ProtoName", protocol}, {"AnName", "Bella"}, {"Required1i", 8}, {"Surgery", "Hillside Vets"}}));

    // Refresh still succeeds. It takes the new Surgery, keeps Rex and the dose of 2, and explains
    // itself in one Information message that names both patients and the other protocol.
    QVERIFY(window->refresh());
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Information);
    const QString notice = m_messages->last().text;
    QVERIFY2(notice.contains("\"Bella\"") && notice.contains(protocol), qPrintable(notice));
    QVERIFY2(notice.contains("\"Rex\""), qPrintable(notice));
    // Written without a preview, so the history cannot say where it came from.
    QVERIFY2(notice.contains("does not say which workstation"), qPrintable(notice));
    const QString text = shownText(window);
    QVERIFY(text.contains("Rex"));
    QVERIFY(!text.contains("Bella"));
    QVERIFY(text.contains("Hillside Vets"));
    QCOMPARE(window->record().value("Required1i").toDouble(), 2.0);
    QCOMPARE(window->windowTitle(), QString("Chronic Lymphocytic Leukaemia Ver 1 - Dog"));
}

void TestReportHost::refreshFailures_data()
{
    QTest::addColumn<QString>("breakage");
    QTest::newRow("row missing") << "DELETE FROM NeoProtocols";
    // An empty breakage means the database path is pointed at a file that does not exist, instead
    // of running SQL against the row.
    QTest::newRow("database gone") << "";
}

void TestReportHost::refreshFailures()
{
    QFETCH(QString, breakage);
    TempDatabase database;
    QVERIFY2(database.isValid(), qPrintable(database.error()));
    ReportHostWindow *window =
        ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "Mast Cell Tumour - Dog", 1), nullptr);
    QVERIFY(window);
    if (breakage.isEmpty()) {
        shell::AppState::instance().databasePath = database.folder() + "missing/Vorlan.mdb";
    } else {
        QVERIFY(database.exec(breakage));
    }

    // A failed refresh returns false and shows one Critical message beginning with a fixed
    // sentence. The window stays visible with its old text.
    QVERIFY(!window->refresh());
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    QCOMPARE(m_messages->last().title, QString("Message from Vorlan"));
    QVERIFY(m_messages->last().text.startsWith("The report could not be refreshed."));
    // Only the missing-file case is expected to put the path into the message.
    if (breakage.isEmpty())
        QVERIFY2(m_messages->last().text.contains("missing/Vorlan.mdb"), qPrintable(m_messages->last().text));
    QVERIFY(window->isVisible());
    QVERIFY(shownText(window).contains("Rex"));
}

void TestReportHost::saveReportInEveryFormat_data()
{
    QTest::addColumn<QString>("typedName");
    QTest::addColumn<int>("filter");
    QTest::addColumn<QString>("expectedFile");
    // The chosen filter decides the extension only when the typed name lacks one of the three. A
    // typed extension wins even against the filter and keeps its capitals. In "Rex.2026" the
    // dotted part is not taken as an extension, so ".pdf" is appended. Filter indexes 0, 1 and 2
    // correspond to pdf, png and txt.
    QTest::newRow("pdf by filter") << "sheet" << 0 << "sheet.pdf";
    QTest::newRow("png by filter") << "sheet" << 1 << "sheet.png";
    QTest::newRow("text by filter") << "sheet" << 2 << "sheet.txt";
    QTest::newRow("typed extension wins") << "sheet.txt" << 0 << "sheet.txt";
    QTest::newRow("typed extension in capitals") << "sheet.PDF" << 2 << "sheet.PDF";
    QTest::newRow("dotted name gets the extension") << "Rex.2026" << 0 << "Rex.2026.pdf";
}

void TestReportHost::saveReportInEveryFormat()
{
    QFETCH(QString, typedName);
    QFETCH(int, filter);
    QFETCH(QString, expectedFile);

    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    ReportHostWindow *window =
        ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "Mast Cell Tumour - Dog", 1), nullptr);
    QVERIFY(window);
    QString offeredSuggestion;
    QStringList offeredFilters;
    // The hook records what the window offers and answers as a user would: the typed name inside
    // the temporary folder, with the filter at the chosen index.
    ReportHostWindow::setSaveDialog([&](QWidget *, const QString &suggested, const QStringList &filters) {
        offeredSuggestion = suggested;
        offeredFilters = filters;
        return std::optional<ReportHostWindow::SaveChoice>(
            ReportHostWindow::SaveChoice{dir.filePath(typedName), filters.value(filter)});
    });

    QTest::mouseClick(window->findChild<QPushButton *>("SaveAs"), Qt::LeftButton);
    QVERIFY2(m_messages->shown().isEmpty(), qPrintable(m_messages->texts().join('\n')));
    QCOMPARE(offeredFilters, reports::ExportFileChoice::nameFilters());
    QCOMPARE(offeredFilters.size(), 3);
    // The suggestion is built from the patient and the sheet, "Rex - MCT", with the first filter's
    // extension.
    QVERIFY(offeredSuggestion.endsWith("Rex - MCT.pdf"));

    QFile file(dir.filePath(expectedFile));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray content = file.readAll();
    const QString suffix = QFileInfo(expectedFile).suffix().toLower();
    // PDF and PNG output are recognised by their file signatures, and text output by its content.
    if (suffix == "pdf")
        QVERIFY(content.startsWith("%PDF"));
    else if (suffix == "png")
        QVERIFY(content.startsWith("\x89PNG"));
    else
        QVERIFY(content.contains("Patient: Rex"));
    // PNG export writes one file per page, and the second page lands beside the first as
    // sheet-2.png.
    if (suffix == "png")  // the fixture has two pages
        QVERIFY(QFile::exists(dir.filePath("sheet-2.png")));
    QVERIFY(window->isVisible());
}

void TestReportHost::suggestedFileNames_data()
{
    QTest::addColumn<QString>("patient");
    QTest::addColumn<QString>("expected");
    // Runs of blanks collapse and the ends are trimmed. Slashes become underscores and then
    // leading dots are dropped: "../../etc" turns into ".._.._etc" and then "_.._etc". A name that
    // ends up empty leaves only the sheet name, without the " - " separator.
    QTest::newRow("plain") << "Rex"
                           << "Rex - CLL_1";
    QTest::newRow("blanks tidied") << "  Mr   Tibbles "
                                   << "Mr Tibbles - CLL_1";
    // A name must not lead the file into another folder or out of sight.
    QTest::newRow("slash") << "Rex/Bella"
                           << "Rex_Bella - CLL_1";
    QTest::newRow("parent folder") << "../../etc"
                                   << "_.._etc - CLL_1";
    QTest::newRow("leading dot") << ".Rex"
                                 << "Rex - CLL_1";
    QTest::newRow("no name") << ""
                             << "CLL_1";
    QTest::newRow("only dots") << "..."
                               << "CLL_1";
}

void TestReportHost::suggestedFileNames()
{
    QFETCH(QString, patient);
    QFETCH(QString, expected);
    QCOMPARE(reports::ExportFileChoice::suggestedBaseName(patient, "CLL_1"), expected);
}

void TestReportHost::cancelledSaveChangesNothing()
{
    ReportHostWindow *window = ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "MCT", 1), nullptr);
    QVERIFY(window);
    int asked = 0;
    ReportHostWindow::setSaveDialog([&](QWidget *, const QString &, const QStringList &) {
        ++asked;
        // An empty optional from the hook means the user cancelled. saveReport returns false after
        // asking exactly once, shows no message, and leaves both pages in place.
        return std::optional<ReportHostWindow::SaveChoice>();
    });
    QVERIFY(!window->saveReport());
    QCOMPARE(asked, 1);
    QVERIFY(m_messages->shown().isEmpty());
    QVERIFY(window->isVisible());
    QCOMPARE(window->viewer()->pageCount(), 2);
}

void TestReportHost::failedSaveLeavesWindowUsable()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    // A plain file where a folder should be: not writable whoever runs the test.
    QFile blocker(dir.filePath("blocker"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();
    // The parent of this path is an ordinary file, so creating sheet.pdf inside it has to fail.
    const QString target = dir.filePath("blocker/sheet.pdf");

    ReportHostWindow *window = ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "MCT", 1), nullptr);
    QVERIFY(window);
    ReportHostWindow::setSaveDialog([&](QWidget *, const QString &, const QStringList &filters) {
        return std::optional<ReportHostWindow::SaveChoice>(ReportHostWindow::SaveChoice{target, filters.first()});
    });
    // A failed save returns false with one Critical message naming the file. The window stays open
    // as the family's window, with both pages.
    QVERIFY(!window->saveReport());
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);
    QCOMPARE(m_messages->last().title, QString("Message from Vorlan"));
    QVERIFY2(m_messages->last().text.contains("sheet.pdf"), qPrintable(m_messages->last().text));
    QVERIFY(window->isVisible());
    QCOMPARE(ReportHostWindow::openWindow(ReportFamily::Chemotherapy), window);
    QCOMPARE(window->viewer()->pageCount(), 2);

    // Still usable: a second attempt to a good place works.
    ReportHostWindow::setSaveDialog([&](QWidget *, const QString &, const QStringList &filters) {
        // Filter index 2 together with a name that has no extension yields good.txt.
        return std::optional<ReportHostWindow::SaveChoice>(
            ReportHostWindow::SaveChoice{dir.filePath("good"), filters.at(2)});
    });
    QVERIFY(window->saveReport());
    QVERIFY(QFile::exists(dir.filePath("good.txt")));
}

void TestReportHost::printsToPdfPrinter()
{
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString output = dir.filePath("printed.pdf");
    ReportHostWindow *window =
        ReportHostWindow::showEndocrineReport("GnRH", endocrineRecord("Rex", "GnRH", 1), nullptr);
    QVERIFY(window);
    // The hook sends the printer to a PDF file and returns true, as if the user had confirmed the
    // dialog.
    reports::ReportViewer::setPrintDialog([&](QPrinter *printer, QWidget *) {
        printer->setOutputFormat(QPrinter::PdfFormat);
        printer->setOutputFileName(output);
        return true;
    });
    QSignalSpy printed(window->viewer(), &reports::ReportViewer::printed);
    QTest::mouseClick(window->viewer()->findChild<QToolButton *>("PrintReport"), Qt::LeftButton);
    // The printed signal fires once, carrying true.
    QCOMPARE(printed.size(), 1);
    QCOMPARE(printed.first().first().toBool(), true);
    QFile file(output);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(file.readAll().startsWith("%PDF"));
    QVERIFY(m_messages->shown().isEmpty());
}

void TestReportHost::buttonsAndViewerGeometry()
{
    ReportHostWindow *window = ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "MCT", 1), nullptr);
    QVERIFY(window);
    window->showNormal();
    window->resize(900, 700);
    // Twips are converted at 1440 to the inch. At 96 dpi, x(1095) = round(1095 × 96 / 1440) = 73,
    // y(375) = 25 and y(360) = 24.
    const auto x = [&](int twips) { return qRound(twips * window->logicalDpiX() / 1440.0); };
    const auto y = [&](int twips) { return qRound(twips * window->logicalDpiY() / 1440.0); };

    // Along the top at their given places, 1095 x 375 twips, except that a caption wider than
    // that widens its button (and moves the ones after it) instead of being cut short.
    const QList<QPair<QString, int>> buttons{{"HHelp", 120}, {"CClose", 1440}, {"SaveAs", 2760}};
    int previousRight = -1;
    for (const auto &[name, left] : buttons) {
        auto *button = window->findChild<QPushButton *>(name);
        QVERIFY(button);
        const QRect box = button->geometry();
        QCOMPARE(box.top(), 0);
        QCOMPARE(box.height(), y(375));
        QVERIFY(box.left() >= x(left));
        QVERIFY(box.left() > previousRight);
        // When the previous button ends before this button's given place, the button sits exactly
        // at that place. Only a widened predecessor may push it further right.
        if (previousRight < x(left))
            QCOMPARE(box.left(), x(left));
        QVERIFY(box.width() >= x(1095));
        QVERIFY2(box.width() >= button->sizeHint().width(), qPrintable(name));
        previousRight = box.right();
    }
    // The viewer fills the window below 360 twips, taking the full width and the remaining height;
    // at 96 dpi that is y = 24 and 676 pixels in a 700-pixel window.
    QCOMPARE(window->viewer()->geometry(), QRect(0, y(360), 900, 700 - y(360)));
}

void TestReportHost::smallWindowGivesViewerNoNegativeHeight()
{
    ReportHostWindow *window = ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "MCT", 1), nullptr);
    QVERIFY(window);
    window->showNormal();
    // This is the viewer's top edge, in pixels.
    const int top = window->twipsToPixelsY(360);
    // Clearing the minimum size lets the window be resized below the space the buttons take.
    window->setMinimumSize(0, 0);
    // At half the viewer's top the viewer has no room. Its height must stay at zero or more, and
    // it must be hidden.
    window->resize(300, top / 2);
    QCOMPARE(window->height(), top / 2);
    QVERIFY(window->viewer()->height() >= 0);
    QVERIFY(!window->viewer()->isVisible());
    // Two hundred pixels below the top edge gives the viewer exactly 200 and makes it visible
    // again.
    window->resize(300, top + 200);
    QCOMPARE(window->viewer()->height(), 200);
    QVERIFY(window->viewer()->isVisible());
}

void TestReportHost::helpOpensTheReportWindowsPage()
{
    ReportHostWindow *window =
        ReportHostWindow::showEndocrineReport("CalChall", endocrineRecord("Rex", "Calcium", 1), nullptr);
    QVERIFY(window);
    // With no help installed the Help button is off; asked anyway, it says so.
    QVERIFY(!window->findChild<QPushButton *>("HHelp")->isEnabled());
    reports::showReportHelp(window);
    QCOMPARE(m_messages->shown().size(), 1);
    QCOMPARE(m_messages->last().icon, shell::MsgIcon::Critical);

    QStringList asked;
    // The installed handler records the topics it is asked for. The test then closes the first
    // window and opens another, whose Help button is enabled.
    shell::Help::install([&asked](QWidget *, const QString &topic) { asked << topic; });
    QPointer<ReportHostWindow> first = window;
    window->close();
    // Waits until the closed window has actually been deleted, so that the next preview creates a
    // new window.
    QTRY_VERIFY(!first);
    ReportHostWindow *another =
        ReportHostWindow::showEndocrineReport("CalChall", endocrineRecord("Rex", "Calcium", 1), nullptr);
    QVERIFY(another->findChild<QPushButton *>("HHelp")->isEnabled());
    QTest::mouseClick(another->findChild<QPushButton *>("HHelp"), Qt::LeftButton);
    // The capturing handler is removed before the check, so a failing comparison cannot leave it
    // installed.
    shell::Help::install(nullptr);
    QCOMPARE(asked, QStringList{"report-window"});
    QVERIFY(another->isVisible());
}

void TestReportHost::closeThenPreviewOpensAnew()
{
    QPointer<ReportHostWindow> window =
        ReportHostWindow::showChemotherapyReport("MCT", chemoRecord("Rex", "MCT", 1), nullptr);
    QVERIFY(window);
    // Close only hides the window; its deletion comes later, as the wait below confirms.
    QTest::mouseClick(window->findChild<QPushButton *>("CClose"), Qt::LeftButton);
    QVERIFY(!window->isVisible());
    // A preview straight after closing, before the closed window is deleted, must not bind its
    // record to the window on its way out.
    QVERIFY(!ReportHostWindow::openWindow(ReportFamily::Chemotherapy));
    ReportHostWindow *again =
        ReportHostWindow::showChemotherapyReport("OSarc", chemoRecord("Bella", "OSarc", 1), nullptr);
    QVERIFY(again);
    // The new preview gets a fresh window rather than the one that is being deleted.
    QVERIFY(again != window.data());
    QTRY_VERIFY(window.isNull());  // deleted once closed
    QCOMPARE(ReportHostWindow::openWindow(ReportFamily::Chemotherapy), again);
    QVERIFY(again->isVisible());
    QCOMPARE(again->windowTitle(), QString("Osteosarcoma (Adjunct) - Dog"));
    QVERIFY(shownText(again).contains("Bella"));
}

// Widgets need a QApplication, which this runner creates, unlike the catalogue test's runner.
QTEST_MAIN(TestReportHost)
#include "tst_report_host.moc"
