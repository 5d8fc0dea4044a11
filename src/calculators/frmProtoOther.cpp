/*
 * Builds the liver page: two tabs, ammonia tolerance and serum bile acids, each a numbered list of
 * instruction steps in which two steps carry a before and an after box. Calculate reads both texts
 * into a LiverChallengeInputs and shows the matching calculator's result. Because both tests use
 * that same input type, print chooses the calculator from the kind, builds the body from the
 * interpretation on screen and adds a fresh recalculation for the print procedure.
 */
#include "frmProtoOther.h"

#include "AmmoniaTolerance.h"
#include "BileAcids.h"
#include "CalculatorPageParts.h"
#include "SummaryPrintProcedure.h"

#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/PlainTextValidator.h"
#include "shell/SelectAll.h"
#include "shell/UnclaimedKeys.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace calculators {

namespace {

// A step of the test's instructions; with a box, the value it asks for and its units.
void addStep(QGridLayout *grid, QLabel *step, QLineEdit *box = nullptr, QLabel *units = nullptr)
{
    // Each step goes in the row after those already in the grid, so the order of the addStep calls
    // is the order on screen.
    const int row = grid->rowCount();
    grid->addWidget(step, row, 0);
    // Plain instruction steps pass no box or units and fill column 0 alone.
    if (box)
        grid->addWidget(box, row, 1);
    if (units)
        grid->addWidget(units, row, 2);
}

}  // namespace

frmProtoOther::frmProtoOther(QWidget *parent)
    : CalculatorPage({QStringLiteral("frmProtoOther"),
                      QStringLiteral("Liver Function Tests"),
                      QStringLiteral("Liver Function Tests"),
                      QStringLiteral("font-family: Arial; font-size: 27.75pt; color: rgb(96, 96, 0);"
                                     " background-color: rgb(255, 255, 192); padding: 2px 12px;"),
                      {QStringLiteral("&NH3 Tolerance Test"), QStringLiteral("&Serum Bile Acids")},
                      QString(),
                      40,
                      false,
                      shell::MsgIcon::None},
                     parent)
{
    // Ammonia is tab 0 and bile acids tab 1, matching both the captions and the kinds.
    assemble({buildAmmoniaFrame(), buildBileAcidsFrame()}, {SummaryKind::AmmoniaTolerance, SummaryKind::BileAcids});
}

QWidget *frmProtoOther::buildAmmoniaFrame()
{
    QGroupBox *box = PageParts::frame(0, QStringLiteral("NH3 tol."));
    m_ammoniaBefore = PageParts::numberBox(QStringLiteral("NH3i"), box);
    m_ammoniaAfter = PageParts::numberBox(QStringLiteral("NH3f"), box);
    auto *grid = new QGridLayout;
    addStep(grid, PageParts::captionLabel(QStringLiteral("Inst1NH3"), AmmoniaTolerance::beforeCaption(), box),
            m_ammoniaBefore, PageParts::captionLabel(QStringLiteral("Label5"), QStringLiteral("(Any units)"), box));
    // Steps 2 and 4 are fixed text; steps 1 and 3 take their captions from AmmoniaTolerance, next
    // to the boxes they refer to.
    addStep(grid,
            PageParts::captionLabel(QStringLiteral("Inst2NH3"), QStringLiteral("2. Feed a maintenance diet"), box));
    addStep(grid, PageParts::captionLabel(QStringLiteral("Inst3NH3"), AmmoniaTolerance::afterCaption(), box),
            m_ammoniaAfter,
            PageParts::captionLabel(QStringLiteral("Label6"), QStringLiteral("(Units same as above)"), box));
    addStep(grid, PageParts::captionLabel(QStringLiteral("Inst4NH3"),
                                          QStringLiteral("4. Submit both for NH3 determinations."), box));
    grid->setColumnStretch(3, 1);
    auto *calculate = PageParts::button(QStringLiteral("CalcNH3"), QStringLiteral("C&alculate"), box);
    auto *printButton = PageParts::button(QStringLiteral("PrintNH3"), QStringLiteral("Quick &Print"), box);

    auto *layout = new QVBoxLayout(box);
    layout->addLayout(grid);
    // The comment here goes below the steps, not at the top of the frame.
    layout->addWidget(PageParts::commentLabel(QStringLiteral("CommNH3"), AmmoniaTolerance::comment(), box));
    layout->addLayout(PageParts::buttonRow(calculate, printButton));

    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(AmmoniaTolerance::calculate(ammoniaInputs())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::AmmoniaTolerance); });
    return box;
}

QWidget *frmProtoOther::buildBileAcidsFrame()
{
    QGroupBox *box = PageParts::frame(1, QStringLiteral("Bile acids"));
    m_bileAcidsBefore = PageParts::numberBox(QStringLiteral("BAi"), box);
    m_bileAcidsAfter = PageParts::numberBox(QStringLiteral("BAf"), box);
    auto *grid = new QGridLayout;
    // Bile acids have five steps; the boxes sit on steps 2 and 4, between the fasting and feeding
    // instructions.
    addStep(grid, PageParts::captionLabel(QStringLiteral("Inst1BA"), QStringLiteral("1. Fast for 12 hrs"), box));
    addStep(grid, PageParts::captionLabel(QStringLiteral("Inst2BA"), BileAcids::beforeCaption(), box),
            m_bileAcidsBefore, PageParts::captionLabel(QStringLiteral("Label12"), QStringLiteral("(Any units)"), box));
    addStep(grid, PageParts::captionLabel(QStringLiteral("Inst3BA"),
                                          QStringLiteral("3. Feed a normal maintenance diet"), box));
    addStep(grid, PageParts::captionLabel(QStringLiteral("Inst4BA"), BileAcids::afterCaption(), box), m_bileAcidsAfter,
            PageParts::captionLabel(QStringLiteral("Label13"), QStringLiteral("(Same units as above)"), box));
    addStep(grid,
            PageParts::captionLabel(QStringLiteral("Inst5BA"), QStringLiteral("5. Submit for serum bile acids"), box));
    grid->setColumnStretch(3, 1);
    auto *calculate = PageParts::button(QStringLiteral("CalcBA"), QStringLiteral("C&alculate"), box);
    auto *printButton = PageParts::button(QStringLiteral("PrintBA"), QStringLiteral("&Print Summary"), box);

    auto *layout = new QVBoxLayout(box);
    layout->addLayout(grid);
    layout->addWidget(PageParts::commentLabel(QStringLiteral("CommBA"), BileAcids::comment(), box));
    layout->addLayout(PageParts::buttonRow(calculate, printButton));

    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(BileAcids::calculate(bileAcidsInputs())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::BileAcids); });
    return box;
}

// Before and after text as typed; parsing is left to the calculator.
LiverChallengeInputs frmProtoOther::ammoniaInputs() const
{
    return {m_ammoniaBefore->text(), m_ammoniaAfter->text()};
}

LiverChallengeInputs frmProtoOther::bileAcidsInputs() const
{
    return {m_bileAcidsBefore->text(), m_bileAcidsAfter->text()};
}

bool frmProtoOther::print(SummaryKind kind)
{
    SummaryPrintRequest request{kind, animalName(), interpretation(), {}, {}, {}, {}};
    // Any kind other than AmmoniaTolerance takes the bile-acids path.
    const bool ammonia = kind == SummaryKind::AmmoniaTolerance;
    const LiverChallengeInputs inputs = ammonia ? ammoniaInputs() : bileAcidsInputs();
    request.bodyLines = ammonia ? AmmoniaTolerance::summaryLines(inputs, interpretation())
                                : BileAcids::summaryLines(inputs, interpretation());
    // What the boxes give now, to compare with the interpretation on screen.
    const Calculation now = ammonia ? AmmoniaTolerance::calculate(inputs) : BileAcids::calculate(inputs);
    // An interpretation that is not done() is sent as an empty string.
    request.recalculated = now.done() ? now.interpretation : QString();
    return SummaryPrintProcedure::run(this, request);
}

}  // namespace calculators
