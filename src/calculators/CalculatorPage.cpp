/*
 * Holds the frame the calculator pages share. The constructor makes the heading, name box, tab bar
 * and interpretation labels from a CalculatorPageLook. A subclass then builds one frame per tab
 * and calls assemble once to lay everything out and connect the signals. Changing tabs shows only
 * that tab's frame and clears the interpretation. m_interpretation keeps the CR LF text for
 * printing, while the label shows the converted text. Close can print the visible tab's summary
 * through the subclass's print before the page closes.
 */
#include "CalculatorPage.h"

#include "CalculatorPageParts.h"

#include "shell/AppState.h"
#include "shell/PlainTextValidator.h"
#include "shell/SelectAll.h"
#include "shell/UnclaimedKeys.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QVBoxLayout>

namespace calculators {

CalculatorPage::CalculatorPage(const CalculatorPageLook &look, QWidget *parent) : QWidget(parent), m_look(look)
{
    setObjectName(look.objectName);
    setWindowTitle(look.caption);
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(PageParts::pageStyle(objectName()));

    m_heading = new QLabel(look.heading, this);
    m_heading->setObjectName(QStringLiteral("Label2"));
    m_heading->setStyleSheet(look.headingStyle);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("AnName"));
    m_name->setMaximumWidth(300);
    m_name->setValidator(new shell::PlainTextValidator(m_name));
    shell::SelectAllText(m_name);
    // The filter is installed only here, so without this flag a name box emptied by the user stays
    // empty.
    if (look.nameBoxRestoresNoName)
        m_name->installEventFilter(this);

    m_tabs = new QTabBar(this);
    m_tabs->setObjectName(QStringLiteral("TabStrip2"));
    for (const QString &tab : look.tabs)
        m_tabs->addTab(tab);
    m_tabs->setExpanding(false);

    m_interpCaption = new QLabel(QStringLiteral("Interpretation:"), this);
    m_interpCaption->setObjectName(QStringLiteral("Label14"));
    // With no style given, the label takes the white rule from the page style through the "white"
    // property; otherwise the look's own style is set on this label.
    if (look.interpretationCaptionStyle.isEmpty())
        m_interpCaption->setProperty("white", true);
    else
        m_interpCaption->setStyleSheet(look.interpretationCaptionStyle);
    m_interp = new QLabel(this);
    m_interp->setObjectName(QStringLiteral("Interp"));
    m_interp->setProperty("white", true);
    m_interp->setWordWrap(true);
    m_interp->setTextFormat(Qt::PlainText);
    m_interp->setMinimumHeight(look.interpretationHeight);
    m_interp->setAlignment(Qt::AlignLeft | Qt::AlignTop);
}

void CalculatorPage::assemble(const QList<QWidget *> &frames, const QList<SummaryKind> &summaries)
{
    // Frames and summaries are matched by index, so both lists must be in tab order and of the
    // same length; closeSequence reads m_summaries[i] for the visible frame i.
    m_frames = frames;
    m_summaries = summaries;

    auto *nameCaption = new QLabel(QStringLiteral("Animal's Name: "), this);
    nameCaption->setObjectName(QStringLiteral("Label1"));
    nameCaption->setProperty("white", true);
    auto *nameRow = new QHBoxLayout;
    nameRow->addWidget(nameCaption);
    nameRow->addWidget(m_name);
    nameRow->addStretch();
    // Made after the frames, so Tab reaches Close after the tests' boxes.
    m_close = PageParts::button(QStringLiteral("CClose"), QStringLiteral("&Close"), this);
    auto *closeRow = new QHBoxLayout;
    closeRow->addStretch();
    closeRow->addWidget(m_close);

    auto *page = new QVBoxLayout(this);
    page->addWidget(m_heading, 0, Qt::AlignHCenter);
    page->addLayout(nameRow);
    page->addWidget(m_tabs);
    for (QWidget *frame : m_frames) {
        // Frames may arrive without a parent (PageParts::frame makes them that way); reparenting
        // here makes the page own and delete them.
        frame->setParent(this);
        page->addWidget(frame);
    }
    page->addWidget(m_interpCaption, 0, Qt::AlignLeft);
    page->addWidget(m_interp);
    page->addLayout(closeRow);
    page->addStretch();

    shell::UnclaimedKeys::forButtons(this, nullptr, m_close);
    // A click on a tab empties the interpretation, even on the tab already shown; the frame
    // follows the current tab however it was changed (mouse or keyboard).
    connect(m_tabs, &QTabBar::currentChanged, this, &CalculatorPage::showTab);
    // A click on the tab already current emits no currentChanged, so this lambda clears the
    // interpretation in that case; a click on another tab is cleared through showTab.
    connect(m_tabs, &QTabBar::tabBarClicked, this, [this](int index) {
        if (index == m_tabs->currentIndex())
            setInterpretation(QString());
    });
    connect(m_close, &QPushButton::clicked, this, &CalculatorPage::closeSequence);

    m_name->setText(QStringLiteral("No Name"));
    // The first addTab made tab 0 current before these connections existed, so setCurrentIndex(0)
    // emits nothing; showTab(0) is therefore called directly, which hides every frame but the
    // first.
    m_tabs->setCurrentIndex(0);
    showTab(0);
}

QString CalculatorPage::animalName() const
{
    return m_name->text();
}

bool CalculatorPage::eventFilter(QObject *watched, QEvent *event)
{
    // A name box left blank gets "No Name" back, so a printed summary always names someone.
    if (watched == m_name && event->type() == QEvent::FocusOut && m_name->text().trimmed().isEmpty())
        m_name->setText(QStringLiteral("No Name"));
    return QWidget::eventFilter(watched, event);
}

void CalculatorPage::showTab(int index)
{
    setInterpretation(QString());
    // An index outside the frames, such as -1 from a tab bar with no tabs, only clears the
    // interpretation and leaves every frame's visibility unchanged.
    if (index < 0 || index >= m_frames.size())
        return;
    for (int i = 0; i < m_frames.size(); ++i)
        m_frames[i]->setVisible(i == index);
}

void CalculatorPage::setInterpretation(const QString &text)
{
    m_interpretation = text;
    m_interp->setText(PageParts::onScreen(text));
}

void CalculatorPage::showCalculation(const Calculation &calculation)
{
    if (!calculation.done()) {
        PageParts::showRefusal(this, calculation);
        return;
    }
    setInterpretation(calculation.interpretation);
}

void CalculatorPage::closeSequence()
{
    // The question is asked only when the reminder setting equals 1; a No answer, or any other
    // setting, goes straight to closing.
    if (shell::AppState::instance().printReminder == 1 &&
        shell::Messages::show(this, QStringLiteral("Would you like to print a copy of these results before closing?"),
                              m_look.reminderIcon, shell::MsgButtons::YesNo,
                              shell::AppInfo::messageTitle()) == shell::MsgAnswer::Yes) {
        for (int i = 0; i < m_frames.size(); ++i) {
            // The first frame that is not hidden belongs to the shown tab. print's result is not
            // checked, so the page closes whether or not anything was printed.
            if (!m_frames[i]->isHidden()) {
                print(m_summaries[i]);
                break;
            }
        }
    }
    PageParts::closePage(this);
}

}  // namespace calculators
