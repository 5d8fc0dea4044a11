// The renal / pancreatic and liver pages through their controls: what a calculation puts in the
// interpretation label, the refusals and where they send the focus, the name boxes, the tabs,
// the relabelled electrolyte rows, and the print buttons up to the printer or the PDF offer.

#include "calculators/AmmoniaTolerance.h"
#include "calculators/BileAcids.h"
#include "calculators/CreatinineClearance.h"
#include "calculators/FractionalClearance.h"
#include "calculators/Insulinoma.h"
#include "calculators/ProteinCreatinineRatio.h"
#include "calculators/SummaryPrinter.h"
#include "calculators/SummaryText.h"
#include "calculators/TliFolateB12.h"
#include "calculators/frmCalculators.h"
#include "calculators/frmProtoOther.h"
#include "reports/engine/TextExport.h"
#include "shell/AppState.h"
#include "support/PageDriver.h"
#include "support/ScriptedMessages.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>

using namespace calculators;
using shell::MsgAnswer;

using Fill = QList<QPair<QString, QString>>;
using PureResult = std::function<Calculation()>;
// Registering these two types lets them be used as QTest data columns in the row tables below.
Q_DECLARE_METATYPE(Fill)
Q_DECLARE_METATYPE(PureResult)

namespace {

// Replaces CRLF line ends with LF. The formula and interpretation labels are compared in that form
// with the calculators' text.
QString onScreen(QString text)
{
    return text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
}

// The page's tab, boxes and options, then Calculate: the page's way to the result.
void fillAndCalculate(const PageDriver &page, int tab, const Fill &fill, const QStringList &options,
                      const QString &button)
{
    // The tab is chosen first, then each box is typed in the list's order, then each option is
    // chosen. An empty button name skips the click, which lets a row leave the page without a
    // calculation.
    page.chooseTab("TabStrip2", tab);
    for (const auto &[box, text] : fill)
        page.type(box, text);
    for (const QString &option : options)
        page.choose(option);
    if (!button.isEmpty())
        page.click(button);
}

// Stands in for the default printer while it lives: records each document as its text export,
// or fails as a missing printer does.
class PrinterStandIn {
public:
    // When `works` is false, the print hook fails with "No printer is installed.".
    // `noPrinterOffersAPdf` expects that text in the message offering a PDF.
    explicit PrinterStandIn(bool works) : m_works(works)
    {
        SummaryPrinter::setSendToPrinter([this](const reports::Document &document, QString *problem) {
            if (!m_works) {
                *problem = QStringLiteral("No printer is installed.");
                return false;
            }
            m_printed << reports::TextExport::toText(document);
            return true;
        });
    }
    ~PrinterStandIn()
    {
        SummaryPrinter::setSendToPrinter({});
        SummaryPrinter::setChoosePdfFile({});
    }
    // Copying is deleted because the installed hook captures `this`.
    PrinterStandIn(const PrinterStandIn &) = delete;
    PrinterStandIn &operator=(const PrinterStandIn &) = delete;

    // Each entry is one printed document as plain text, in the order the documents were sent.
    const QStringList &printed() const { return m_printed; }

private:
    bool m_works;
    QStringList m_printed;
};

}  // namespace

class tst_CalculatorPages : public QObject {
    Q_OBJECT

private slots:
    void init();
    void renalPageStartsAsDescribed();
    void calculationReachesTheInterpretation_data();
    void calculationReachesTheInterpretation();
    void refusalsNameTheBoxAndKeepTheInterpretation_data();
    void refusalsNameTheBoxAndKeepTheInterpretation();
    void nameBoxRules();
    void tabChangeEmptiesTheInterpretation();
    void electrolyteRelabelsItsRowsOnly();
    void controlCharactersAreRefused();
    void printsTheComposedSummary_data();
    void printsTheComposedSummary();
    void printChecksBeforePrinting_data();
    void printChecksBeforePrinting();
    void noPrinterOffersAPdf_data();
    void noPrinterOffersAPdf();
    void closeReminderPrintsTheVisibleTab();
};

// The close reminder is turned off, so closing a page in a test asks nothing.
// `closeReminderPrintsTheVisibleTab` turns it back on.
void tst_CalculatorPages::init()
{
    shell::AppState::instance().printReminder = 0;
}

// A new renal page shows the first tab's frame only. It starts with the name "No Name", an empty
// interpretation and the listed options chosen. Its four formula labels match the calculators' own
// formula text.
void tst_CalculatorPages::renalPageStartsAsDescribed()
{
    frmCalculators window;
    PageDriver page(&window);
    QCOMPARE(window.windowTitle(), QStringLiteral("Renal / Pancreatic tests"));
    QCOMPARE(page.text("AnName"), QStringLiteral("No Name"));
    QVERIFY(page.isShown("Frame1_0"));
    for (const char *hidden : {"Frame1_1", "Frame1_2", "Frame1_3", "Frame1_4"})
        QVERIFY2(!page.isShown(hidden), hidden);
    for (const char *chosen :
         {"TLI_1", "Folate_1", "B12_1", "ECCSpecies_1", "FECElectrolyte_0", "FECSpp_1", "PCRSpp_1"})
        QVERIFY2(page.isChecked(chosen), chosen);
    QCOMPARE(page.text("formulaIGR"), onScreen(Insulinoma::formula()));
    QCOMPARE(page.text("FormulaECC"), onScreen(CreatinineClearance::formula()));
    QCOMPARE(page.text("FormulaFEC"), onScreen(FractionalClearance::formula()));
    QCOMPARE(page.text("FormulaPC"), onScreen(ProteinCreatinineRatio::formula()));
    QCOMPARE(page.text("Interp"), QString());
    auto *tabs = page.control<QTabBar>("TabStrip2");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 5);
    QCOMPARE(tabs->tabText(2), QStringLiteral("Endog. Creatinine Clearance"));
}

// Each row pairs a page action with a lambda that calls the calculator directly. The page must
// show the same result the calculator gives for the matching inputs.
void tst_CalculatorPages::calculationReachesTheInterpretation_data()
{
    QTest::addColumn<bool>("liverPage");
    QTest::addColumn<int>("tab");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<QString>("button");
    QTest::addColumn<PureResult>("expected");

    using L = TliFolateB12Inputs::Level;
    QTest::newRow("insulinoma") << false << 0 << Fill{{"Gluc", "5"}, {"Insulin", "5.93"}} << QStringList() << "CalcIGR"
                                << PureResult([] {
                                       return Insulinoma::calculate({"5", "5.93"});
                                   });
    // The page takes "5,5" with a decimal comma, and the result must equal the calculator's result
    // for "5.5".
    QTest::newRow("insulinoma with a decimal comma")
        << false << 0 << Fill{{"Gluc", "5,5"}, {"Insulin", "20"}} << QStringList() << "CalcIGR" << PureResult([] {
               return Insulinoma::calculate({"5.5", "20"});
           });
    // The option names TLI_2, Folate_0 and B12_0 are checked against the levels High, Low and Low
    // in the expected call.
    QTest::newRow("tli folate b12") << false << 1 << Fill{} << QStringList{"TLI_2", "Folate_0", "B12_0"}
                                    << "CalcTLIFolB12" << PureResult([] {
                                           return TliFolateB12::calculate({L::High, L::Low, L::Low});
                                       });
    QTest::newRow("creatinine clearance, cat")
        << false << 2 << Fill{{"ECCWt", "4"}, {"ECCCrS", "100"}, {"ECCCrU", "9600"}, {"ECCVol", "100"}}
        << QStringList{"ECCSpecies_0"} << "CalcEndCreatClear" << PureResult([] {
               return CreatinineClearance::calculate({"4", "100", "9600", "100", Species::Cat});
           });
    QTest::newRow("fractional clearance, potassium, dog")
        << false << 3 << Fill{{"FECeU", "40"}, {"FECeP", "4"}, {"FECCrU", "1000"}, {"FECCrP", "100"}}
        << QStringList{"FECElectrolyte_2"} << "CalcFEC" << PureResult([] {
               return FractionalClearance::calculate(
                   {"40", "4", "1000", "100", FractionalClearanceInputs::Electrolyte::Potassium, Species::Dog});
           });
    QTest::newRow("protein creatinine, cat")
        << false << 4 << Fill{{"PCRP", "0.5"}, {"PCRC", "4425"}} << QStringList{"PCRSpp_0"} << "CalcPC"
        << PureResult([] {
               return ProteinCreatinineRatio::calculate({"0.5", "4425", Species::Cat});
           });
    QTest::newRow("ammonia") << true << 0 << Fill{{"NH3i", "50"}, {"NH3f", "100"}} << QStringList() << "CalcNH3"
                             << PureResult([] {
                                    return AmmoniaTolerance::calculate({"50", "100"});
                                });
    QTest::newRow("bile acids") << true << 1 << Fill{{"BAi", "10"}, {"BAf", "40"}} << QStringList() << "CalcBA"
                                << PureResult([] {
                                       return BileAcids::calculate({"10", "40"});
                                   });
}

// Both pages are built, and the driver works on the one the row names. The result must be complete
// with no message shown. The label shows its text with LF line ends, while `interpretation()`
// returns it as the calculator made it.
void tst_CalculatorPages::calculationReachesTheInterpretation()
{
    QFETCH(bool, liverPage);
    QFETCH(int, tab);
    QFETCH(Fill, fill);
    QFETCH(QStringList, options);
    QFETCH(QString, button);
    QFETCH(PureResult, expected);
    ScriptedMessages messages;
    frmCalculators renal;
    frmProtoOther liver;
    PageDriver page(liverPage ? static_cast<QWidget *>(&liver) : &renal, &messages);

    fillAndCalculate(page, tab, fill, options, button);
    const Calculation result = expected();
    QVERIFY(result.done());
    QCOMPARE(messages.texts(), QStringList());
    QCOMPARE(page.text("Interp"), onScreen(result.interpretation));
    QCOMPARE(liverPage ? liver.interpretation() : renal.interpretation(), result.interpretation);
}

// Each row calculates once with good values, then types only the boxes in `bad` and calculates
// again. An empty focus means the row does not check where focus goes.
void tst_CalculatorPages::refusalsNameTheBoxAndKeepTheInterpretation_data()
{
    QTest::addColumn<bool>("liverPage");
    QTest::addColumn<int>("tab");
    QTest::addColumn<Fill>("good");
    QTest::addColumn<Fill>("bad");
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    const QString value = QStringLiteral("For the analysis to proceed you must enter a none zero value for ");
    QTest::newRow("igr glucose missing") << false << 0 << Fill{{"Gluc", "5"}, {"Insulin", "5"}} << Fill{{"Gluc", ""}}
                                         << "CalcIGR" << value + "blood glucose."
                                         << "Gluc";
    QTest::newRow("gfr weight missing")
        << false << 2 << Fill{{"ECCWt", "4"}, {"ECCCrS", "1"}, {"ECCCrU", "1"}, {"ECCVol", "1"}} << Fill{{"ECCWt", "0"}}
        << "CalcEndCreatClear"
        << "For the analysis to proceed you must enter a none zero weight for this animal."
        << "ECCWt";
    // "12,000" is refused, since a comma followed by three digits could be a decimal comma or a
    // thousands separator.
    QTest::newRow("urine creatinine a thousandfold question")
        << false << 4 << Fill{{"PCRP", "1"}, {"PCRC", "100"}} << Fill{{"PCRC", "12,000"}} << "CalcPC"
        << "The number in the urinary creatinine box is ambiguous: a comma followed by three digits may be a "
           "decimal comma or a thousands separator. Type the number with a decimal point (12.5) and no thousands "
           "separator."
        << "PCRC";
    // The bile acids page converts strictly: "12abc" is refused with "Type mismatch" instead of
    // being read as 12.
    QTest::newRow("bile acids strict conversion")
        << true << 1 << Fill{{"BAi", "10"}, {"BAf", "40"}} << Fill{{"BAf", "12abc"}} << "CalcBA"
        << "Type mismatch"
        << "";
    QTest::newRow("nh3 second value") << true << 0 << Fill{{"NH3i", "10"}, {"NH3f", "20"}} << Fill{{"NH3f", "abc"}}
                                      << "CalcNH3"
                                      << "You must enter the T = 2 hr NH3 result before printing."
                                      << "NH3f";
}

// The window is shown so that focus can be checked. A refusal shows one Critical message titled
// "Message from Vorlan", leaves the earlier interpretation in the label, and puts focus on the
// named box.
void tst_CalculatorPages::refusalsNameTheBoxAndKeepTheInterpretation()
{
    QFETCH(bool, liverPage);
    QFETCH(int, tab);
    QFETCH(Fill, good);
    QFETCH(Fill, bad);
    QFETCH(QString, button);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    ScriptedMessages messages;
    frmCalculators renal;
    frmProtoOther liver;
    QWidget *window = liverPage ? static_cast<QWidget *>(&liver) : &renal;
    window->show();
    PageDriver page(window, &messages);

    fillAndCalculate(page, tab, good, {}, button);
    const QString before = page.text("Interp");
    QVERIFY(!before.isEmpty());
    QVERIFY(messages.shown().isEmpty());

    fillAndCalculate(page, tab, bad, {}, button);
    QCOMPARE(messages.shown().size(), 1);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().icon, shell::MsgIcon::Critical);
    QCOMPARE(messages.last().title, QStringLiteral("Message from Vorlan"));
    QCOMPARE(page.text("Interp"), before);
    if (!focus.isEmpty())
        QCOMPARE(page.focused(), focus);
}

// On the renal page, a name that is only blanks becomes "No Name" when the box is left. Any other
// name is kept as typed, blanks included.
void tst_CalculatorPages::nameBoxRules()
{
    frmCalculators renal;
    PageDriver renalPage(&renal);
    renalPage.type("AnName", "   ");
    renalPage.leave("AnName");
    QCOMPARE(renalPage.text("AnName"), QStringLiteral("No Name"));
    renalPage.type("AnName", " Rex ");
    renalPage.leave("AnName");
    QCOMPARE(renalPage.text("AnName"), QStringLiteral(" Rex "));

    // The liver page leaves an emptied name as it is; printing then asks for one.
    frmProtoOther liver;
    PageDriver liverPage(&liver);
    QCOMPARE(liverPage.text("AnName"), QStringLiteral("No Name"));
    liverPage.type("AnName", "");
    liverPage.leave("AnName");
    QCOMPARE(liverPage.text("AnName"), QString());
}

// Changing tabs empties the label and the page's stored interpretation and swaps the frames shown.
// Values typed in the boxes stay, as "100" in NH3f shows.
void tst_CalculatorPages::tabChangeEmptiesTheInterpretation()
{
    frmProtoOther liver;
    PageDriver page(&liver);
    fillAndCalculate(page, 0, {{"NH3i", "50"}, {"NH3f", "100"}}, {}, "CalcNH3");
    QVERIFY(!page.text("Interp").isEmpty());
    page.chooseTab("TabStrip2", 1);
    QCOMPARE(page.text("Interp"), QString());
    QVERIFY(page.isShown("Frame1_1"));
    QVERIFY(!page.isShown("Frame1_0"));
    page.chooseTab("TabStrip2", 0);
    QVERIFY(page.isShown("Frame1_0"));
    QCOMPARE(page.text("NH3f"), QStringLiteral("100"));
    QCOMPARE(liver.interpretation(), QString());
}

// The first electrolyte option gives the Na+ wording for the dog. Choosing Phos. or Cl- relabels
// only the two electrolyte rows. The creatinine row, the typed values and the existing
// interpretation stay as they were.
void tst_CalculatorPages::electrolyteRelabelsItsRowsOnly()
{
    frmCalculators renal;
    PageDriver page(&renal);
    fillAndCalculate(page, 3, {{"FECeU", "1"}, {"FECeP", "140"}, {"FECCrU", "1000"}, {"FECCrP", "100"}}, {}, "CalcFEC");
    const QString interpretation = page.text("Interp");
    QVERIFY(interpretation.contains(QStringLiteral("Na+ in the DOG")));
    page.choose("FECElectrolyte_3");
    QCOMPARE(page.text("Inst1FEC"), QStringLiteral("Phos. conc. in urine ="));
    QCOMPARE(page.text("Inst2FEC"), QStringLiteral("Phos. conc. in plasma ="));
    QCOMPARE(page.text("Inst3FEC"), QStringLiteral("Creatinine's conc. in urine ="));
    QCOMPARE(page.text("FECeU"), QStringLiteral("1"));
    QCOMPARE(page.text("Interp"), interpretation);
    page.choose("FECElectrolyte_1");
    QCOMPARE(page.text("Inst1FEC"), QStringLiteral("Cl- conc. in urine ="));
}

// Typing plain letters works, but any insert that holds a control character is refused whole. The
// name stays "Rex", and the glucose box stays empty even though "5" came before the tab.
void tst_CalculatorPages::controlCharactersAreRefused()
{
    frmCalculators renal;
    PageDriver page(&renal);
    auto *name = page.control<QLineEdit>("AnName");
    auto *glucose = page.control<QLineEdit>("Gluc");
    QVERIFY(name && glucose);
    name->setFocus();
    name->selectAll();
    QTest::keyClicks(name, "Rex");
    QCOMPARE(name->text(), QStringLiteral("Rex"));
    // A pasted line break would forge a line of the printed summary.
    name->insert(QStringLiteral("\nWeight=999"));
    QCOMPARE(name->text(), QStringLiteral("Rex"));
    glucose->insert(QStringLiteral("5\t"));
    QCOMPARE(glucose->text(), QString());
}

// `kind` says which calculator's summary to build, and `asks` says whether the print button asks
// for confirmation first.
void tst_CalculatorPages::printsTheComposedSummary_data()
{
    QTest::addColumn<bool>("liverPage");
    QTest::addColumn<int>("tab");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("calculate");
    QTest::addColumn<QString>("print");
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("asks");
    QTest::newRow("insulinoma asks first") << false << 0 << Fill{{"Gluc", "5"}, {"Insulin", "5.93"}} << "CalcIGR"
                                           << "PrintInsulinoma" << int(SummaryKind::Insulinoma) << true;
    QTest::newRow("tli prints without asking") << false << 1 << Fill{} << "CalcTLIFolB12"
                                               << "PrintTLIFolB12" << int(SummaryKind::TliFolateB12) << false;
    QTest::newRow("fec") << false << 3 << Fill{{"FECeU", "1"}, {"FECeP", "140"}, {"FECCrU", "1000"}, {"FECCrP", "100"}}
                         << "CalcFEC"
                         << "PrintFEC" << int(SummaryKind::FractionalClearance) << true;
    QTest::newRow("bile acids") << true << 1 << Fill{{"BAi", "10"}, {"BAf", "40"}} << "CalcBA"
                                << "PrintBA" << int(SummaryKind::BileAcids) << false;
}

// The printed page is the composed summary, line for line, for the name and boxes as they stand.
void tst_CalculatorPages::printsTheComposedSummary()
{
    // The name is typed before calculating, so the summary carries "Rex" and not "No Name".
    QFETCH(bool, liverPage);
    QFETCH(int, tab);
    QFETCH(Fill, fill);
    QFETCH(QString, calculate);
    QFETCH(QString, print);
    QFETCH(int, kind);
    QFETCH(bool, asks);
    ScriptedMessages messages;
    PrinterStandIn printer(true);
    frmCalculators renal;
    frmProtoOther liver;
    QWidget *window = liverPage ? static_cast<QWidget *>(&liver) : &renal;
    PageDriver page(window, &messages);
    page.type("AnName", "Rex");
    fillAndCalculate(page, tab, fill, {}, calculate);
    const QString interpretation = liverPage ? liver.interpretation() : renal.interpretation();

    // Answering No prints nothing. The messages are then cleared, so the count below covers only
    // the second click.
    if (asks) {
        // No to the confirmation prints nothing.
        page.answerNext(MsgAnswer::No);
        page.click(print);
        QCOMPARE(messages.last().text, QStringLiteral("Are you sure you want to print this report?"));
        QCOMPARE(messages.last().icon, shell::MsgIcon::Question);
        QCOMPARE(printer.printed().size(), 0);
        messages.clear();
    }
    // The second click must print exactly one document, after at most its one confirmation.
    page.click(print);
    QCOMPARE(messages.shown().size(), asks ? 1 : 0);
    QCOMPARE(printer.printed().size(), 1);

    // The expected body comes from the calculator's own summary lines, built from the inputs the
    // page now holds and the interpretation it showed. It is composed with "Rex" and today's date.
    QStringList body;
    switch (SummaryKind(kind)) {
    case SummaryKind::Insulinoma: body = Insulinoma::summaryLines(renal.insulinomaInputs(), interpretation); break;
    case SummaryKind::TliFolateB12:
        body = TliFolateB12::summaryLines(renal.tliFolateB12Inputs(), interpretation);
        break;
    case SummaryKind::FractionalClearance:
        body = FractionalClearance::summaryLines(renal.fractionalClearanceInputs(), interpretation);
        break;
    case SummaryKind::BileAcids: body = BileAcids::summaryLines(liver.bileAcidsInputs(), interpretation); break;
    default: QFAIL("no such row");
    }
    const QString composed = SummaryText::compose(SummaryKind(kind), QStringLiteral("Rex"), QDate::currentDate(), body);
    // The text export splits lines on LF and can end with empty lines, which are dropped. The
    // composed summary uses CRLF, so each is split on its own line end.
    QStringList printedLines = printer.printed().first().split(QLatin1Char('\n'));
    while (!printedLines.isEmpty() && printedLines.constLast().isEmpty())
        printedLines.removeLast();
    QCOMPARE(printedLines, composed.split(QStringLiteral("\r\n")));
}

// Each row changes the page after calculating, then clicks print. Print must refuse, and focus
// must go to the named control. When the values have changed since the calculation, focus goes to
// the calculate button.
void tst_CalculatorPages::printChecksBeforePrinting_data()
{
    QTest::addColumn<bool>("liverPage");
    QTest::addColumn<int>("tab");
    QTest::addColumn<Fill>("fill");
    QTest::addColumn<QString>("calculate");
    QTest::addColumn<Fill>("afterwards");
    QTest::addColumn<QStringList>("chosenAfterwards");
    QTest::addColumn<QString>("print");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("focus");
    QTest::newRow("liver page, emptied name") << true << 0 << Fill{{"NH3i", "50"}, {"NH3f", "100"}} << "CalcNH3"
                                              << Fill{{"AnName", ""}} << QStringList() << "PrintNH3"
                                              << "Please enter the animal's name at the cursor before printing."
                                              << "AnName";
    QTest::newRow("glucose emptied after the calculation")
        << false << 0 << Fill{{"Gluc", "5"}, {"Insulin", "20"}} << "CalcIGR" << Fill{{"Gluc", ""}} << QStringList()
        << "PrintInsulinoma"
        << "You must enter the blood glucose level before printing."
        << "Gluc";
    // The calculate name is empty, so no calculation runs and print finds no interpretation.
    QTest::newRow("no interpretation")
        << false << 4 << Fill{{"PCRP", "1"}, {"PCRC", "100"}} << "" << Fill{} << QStringList() << "PrintPC"
        << "You must first click upon the calculate button to generate the Interpetation."
        << "CalcPC";
    // A verdict printed beside values it was not calculated from would be a wrong result on paper.
    const QString changed = QStringLiteral("The values on the page have changed since the interpretation was "
                                           "calculated. Click the calculate button again before printing, so that "
                                           "the summary shows the values its interpretation comes from.");
    QTest::newRow("insulin edited after the calculation")
        << false << 0 << Fill{{"Gluc", "5"}, {"Insulin", "20"}} << "CalcIGR" << Fill{{"Insulin", "5.93"}}
        << QStringList() << "PrintInsulinoma" << changed << "CalcIGR";
    // Only an option is changed here. An option counts as a changed value, just as a typed box
    // does.
    QTest::newRow("electrolyte changed after the calculation")
        << false << 3 << Fill{{"FECeU", "1"}, {"FECeP", "140"}, {"FECCrU", "1000"}, {"FECCrP", "100"}} << "CalcFEC"
        << Fill{} << QStringList{"FECElectrolyte_2"} << "PrintFEC" << changed << "CalcFEC";
    QTest::newRow("tli option changed after the calculation")
        << false << 1 << Fill{} << "CalcTLIFolB12" << Fill{} << QStringList{"TLI_0"} << "PrintTLIFolB12" << changed
        << "CalcTLIFolB12";
    // "40abc" cannot be read, so print treats the page as changed and refuses.
    QTest::newRow("bile acids value now unreadable")
        << true << 1 << Fill{{"BAi", "10"}, {"BAf", "40"}} << "CalcBA" << Fill{{"BAf", "40abc"}} << QStringList()
        << "PrintBA" << changed << "CalcBA";
}

void tst_CalculatorPages::printChecksBeforePrinting()
{
    QFETCH(bool, liverPage);
    QFETCH(int, tab);
    QFETCH(Fill, fill);
    QFETCH(QString, calculate);
    QFETCH(Fill, afterwards);
    QFETCH(QStringList, chosenAfterwards);
    QFETCH(QString, print);
    QFETCH(QString, message);
    QFETCH(QString, focus);
    ScriptedMessages messages;
    PrinterStandIn printer(true);
    frmCalculators renal;
    frmProtoOther liver;
    QWidget *window = liverPage ? static_cast<QWidget *>(&liver) : &renal;
    window->show();
    PageDriver page(window, &messages);
    fillAndCalculate(page, tab, fill, {}, calculate);
    for (const auto &[box, text] : afterwards)
        page.type(box, text);
    for (const QString &option : chosenAfterwards)
        page.choose(option);
    // Nothing reaches the printer. The last message is Critical with the row's text, and focus is
    // on the named control.
    page.click(print);
    QCOMPARE(printer.printed().size(), 0);
    QCOMPARE(messages.last().text, message);
    QCOMPARE(messages.last().icon, shell::MsgIcon::Critical);
    QCOMPARE(page.focused(), focus);
}

void tst_CalculatorPages::noPrinterOffersAPdf_data()
{
    QTest::addColumn<MsgAnswer>("answer");
    QTest::newRow("yes saves a pdf") << MsgAnswer::Yes;
    QTest::newRow("no saves nothing") << MsgAnswer::No;
}

// With no printer the summary does not vanish without a word: the user is told and may keep it
// as a PDF.
void tst_CalculatorPages::noPrinterOffersAPdf()
{
    QFETCH(MsgAnswer, answer);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("Rex summary"));
    ScriptedMessages messages;
    PrinterStandIn printer(false);
    // The chooser returns a name without an extension. The file checked below has ".pdf" added.
    SummaryPrinter::setChoosePdfFile([&file](QWidget *, const QString &) { return file; });
    frmProtoOther liver;
    PageDriver page(&liver, &messages);
    fillAndCalculate(page, 0, {{"NH3i", "50"}, {"NH3f", "100"}}, {}, "CalcNH3");
    page.answerNext(answer);
    page.click("PrintNH3");

    // The only message is the Yes/No offer, which quotes the printer's problem and mentions PDF. A
    // file exists only after Yes, and it starts with the PDF header "%PDF-".
    QCOMPARE(messages.shown().size(), 1);
    const shell::Message offer = messages.last();
    QVERIFY2(offer.text.contains(QStringLiteral("No printer is installed.")), qPrintable(offer.text));
    QVERIFY2(offer.text.contains(QStringLiteral("PDF")), qPrintable(offer.text));
    QCOMPARE(offer.buttons, shell::MsgButtons::YesNo);
    QFile pdf(file + QStringLiteral(".pdf"));
    QCOMPARE(pdf.exists(), answer == MsgAnswer::Yes);
    if (answer == MsgAnswer::Yes) {
        QVERIFY(pdf.open(QIODevice::ReadOnly));
        QCOMPARE(pdf.read(5), QByteArray("%PDF-"));
    }
}

void tst_CalculatorPages::closeReminderPrintsTheVisibleTab()
{
    // The reminder is turned on for this test only. The window deletes itself on close, and the
    // QPointer becomes null when it is gone.
    shell::AppState::instance().printReminder = 1;
    ScriptedMessages messages;
    PrinterStandIn printer(true);
    QPointer<frmCalculators> window = new frmCalculators;
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->show();
    PageDriver page(window, &messages);
    // Tab 4 is the protein creatinine page. The name box is never typed, so the printed title
    // carries "No Name".
    fillAndCalculate(page, 4, {{"PCRP", "1"}, {"PCRC", "8850"}}, {}, "CalcPC");
    page.click("CClose");
    // The reminder, then the PCR summary's own confirmation (both answered Yes).
    QCOMPARE(messages.texts(), (QStringList{"Would you like to print a copy of these results before closing?",
                                            "Are you sure you want to print this report?"}));
    QCOMPARE(messages.shown().first().icon, shell::MsgIcon::Question);
    QCOMPARE(printer.printed().size(), 1);
    QVERIFY(printer.printed().first().startsWith(QStringLiteral("Protein Creatinine Ratio (PCR): No Name (")));
    // `QTRY_VERIFY` waits until the deferred delete has run and the QPointer has cleared.
    QTRY_VERIFY(!window);
}

QTEST_MAIN(tst_CalculatorPages)
#include "tst_calculator_pages.moc"
