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

QGroupBox *frame(int index, const QString &caption)
{
    auto *box = new QGroupBox(caption);
    box->setObjectName(QStringLiteral("Frame1_") + QString::number(index));
    return box;
}

// A step of the test's instructions; with a box, the value it asks for and its units.
void addStep(QGridLayout *grid, QLabel *step, QLineEdit *box = nullptr, QLabel *units = nullptr)
{
    const int row = grid->rowCount();
    grid->addWidget(step, row, 0);
    if (box)
        grid->addWidget(box, row, 1);
    if (units)
        grid->addWidget(units, row, 2);
}

QHBoxLayout *buttonRow(QPushButton *calculate, QPushButton *print)
{
    auto *row = new QHBoxLayout;
    row->addStretch();
    row->addWidget(calculate);
    row->addWidget(print);
    return row;
}

}  // namespace

frmProtoOther::frmProtoOther(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProtoOther"));
    setWindowTitle(QStringLiteral("Liver Function Tests"));
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(PageParts::pageStyle(objectName()));

    auto *heading = new QLabel(QStringLiteral("Liver Function Tests"), this);
    heading->setObjectName(QStringLiteral("Label2"));
    heading->setStyleSheet(QStringLiteral("font-family: Arial; font-size: 27.75pt; color: rgb(96, 96, 0);"
                                          " background-color: rgb(255, 255, 192); padding: 2px 12px;"));

    auto *nameCaption = new QLabel(QStringLiteral("Animal's Name: "), this);
    nameCaption->setObjectName(QStringLiteral("Label1"));
    nameCaption->setProperty("white", true);
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("AnName"));
    m_name->setMaximumWidth(300);
    m_name->setValidator(new shell::PlainTextValidator(m_name));
    shell::SelectAllText(m_name);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(m_name);
    nameRow->addStretch();

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    m_tabs->addTab(QStringLiteral("&NH3 Tolerance Test"));
    m_tabs->addTab(QStringLiteral("&Serum Bile Acids"));
    m_tabs->setExpanding(false);

    m_frames = {buildAmmoniaFrame(), buildBileAcidsFrame()};

    auto *interpCaption = new QLabel(QStringLiteral("Interpretation:"), this);
    interpCaption->setObjectName(QStringLiteral("Label14"));
    interpCaption->setProperty("white", true);
    m_interp = new QLabel(this);
    m_interp->setObjectName(QStringLiteral("Interp"));
    m_interp->setProperty("white", true);
    m_interp->setWordWrap(true);
    m_interp->setTextFormat(Qt::PlainText);
    m_interp->setMinimumHeight(40);
    m_interp->setAlignment(Qt::AlignLeft | Qt::AlignTop);

    m_close = PageParts::button(QStringLiteral("CClose"), QStringLiteral("&Close"), this);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_close);

    auto *page = new QVBoxLayout(this);
    page->addWidget(heading, 0, Qt::AlignHCenter);
    page->addLayout(nameRow);
    page->addWidget(m_tabs);
    for (QWidget *frame : m_frames) {
        frame->setParent(this);
        page->addWidget(frame);
    }
    page->addWidget(interpCaption, 0, Qt::AlignLeft);
    page->addWidget(m_interp);
    page->addLayout(closeRow);
    page->addStretch();

    shell::UnclaimedKeys::forButtons(this, nullptr, m_close);
    // A click on a tab empties the interpretation, even on the tab already shown; the frame
    // follows the current tab however it was changed (mouse or keyboard).
    connect(m_tabs, &QTabBar::currentChanged, this, &frmProtoOther::showTab);
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == m_tabs->currentIndex())
            setInterpretation(QString());
    });
    connect(m_close, &QPushButton::clicked, this, &frmProtoOther::closeSequence);

    m_name->setText(QStringLiteral("No Name"));
    m_tabs->setCurrentIndex(0);
    showTab(0);
}

QWidget *frmProtoOther::buildAmmoniaFrame()
{
    QGroupBox *box = frame(0, QStringLiteral("NH3 tol."));
    m_ammoniaBefore = PageParts::numberBox(QStringLiteral("NH3i"), box);
    m_ammoniaAfter = PageParts::numberBox(QStringLiteral("NH3f"), box);
    auto *grid = new QGridLayout;
    addStep(grid, PageParts::captionLabel(QStringLiteral("Inst1NH3"), AmmoniaTolerance::beforeCaption(), box),
            m_ammoniaBefore, PageParts::captionLabel(QStringLiteral("Label5"), QStringLiteral("(Any units)"), box));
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
    layout->addWidget(PageParts::commentLabel(QStringLiteral("CommNH3"), AmmoniaTolerance::comment(), box));
    layout->addLayout(buttonRow(calculate, printButton));

    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(AmmoniaTolerance::calculate(ammoniaInputs())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::AmmoniaTolerance); });
    return box;
}

QWidget *frmProtoOther::buildBileAcidsFrame()
{
    QGroupBox *box = frame(1, QStringLiteral("Bile acids"));
    m_bileAcidsBefore = PageParts::numberBox(QStringLiteral("BAi"), box);
    m_bileAcidsAfter = PageParts::numberBox(QStringLiteral("BAf"), box);
    auto *grid = new QGridLayout;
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
    layout->addLayout(buttonRow(calculate, printButton));

    connect(calculate, &QPushButton::clicked, this,
            [this] { showCalculation(BileAcids::calculate(bileAcidsInputs())); });
    connect(printButton, &QPushButton::clicked, this, [this] { print(SummaryKind::BileAcids); });
    return box;
}

LiverChallengeInputs frmProtoOther::ammoniaInputs() const
{
    return {m_ammoniaBefore->text(), m_ammoniaAfter->text()};
}

LiverChallengeInputs frmProtoOther::bileAcidsInputs() const
{
    return {m_bileAcidsBefore->text(), m_bileAcidsAfter->text()};
}

void frmProtoOther::showTab(int index)
{
    setInterpretation(QString());
    if (index < 0 || index >= int(m_frames.size()))
        return;
    for (int i = 0; i < int(m_frames.size()); ++i)
        m_frames[i]->setVisible(i == index);
}

void frmProtoOther::setInterpretation(const QString &text)
{
    m_interpretation = text;
    m_interp->setText(PageParts::onScreen(text));
}

void frmProtoOther::showCalculation(const Calculation &calculation)
{
    if (!calculation.done()) {
        PageParts::showRefusal(this, calculation);
        return;
    }
    setInterpretation(calculation.interpretation);
}

bool frmProtoOther::print(SummaryKind kind)
{
    SummaryPrintRequest request{kind, m_name->text(), m_interpretation, {}, {}, {}, {}};
    const bool ammonia = kind == SummaryKind::AmmoniaTolerance;
    const LiverChallengeInputs inputs = ammonia ? ammoniaInputs() : bileAcidsInputs();
    request.bodyLines = ammonia ? AmmoniaTolerance::summaryLines(inputs, m_interpretation)
                                : BileAcids::summaryLines(inputs, m_interpretation);
    // What the boxes give now, to compare with the interpretation on screen.
    const Calculation now = ammonia ? AmmoniaTolerance::calculate(inputs) : BileAcids::calculate(inputs);
    request.recalculated = now.done() ? now.interpretation : QString();
    return SummaryPrintProcedure::run(this, request);
}

void frmProtoOther::closeSequence()
{
    if (shell::AppState::instance().printReminder == 1 &&
        shell::Messages::show(this, QStringLiteral("Would you like to print a copy of these results before closing?"),
                              shell::MsgIcon::None, shell::MsgButtons::YesNo,
                              shell::AppInfo::messageTitle()) == shell::MsgAnswer::Yes) {
        if (!m_frames[0]->isHidden())
            print(SummaryKind::AmmoniaTolerance);
        else if (!m_frames[1]->isHidden())
            print(SummaryKind::BileAcids);
    }
    PageParts::closePage(this);
}

}  // namespace calculators
