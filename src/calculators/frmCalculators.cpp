/*
 * Builds the renal and pancreatic page: five frames of number boxes and option groups, each with a
 * Calculate and a Print button, handed to assemble with their SummaryKind values in tab order.
 * Calculate reads the widgets through the *Inputs methods at click time, runs that calculator's
 * calculate and passes the Calculation to showCalculation. print builds its body from the
 * interpretation on screen and also recalculates from the widgets, so the print procedure gets
 * both texts. Every option group gives button ids equal to caption positions, and levelOf,
 * speciesOf and the Electrolyte cast read those ids back as enum values.
 */
#include "frmCalculators.h"

#include "CalculatorPageParts.h"
#include "SummaryPrintProcedure.h"

#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/PlainTextValidator.h"
#include "shell/SelectAll.h"
#include "shell/UnclaimedKeys.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace calculators {

namespace {

using Level = TliFolateB12Inputs::Level;
using Electrolyte = FractionalClearanceInputs::Electrolyte;

// An option group: buttons `name`_0, `name`_1 … with ids 0, 1 …, `initial` chosen.
QButtonGroup *optionGroup(const QString &name, const QStringList &captions, int initial, QWidget *parent,
                          QBoxLayout *layout)
{
    // The group and its buttons are parented to parent, so they are deleted along with that
    // widget.
    auto *group = new QButtonGroup(parent);
    group->setObjectName(name);
    for (int i = 0; i < captions.size(); ++i) {
        auto *option = new QRadioButton(captions[i], parent);
        // Object names run name_0, name_1, and so on; the TLI group gives TLI_0, TLI_1 and TLI_2.
        option->setObjectName(name + QLatin1Char('_') + QString::number(i));
        // The id is the caption's position, so for Low, Normal, High the checked id is 0, 1 or 2,
        // matching the Level enumerator order.
        group->addButton(option, i);
        layout->addWidget(option);
    }
    // initial must be a valid caption index, because button() has no button for any other id.
    group->button(initial)->setChecked(true);
    return group;
}

// An option group in a frame of its own, captioned.
QGroupBox *framedOptions(const QString &caption, const QString &name, const QStringList &captions, int initial,
                         QButtonGroup **group)
{
    // Created without a parent; it gets one when the caller adds it to a layout.
    auto *frame = new QGroupBox(caption);
    frame->setObjectName(QStringLiteral("Frame") + name);
    auto *layout = new QVBoxLayout(frame);
    *group = optionGroup(name, captions, initial, frame, layout);
    return frame;
}

// Species options without a frame of their own.
QWidget *speciesOptions(const QString &name, QButtonGroup **group)
{
    // Zero margins keep the Cat and Dog options in line with the frame's other rows; the group
    // starts at id 1, Dog.
    auto *holder = new QWidget;
    auto *layout = new QHBoxLayout(holder);
    layout->setContentsMargins(0, 0, 0, 0);
    *group = optionGroup(name, {QStringLiteral("Cat"), QStringLiteral("Dog")}, 1, holder, layout);
    layout->addStretch();
    return holder;
}

// One row of a frame: caption, box and units.
void addRow(QGridLayout *grid, int row, QLabel *caption, QLineEdit *box, QLabel *units)
{
    // Captions sit right-aligned in column 0, boxes in column 1 and units in column 2; callers
    // stretch column 3 so these columns stay packed on the left.
    grid->addWidget(caption, row, 0, Qt::AlignRight);
    grid->addWidget(box, row, 1);
    // Units are optional; without them column 2 of that row stays empty.
    if (units)
        grid->addWidget(units, row, 2);
}

Species speciesOf(const QButtonGroup *group)
{
    // Only id 0 is Cat; every other id, including -1 when nothing is checked, gives Dog.
    return group->checkedId() == 0 ? Species::Cat : Species::Dog;
}

Level levelOf(const QButtonGroup *group)
{
    // The checked id is cast straight to Level, so the captions must stay in Low, Normal, High
    // order. The B12 group has only ids 0 and 1, so it gives only Low or Normal.
    return Level(group->checkedId());
}

}  // namespace

frmCalculators::frmCalculators(QWidget *parent)
    : CalculatorPage({QStringLiteral("frmCalculators"),
                      QStringLiteral("Renal / Pancreatic tests"),
                      QStringLiteral("Renal Function/Pancreatics"),
                      QStringLiteral("font-family: Arial; font-size: 27.75pt; color: rgb(0, 96, 0);"
                                     " background-color: rgb(192, 255, 192); padding: 2px 12px;"),
                      {QStringLiteral("Insulinoma"), QStringLiteral("TLI/Folate/B12"),
                       QStringLiteral("Endog. Creatinine Clearance"), QStringLiteral("Fract. e- Clearance"),
                       QStringLiteral("Urine Prot:Creat")},
                      QStringLiteral("font-weight: bold; color: rgb(128, 128, 0);"),
                      60,
                      true,
                      shell::MsgIcon::Question},
                     parent)
{
    // Frames and kinds are listed in the same order as the tab captions above, and each build
    // method passes that same position (0 to 4) to PageParts::frame.
    assemble({buildInsulinomaFrame(), buildTliFolateB12Frame(), buildCreatinineClearanceFrame(),
              buildFractionalClearanceFrame(), buildProteinCreatinineFrame()},
             {SummaryKind::Insulinoma, SummaryKind::TliFolateB12, SummaryKind::CreatinineClearance,
              SummaryKind::FractionalClearance, SummaryKind::ProteinCreatinine});
}

QWidget *frmCalculators::buildInsulinomaFrame()
{
    // Frame 0: glucose and insulin, each with its caption and units from Insulinoma.
    QGroupBox *box = PageParts::frame(0, QStringLiteral("Test for insulinoma"));
    auto *grid = new QGridLayout;
    m_glucose = PageParts::numberBox(QStringLiteral("Gluc"), box);
    m_insulin = PageParts::numberBox(QStringLiteral("Insulin"), box);
    addRow(grid, 0, PageParts::captionLabel(QStringLiteral("Inst1IGR"), Insulinoma::glucoseCaption(), box), m_glucose,
           PageParts::captionLabel(QStringLiteral("UnitsGluc"), Insulinoma::glucoseUnits(), box));
    addRow(grid, 1, PageParts::captionLabel(QStringLiteral("Inst2IGR"), Insulinoma::insulinCaption(), box), m_insulin,
           PageParts::captionLabel(QStringLiteral("UnitsInsulin"), Insulinoma::insulinUnits(), box));
    // Column 3 is empty; stretching it keeps the caption, box and units columns at their natural
    // width.
    grid->setColumnStretch(3, 1);
    auto *calculate = PageParts::button(QStringLiteral("CalcIGR"), QStringLiteral("C&alculate"), box);
    auto *printButton = PageParts::button(QStringLiteral("PrintInsulinoma"), QStringLiteral("Quick &Print"), box);

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(PageParts::commentLabel(QStringLiteral("CommInsulinoma"), Insulinoma::comment(), box));
    layout->addLayout(grid);
    layout->addLayout(PageParts::buttonRow(calculate, printButton));
    layout->addWidget(PageParts::commentLabel(QStringLiteral("formulaIGR"), Insulinoma::formula(), box));

    // The inputs are read when the button is clicked, so Calculate always uses the current box
    // text.
    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(Insulinoma::calculate(insulinomaInputs())); });
    // The bool from print is not used here.
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::Insulinoma); });
    return box;
}

// Frame 1 has no number boxes: three framed groups, each checked at id 1, Normal, when built.
QWidget *frmCalculators::buildTliFolateB12Frame()
{
    QGroupBox *box = PageParts::frame(1, QStringLiteral("TLI/Folate/B12 Analysis"));
    const QStringList lowNormalHigh{QStringLiteral("Low"), QStringLiteral("Normal"), QStringLiteral("High")};
    auto *options = new QHBoxLayout;
    options->addWidget(framedOptions(QStringLiteral("TLI"), QStringLiteral("TLI"), lowNormalHigh, 1, &m_tli));
    options->addWidget(framedOptions(QStringLiteral("Folate"), QStringLiteral("Folate"), lowNormalHigh, 1, &m_folate));
    // B12 offers only Low and Normal, so id 2 never exists for m_b12.
    options->addWidget(framedOptions(QStringLiteral("B12"), QStringLiteral("B12"),
                                     {QStringLiteral("Low"), QStringLiteral("Normal")}, 1, &m_b12));
    options->addStretch();
    auto *calculate = PageParts::button(QStringLiteral("CalcTLIFolB12"), QStringLiteral("C&alculate"), box);
    auto *printButton = PageParts::button(QStringLiteral("PrintTLIFolB12"), QStringLiteral("&Print Summary"), box);

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(PageParts::commentLabel(QStringLiteral("CommTLIFolB12"), TliFolateB12::comment(), box));
    layout->addLayout(options);
    layout->addLayout(PageParts::buttonRow(calculate, printButton));

    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(TliFolateB12::calculate(tliFolateB12Inputs())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::TliFolateB12); });
    return box;
}

// Frame 2: four number boxes plus the Cat or Dog options, with Calculate and Print below.
QWidget *frmCalculators::buildCreatinineClearanceFrame()
{
    QGroupBox *box = PageParts::frame(2, QStringLiteral("Endogenous creatinine clearance test"));
    m_eccWeight = PageParts::numberBox(QStringLiteral("ECCWt"), box);
    m_eccSerum = PageParts::numberBox(QStringLiteral("ECCCrS"), box);
    m_eccUrine = PageParts::numberBox(QStringLiteral("ECCCrU"), box);
    m_eccVolume = PageParts::numberBox(QStringLiteral("ECCVol"), box);
    // On screen: weight, serum creatinine, urine creatinine, urine volume.
    auto *grid = new QGridLayout;
    // Rows follow the on-screen order in the comment above, not the numbers in the label names:
    // Inst3ECC is the serum row on row 1 and Inst2ECC the urine row on row 2.
    addRow(grid, 0, PageParts::captionLabel(QStringLiteral("Inst1ECC"), CreatinineClearance::weightCaption(), box),
           m_eccWeight, PageParts::captionLabel(QStringLiteral("UnitsECCWt"), QStringLiteral("kg"), box));
    addRow(grid, 1, PageParts::captionLabel(QStringLiteral("Inst3ECC"), CreatinineClearance::serumCaption(), box),
           m_eccSerum, PageParts::captionLabel(QStringLiteral("UnitsECCCrU"), QStringLiteral("(any units)"), box));
    addRow(grid, 2, PageParts::captionLabel(QStringLiteral("Inst2ECC"), CreatinineClearance::urineCaption(), box),
           m_eccUrine, PageParts::captionLabel(QStringLiteral("UnitsECCS"), QStringLiteral("(Use same units)"), box));
    addRow(grid, 3, PageParts::captionLabel(QStringLiteral("Inst4ECC"), CreatinineClearance::volumeCaption(), box),
           m_eccVolume, PageParts::captionLabel(QStringLiteral("UnitsECCV"), QStringLiteral("ml"), box));
    grid->setColumnStretch(3, 1);
    auto *calculate = PageParts::button(QStringLiteral("CalcEndCreatClear"), QStringLiteral("C&alculate"), box);
    auto *printButton = PageParts::button(QStringLiteral("PrintEndCreatClear"), QStringLiteral("&Print Summary"), box);

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(PageParts::commentLabel(QStringLiteral("CommECC"), CreatinineClearance::comment(), box));
    layout->addLayout(grid);
    // The species options sit below the grid without a frame, starting at Dog.
    layout->addWidget(speciesOptions(QStringLiteral("ECCSpecies"), &m_eccSpecies));
    layout->addLayout(PageParts::buttonRow(calculate, printButton));
    layout->addWidget(PageParts::commentLabel(QStringLiteral("FormulaECC"), CreatinineClearance::formula(), box));

    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(CreatinineClearance::calculate(creatinineClearanceInputs())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::CreatinineClearance); });
    return box;
}

QWidget *frmCalculators::buildFractionalClearanceFrame()
{
    // Frame 3: urine and plasma values for the chosen electrolyte and for creatinine.
    QGroupBox *box = PageParts::frame(3, QStringLiteral("Fractional electrolyte clearnce"));
    m_fecUrineE = PageParts::numberBox(QStringLiteral("FECeU"), box);
    m_fecPlasmaE = PageParts::numberBox(QStringLiteral("FECeP"), box);
    m_fecUrineCr = PageParts::numberBox(QStringLiteral("FECCrU"), box);
    m_fecPlasmaCr = PageParts::numberBox(QStringLiteral("FECCrP"), box);
    // The two electrolyte captions start as Sodium's, matching the first option, Na+, which is
    // checked at startup.
    m_fecUrineECaption = PageParts::captionLabel(
        QStringLiteral("Inst1FEC"), FractionalClearance::urineElectrolyteCaption(Electrolyte::Sodium), box);
    m_fecPlasmaECaption = PageParts::captionLabel(
        QStringLiteral("Inst2FEC"), FractionalClearance::plasmaElectrolyteCaption(Electrolyte::Sodium), box);
    // The two electrolyte rows share the mmol units and the two creatinine rows share the umol
    // units.
    const QString mmol = QStringLiteral("(mmol/l)");
    const QString umol = QStringLiteral("(umol/l)");
    auto *grid = new QGridLayout;
    addRow(grid, 0, m_fecUrineECaption, m_fecUrineE, PageParts::captionLabel(QStringLiteral("UnitsFEC1"), mmol, box));
    addRow(grid, 1, m_fecPlasmaECaption, m_fecPlasmaE, PageParts::captionLabel(QStringLiteral("UnitsFEC2"), mmol, box));
    addRow(grid, 2,
           PageParts::captionLabel(QStringLiteral("Inst3FEC"), FractionalClearance::urineCreatinineCaption(), box),
           m_fecUrineCr, PageParts::captionLabel(QStringLiteral("UnitsFEC3"), umol, box));
    addRow(grid, 3,
           PageParts::captionLabel(QStringLiteral("Inst4FEC"), FractionalClearance::plasmaCreatinineCaption(), box),
           m_fecPlasmaCr, PageParts::captionLabel(QStringLiteral("UnitsFEC4"), umol, box));
    grid->setColumnStretch(3, 1);

    auto *options = new QHBoxLayout;
    // This frame is built here rather than through framedOptions, so the electrolyte options lie
    // side by side instead of stacked.
    auto *electrolyteFrame = new QGroupBox(QStringLiteral("Electrolyte"), box);
    electrolyteFrame->setObjectName(QStringLiteral("FrameFECElectrolyte"));
    auto *electrolyteLayout = new QHBoxLayout(electrolyteFrame);
    // Ids 0 to 3 follow Na+, Cl-, K+, Phos.; fractionalClearanceInputs casts the checked id to
    // Electrolyte, and the handler below does the same with the clicked id.
    m_electrolyte =
        optionGroup(QStringLiteral("FECElectrolyte"),
                    {QStringLiteral("Na+"), QStringLiteral("Cl-"), QStringLiteral("K+"), QStringLiteral("Phos.")}, 0,
                    electrolyteFrame, electrolyteLayout);
    options->addWidget(electrolyteFrame);
    options->addWidget(speciesOptions(QStringLiteral("FECSpp"), &m_fecSpecies));
    options->addStretch();
    auto *calculate = PageParts::button(QStringLiteral("CalcFEC"), QStringLiteral("C&alculate"), box);
    auto *printButton = PageParts::button(QStringLiteral("PrintFEC"), QStringLiteral("&Print Summary"), box);

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(PageParts::commentLabel(QStringLiteral("CommFEC"), FractionalClearance::comment(), box));
    layout->addLayout(grid);
    layout->addLayout(options);
    layout->addLayout(PageParts::buttonRow(calculate, printButton));
    layout->addWidget(PageParts::commentLabel(QStringLiteral("FormulaFEC"), FractionalClearance::formula(), box));

    // Another electrolyte relabels its two rows; the values and the interpretation stay.
    connect(m_electrolyte, &QButtonGroup::idClicked, this, [this](int index) {
        // idClicked comes only from a click, so the captions stay in step with the option the user
        // last chose; the boxes keep their text.
        m_fecUrineECaption->setText(FractionalClearance::urineElectrolyteCaption(Electrolyte(index)));
        m_fecPlasmaECaption->setText(FractionalClearance::plasmaElectrolyteCaption(Electrolyte(index)));
    });
    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(FractionalClearance::calculate(fractionalClearanceInputs())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::FractionalClearance); });
    return box;
}

QWidget *frmCalculators::buildProteinCreatinineFrame()
{
    // Frame 4: protein and creatinine boxes, then Cat or Dog options in a frame of their own.
    QGroupBox *box = PageParts::frame(4, QStringLiteral("Urinary Prot:Creat ratio"));
    m_pcrProtein = PageParts::numberBox(QStringLiteral("PCRP"), box);
    m_pcrCreatinine = PageParts::numberBox(QStringLiteral("PCRC"), box);
    QLabel *proteinUnits =
        PageParts::captionLabel(QStringLiteral("Units1PCR"), ProteinCreatinineRatio::proteinUnits(), box);
    QLabel *creatinineUnits =
        PageParts::captionLabel(QStringLiteral("Units2PCR"), ProteinCreatinineRatio::creatinineUnits(), box);
    // The box and its units label show the same tooltip, so hovering over either gives the units.
    m_pcrProtein->setToolTip(QStringLiteral("enter as grams per litre"));
    proteinUnits->setToolTip(QStringLiteral("enter as grams per litre"));
    m_pcrCreatinine->setToolTip(QStringLiteral("enter as micro moles per litre"));
    creatinineUnits->setToolTip(QStringLiteral("enter as micro moles per litre"));
    auto *grid = new QGridLayout;
    addRow(grid, 0, PageParts::captionLabel(QStringLiteral("InstPCR1"), ProteinCreatinineRatio::proteinCaption(), box),
           m_pcrProtein, proteinUnits);
    addRow(grid, 1,
           PageParts::captionLabel(QStringLiteral("InstPCR2"), ProteinCreatinineRatio::creatinineCaption(), box),
           m_pcrCreatinine, creatinineUnits);
    grid->setColumnStretch(3, 1);

    auto *speciesFrame = new QGroupBox(QStringLiteral("Species"), box);
    speciesFrame->setObjectName(QStringLiteral("FramePCRSpp"));
    auto *speciesLayout = new QHBoxLayout(speciesFrame);
    // Starts at id 1, Dog, like the other species groups.
    m_pcrSpecies = optionGroup(QStringLiteral("PCRSpp"), {QStringLiteral("Cat"), QStringLiteral("Dog")}, 1,
                               speciesFrame, speciesLayout);
    auto *options = new QHBoxLayout;
    options->addWidget(speciesFrame);
    options->addStretch();
    auto *calculate = PageParts::button(QStringLiteral("CalcPC"), QStringLiteral("C&alculate"), box);
    auto *printButton = PageParts::button(QStringLiteral("PrintPC"), QStringLiteral("&Print Summary"), box);

    auto *layout = new QVBoxLayout(box);
    layout->addWidget(PageParts::commentLabel(QStringLiteral("CommPCR"), ProteinCreatinineRatio::comment(), box));
    layout->addLayout(grid);
    layout->addLayout(options);
    layout->addLayout(PageParts::buttonRow(calculate, printButton));
    layout->addWidget(PageParts::commentLabel(QStringLiteral("FormulaPC"), ProteinCreatinineRatio::formula(), box));

    // As on the other frames, the inputs are read at click time.
    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(ProteinCreatinineRatio::calculate(proteinCreatinineInputs())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::ProteinCreatinine); });
    return box;
}

InsulinomaInputs frmCalculators::insulinomaInputs() const
{
    // Raw box text is passed on unparsed; turning it into numbers is left to the calculator.
    return {m_glucose->text(), m_insulin->text()};
}

TliFolateB12Inputs frmCalculators::tliFolateB12Inputs() const
{
    // Levels come straight from the checked ids, in TLI, folate, B12 order.
    return {levelOf(m_tli), levelOf(m_folate), levelOf(m_b12)};
}

CreatinineClearanceInputs frmCalculators::creatinineClearanceInputs() const
{
    // Values appear in the on-screen order: weight, serum, urine, volume, then species.
    return {m_eccWeight->text(), m_eccSerum->text(), m_eccUrine->text(), m_eccVolume->text(), speciesOf(m_eccSpecies)};
}

FractionalClearanceInputs frmCalculators::fractionalClearanceInputs() const
{
    // The fields are given in the order the struct's brace initialiser takes them; the electrolyte
    // is the checked id cast to the enum.
    return {m_fecUrineE->text(),
            m_fecPlasmaE->text(),
            m_fecUrineCr->text(),
            m_fecPlasmaCr->text(),
            Electrolyte(m_electrolyte->checkedId()),
            speciesOf(m_fecSpecies)};
}

ProteinCreatinineInputs frmCalculators::proteinCreatinineInputs() const
{
    // Protein text, creatinine text and species, read as they stand.
    return {m_pcrProtein->text(), m_pcrCreatinine->text(), speciesOf(m_pcrSpecies)};
}

bool frmCalculators::print(SummaryKind kind)
{
    // The request starts with the kind, the animal name and the interpretation on screen; the
    // fields after these start empty.
    SummaryPrintRequest request{kind, animalName(), interpretation(), {}, {}, {}, {}};
    // What the page's boxes and options give now, to compare with the interpretation on screen.
    const auto now = [&request](const Calculation &calculation) {
        request.recalculated = calculation.done() ? calculation.interpretation : QString();
    };
    switch (kind) {
    case SummaryKind::Insulinoma:
        // Each case builds the body from the on-screen interpretation and then, through now,
        // recalculates from the widgets as they stand.
        request.bodyLines = Insulinoma::summaryLines(insulinomaInputs(), interpretation());
        // Only the insulinoma summary also carries the raw glucose and insulin text.
        request.glucose = m_glucose->text();
        request.insulin = m_insulin->text();
        now(Insulinoma::calculate(insulinomaInputs()));
        break;
    case SummaryKind::TliFolateB12:
        request.bodyLines = TliFolateB12::summaryLines(tliFolateB12Inputs(), interpretation());
        now(TliFolateB12::calculate(tliFolateB12Inputs()));
        break;
    case SummaryKind::CreatinineClearance:
        request.bodyLines = CreatinineClearance::summaryLines(creatinineClearanceInputs(), interpretation());
        now(CreatinineClearance::calculate(creatinineClearanceInputs()));
        break;
    case SummaryKind::FractionalClearance:
        request.bodyLines = FractionalClearance::summaryLines(fractionalClearanceInputs(), interpretation());
        now(FractionalClearance::calculate(fractionalClearanceInputs()));
        break;
    case SummaryKind::ProteinCreatinine:
        request.bodyLines = ProteinCreatinineRatio::summaryLines(proteinCreatinineInputs(), interpretation());
        now(ProteinCreatinineRatio::calculate(proteinCreatinineInputs()));
        break;
    // These kinds belong to the liver page; here they print nothing and give false.
    case SummaryKind::AmmoniaTolerance:
    case SummaryKind::BileAcids: return false;
    }
    // Every renal kind ends here, and its result is what print returns.
    return SummaryPrintProcedure::run(this, request);
}

}  // namespace calculators
