/*
 * Builds and runs the Endocrine Protocols page: radio groups for species and test, the patient's
 * specifics, a remarks box, a specific-gravity calculator shown only for the water deprivation
 * test, and the Preview Report and Close buttons. open constructs the page and loads it, returning
 * null when the database cannot be opened. load fills the boxes and lists and applies the starting
 * test. An event filter checks boxes as the user leaves them, while Preview Report gathers the
 * whole page into PageInputs, runs EndocrinePreview, shows its message and focuses the control it
 * names. Closing releases the database once and emits unloaded.
 */
#include "frmProtoTests.h"

#include "EndocrineCatalogue.h"
#include "EndocrinePageStart.h"
#include "EndocrinePreview.h"
#include "SpecificGravity.h"
#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/PlainTextValidator.h"
#include "shell/SelectAll.h"
#include "shell/UnclaimedKeys.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QFocusEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QVBoxLayout>

namespace endocrine {

namespace {

const QColor pageColour(0x80, 0x00, 0x80);
const QColor frameCaptionColour(0xFF, 0xC0, 0xC0);

// Colours go through the palette, not a style sheet: a style sheet would reach into the message
// boxes the page opens, while a palette stops at their window.
void paintText(QWidget *widget, const QColor &colour)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, colour);
    widget->setPalette(palette);
}

// The object name is set only when one is given; every caption gets white text.
QLabel *caption(const QString &text, QWidget *parent, const QString &name = QString())
{
    auto *label = new QLabel(text, parent);
    if (!name.isEmpty())
        label->setObjectName(name);
    paintText(label, Qt::white);
    return label;
}

QGroupBox *frame(const QString &title, const QString &name, QWidget *parent)
{
    auto *group = new QGroupBox(title, parent);
    group->setObjectName(name);
    paintText(group, frameCaptionColour);
    return group;
}

// Every box gets a PlainTextValidator; numeric only changes the alignment.
QLineEdit *box(const QString &name, QWidget *parent, bool numeric)
{
    auto *edit = new QLineEdit(parent);
    edit->setObjectName(name);
    if (numeric)
        edit->setAlignment(Qt::AlignRight);
    edit->setValidator(new shell::PlainTextValidator(edit));
    return edit;
}

// Editable lists: the user may type a value that is not an item, and NoInsert keeps typed text out
// of the items, so currentText can differ from every item.
QComboBox *list(const QString &name, QWidget *parent)
{
    auto *combo = new QComboBox(parent);
    combo->setObjectName(name);
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    combo->setValidator(new shell::PlainTextValidator(combo));
    return combo;
}

QString messageTitle()
{
    return shell::AppInfo::messageTitle();
}

}  // namespace

// A page whose load fails is destroyed here, its destructor running unload, and the caller gets
// null; load has already shown the reason.
std::unique_ptr<frmProtoTests> frmProtoTests::open(QWidget *parent)
{
    auto page = std::make_unique<frmProtoTests>(parent);
    if (!page->load())
        return nullptr;
    return page;
}

frmProtoTests::frmProtoTests(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProtoTests"));
    setWindowTitle(QStringLiteral("Endocrine Protocols"));
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, pageColour);
    palette.setColor(QPalette::WindowText, Qt::white);
    setPalette(palette);
    setAutoFillBackground(true);

    auto *title = caption(QStringLiteral("Endocrine Protocols"), this, QStringLiteral("Label6"));
    title->setAlignment(Qt::AlignCenter);
    title->setFont(QFont(QStringLiteral("Arial"), 27, QFont::Bold));

    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(buildSpeciesFrame());
    leftColumn->addWidget(buildTestsFrame());
    leftColumn->addStretch();

    m_prepare = new QPushButton(style()->standardIcon(QStyle::SP_FileDialogContentsView),
                                QStringLiteral("&Preview Report"), this);
    m_prepare->setObjectName(QStringLiteral("Prepare"));
    m_prepare->setDefault(true);
    m_close = new QPushButton(style()->standardIcon(QStyle::SP_DialogCloseButton), QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("CClose"));
    for (QPushButton *button : {m_prepare, m_close}) {
        button->setIconSize(QSize(32, 32));
        button->setMinimumHeight(64);
        // A click leaves the focus in the box: Preview Report runs the box checks itself, and
        // Close should not first complain about a box the user is abandoning.
        button->setFocusPolicy(Qt::TabFocus);
    }

    auto *bottomRow = new QHBoxLayout;
    bottomRow->addWidget(buildSpecificGravityFrame(), 0, Qt::AlignTop);
    bottomRow->addStretch();
    bottomRow->addWidget(m_prepare, 0, Qt::AlignBottom);
    bottomRow->addWidget(m_close, 0, Qt::AlignBottom);

    auto *rightColumn = new QVBoxLayout;
    rightColumn->addWidget(buildSpecifics());
    rightColumn->addWidget(buildRemarksFrame());
    rightColumn->addLayout(bottomRow);
    rightColumn->addStretch();

    auto *columns = new QHBoxLayout;
    columns->addLayout(leftColumn, 1);
    columns->addSpacing(24);
    columns->addLayout(rightColumn, 1);

    auto *page = new QVBoxLayout(this);
    page->addWidget(title);
    page->addLayout(columns, 1);

    shell::UnclaimedKeys::forButtons(this, m_prepare, m_close);

    // idToggled fires for both the unchecked and the newly checked species. Tests use idClicked,
    // which setChecked from code does not emit, so load calls testChosen itself.
    connect(m_species, &QButtonGroup::idToggled, this, &frmProtoTests::speciesChosen);
    connect(m_tests, &QButtonGroup::idClicked, this, &frmProtoTests::testChosen);
    connect(m_prepare, &QPushButton::clicked, this, &frmProtoTests::preview);
    connect(m_close, &QPushButton::clicked, this, &frmProtoTests::closePage);
}

frmProtoTests::~frmProtoTests()
{
    // unload is guarded, so a page already closed does not emit unloaded a second time.
    unload();
}

QGroupBox *frmProtoTests::buildSpeciesFrame()
{
    QGroupBox *group = frame(QStringLiteral("Species"), QStringLiteral("Frame2"), this);
    auto *layout = new QVBoxLayout(group);
    m_species = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("Canine"), QStringLiteral("Feline")};
    // The button ids are the indexes, 0 for Canine and 1 for Feline, and inputs() relies on them.
    for (int index = 0; index < captions.size(); ++index) {
        auto *button = new QRadioButton(captions[index], group);
        button->setObjectName(QStringLiteral("Species_%1").arg(index));
        paintText(button, Qt::white);
        m_species->addButton(button, index);
        layout->addWidget(button);
    }
    return group;
}

QGroupBox *frmProtoTests::buildTestsFrame()
{
    QGroupBox *group = frame(QStringLiteral("Endocrine Tests"), QStringLiteral("Frame1"), this);
    auto *grid = new QGridLayout(group);
    grid->setColumnMinimumWidth(0, 24);
    m_tests = new QButtonGroup(this);
    int row = 0;
    // Buttons follow the catalogue's screen order but keep the catalogue index as their id, so
    // checkedId is always a catalogue index or -1.
    for (int index : EndocrineCatalogue::screenOrder()) {
        const TestEntry *entry = EndocrineCatalogue::test(index);
        auto *button = new QRadioButton(entry->caption, group);
        button->setObjectName(QStringLiteral("Test_%1").arg(index));
        button->setToolTip(entry->tooltip);
        paintText(button, Qt::white);
        m_tests->addButton(button, index);
        if (EndocrineCatalogue::underActhHeading(index)) {
            // The ACTH heading is placed once, in column 0 beside test 2; the tests under that
            // heading sit in column 1.
            if (index == 2)
                grid->addWidget(caption(QStringLiteral("ACTH Stim."), group, QStringLiteral("Label8")), row, 0);
            grid->addWidget(button, row, 1);
        } else {
            // Tests outside the heading span both columns.
            grid->addWidget(button, row, 0, 1, 2);
        }
        ++row;
    }
    grid->setColumnStretch(1, 1);
    return group;
}

QWidget *frmProtoTests::buildSpecifics()
{
    auto *area = new QWidget(this);
    auto *grid = new QGridLayout(area);
    grid->setContentsMargins(0, 0, 0, 0);

    m_name = box(QStringLiteral("NName"), area, false);
    m_weight = box(QStringLiteral("Weight"), area, true);
    m_weightUnits = caption(QStringLiteral("kg"), area, QStringLiteral("WtUnits"));
    m_prep = box(QStringLiteral("Prep"), area, true);
    m_prep->setToolTip(QStringLiteral("If you have a different prep. then change."));
    m_prepUnit = caption(QStringLiteral("mg/ml"), area, QStringLiteral("LblPrep"));
    m_startHour = list(QStringLiteral("StartHr"), area);
    m_startMinute = list(QStringLiteral("StartMin"), area);
    m_vets = list(QStringLiteral("VetList"), area);

    auto *time = new QHBoxLayout;
    time->addWidget(m_startHour);
    time->addWidget(caption(QStringLiteral("Hr"), area, QStringLiteral("Label5")));
    time->addWidget(m_startMinute);
    time->addWidget(caption(QStringLiteral("Min (24 hr clock)"), area, QStringLiteral("Time_comment")));
    time->addStretch();

    grid->addWidget(caption(QStringLiteral("Name"), area, QStringLiteral("Label3")), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Weight"), area, QStringLiteral("Label1")), 1, 0);
    grid->addWidget(m_weight, 1, 1);
    grid->addWidget(m_weightUnits, 1, 2);
    grid->addWidget(caption(QStringLiteral("Preparation"), area, QStringLiteral("Label2")), 2, 0);
    grid->addWidget(m_prep, 2, 1);
    grid->addWidget(m_prepUnit, 2, 2);
    grid->addWidget(caption(QStringLiteral("Start time"), area, QStringLiteral("Label4")), 3, 0);
    grid->addLayout(time, 3, 1, 1, 2);
    grid->addWidget(caption(QStringLiteral("Vet"), area, QStringLiteral("Label7")), 4, 0);
    grid->addWidget(m_vets, 4, 1, 1, 2);
    grid->setColumnStretch(2, 1);
    m_weight->setMaximumWidth(110);
    m_prep->setMaximumWidth(110);

    shell::SelectAllText(m_name);
    shell::SelectAllText(m_weight);
    shell::SelectAllText(m_prep);
    shell::SelectAllCombo(m_vets);
    // Only these boxes are checked on leaving. The start lists are not filtered; their texts are
    // checked when previewing.
    for (QObject *watched : {static_cast<QObject *>(m_name), static_cast<QObject *>(m_weight),
                             static_cast<QObject *>(m_prep), static_cast<QObject *>(m_vets)})
        watched->installEventFilter(this);
    return area;
}

QGroupBox *frmProtoTests::buildRemarksFrame()
{
    QGroupBox *group = frame(QStringLiteral("Comments"), QStringLiteral("Remarks_frame"), this);
    auto *layout = new QVBoxLayout(group);
    m_remarks = caption(QString(), group, QStringLiteral("Remarks"));
    m_remarks->setFrameShape(QFrame::Box);
    m_remarks->setWordWrap(true);
    m_remarks->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_remarks->setMargin(6);
    m_remarks->setMinimumHeight(110);
    layout->addWidget(m_remarks);
    return group;
}

QGroupBox *frmProtoTests::buildSpecificGravityFrame()
{
    m_sgFrame = frame(QStringLiteral("% SG > calculator"), QStringLiteral("SGFrame"), this);
    auto *grid = new QGridLayout(m_sgFrame);
    m_sg1 = box(QStringLiteral("SG1"), m_sgFrame, true);
    m_sg1->setText(QStringLiteral("1.010"));
    m_sg1->setToolTip(QStringLiteral("Urine specific gravity at the end of the water deprivation"));
    m_sg4 = box(QStringLiteral("SG4"), m_sgFrame, true);
    m_sg4->setText(QStringLiteral("1.020"));
    m_sg4->setToolTip(QStringLiteral("Urine specific gravity after vasopressin"));
    auto *calculate = new QPushButton(QStringLiteral("calc->"), m_sgFrame);
    calculate->setObjectName(QStringLiteral("SGIncCalc"));
    calculate->setAutoDefault(false);
    calculate->setFocusPolicy(Qt::TabFocus);
    m_sgIncrease = caption(QStringLiteral("% > in SG"), m_sgFrame, QStringLiteral("SGInc"));
    m_sgIncrease->setFrameShape(QFrame::Box);
    m_sgIncrease->setAlignment(Qt::AlignCenter);
    m_sgIncrease->setMinimumWidth(90);
    grid->addWidget(m_sg1, 0, 0);
    grid->addWidget(m_sg4, 1, 0);
    grid->addWidget(calculate, 0, 1, 2, 1);
    grid->addWidget(m_sgIncrease, 2, 0, 1, 2);
    m_sg1->setMaximumWidth(90);
    m_sg4->setMaximumWidth(90);
    shell::SelectAllText(m_sg1);
    shell::SelectAllText(m_sg4);
    m_sg1->installEventFilter(this);
    m_sg4->installEventFilter(this);
    connect(calculate, &QPushButton::clicked, this, &frmProtoTests::calculateIncrease);
    // Hidden until testChosen shows it for the water deprivation test.
    m_sgFrame->hide();
    return m_sgFrame;
}

bool frmProtoTests::load()
{
    const QString path = shell::AppState::instance().databasePath;
    QString error;
    m_database = practice::Database::open(path, QStringLiteral("frmProtoTests"), &error);
    // Returning false makes open hand back null.
    if (!m_database) {
        shell::Messages::show(this,
                              QStringLiteral("The endocrine protocols cannot be opened: the database %1 could not be "
                                             "opened.\n%2")
                                  .arg(path, error),
                              shell::MsgIcon::Critical, shell::MsgButtons::Ok, messageTitle());
        return false;
    }

    // Problems reading the page start do not stop loading; they are shown once the page is filled.
    const EndocrinePageStart start = EndocrinePageStart::read(*m_database);
    m_vets->clear();
    m_vets->addItems(start.vets);
    // setEditText after addItems, so the stored vet is shown even when it is not one of the items.
    m_vets->setEditText(start.vet);
    m_weightUnits->setText(start.weightUnits);
    m_name->setText(start.name);
    m_weight->setText(start.weight);
    m_latestBloods = start.latestBloods;

    // Each list item written with its sign position, as the hours and minutes always were.
    m_startHour->clear();
    // Item i holds hour i, so index 9 below is the ninth hour; the minutes follow the same rule.
    for (int hour = 0; hour < 24; ++hour)
        m_startHour->addItem(shell::signSpaced(hour));
    m_startMinute->clear();
    for (int minute = 0; minute < 60; ++minute)
        m_startMinute->addItem(shell::signSpaced(minute));
    // The lists open at the hour and minute shown.
    m_startHour->setCurrentIndex(9);
    // The edit text is set after the index, because setting the index puts the item's own text in
    // the box.
    m_startHour->setEditText(QStringLiteral("9"));
    m_startMinute->setCurrentIndex(0);
    m_startMinute->setEditText(QStringLiteral("0"));

    // Shown only after the lists are filled, so the page behind the message is complete.
    if (!start.problem.isEmpty())
        shell::Messages::show(this, start.problem, shell::MsgIcon::Critical, shell::MsgButtons::Ok, messageTitle());

    // Species comes first, because checking a species clears the tests. The starting test is then
    // checked and applied by hand, since setChecked does not emit idClicked.
    m_species->button(0)->setChecked(true);
    clearTests();
    m_tests->button(EndocrineCatalogue::startingTest)->setChecked(true);
    testChosen(EndocrineCatalogue::startingTest);
    return true;
}

PageInputs frmProtoTests::inputs() const
{
    PageInputs page;
    // Any id but 1 counts as Canine, including -1 when nothing is checked.
    page.species = m_species->checkedId() == 1 ? Species::Feline : Species::Canine;
    // -1 from an empty test group becomes noTest.
    page.test = m_tests->checkedId() >= 0 ? m_tests->checkedId() : noTest;
    page.name = m_name->text();
    page.weight = m_weight->text();
    page.weightUnits = m_weightUnits->text();
    page.preparation = m_prep->text();
    // currentText is what the box shows, typed or chosen.
    page.startHour = m_startHour->currentText();
    page.startMinute = m_startMinute->currentText();
    page.vet = m_vets->currentText();
    page.latestBloods = m_latestBloods;
    return page;
}

void frmProtoTests::restoreUsualPreparation()
{
    // Falls back to the starting test's preparation when no test is checked, as after a change of
    // species.
    const TestEntry *entry = EndocrineCatalogue::test(m_tests->checkedId());
    if (!entry)
        entry = EndocrineCatalogue::test(EndocrineCatalogue::startingTest);
    m_prep->setText(entry->preparation);
    m_prepUnit->setText(entry->preparationUnit);
}

// Unchecking the old species toggles as well, and only the newly checked one clears the tests.
// Until the user picks a test again, Preview Report refuses with the no-test message.
void frmProtoTests::speciesChosen(int, bool checked)
{
    // A test must be chosen again for the new species.
    if (checked)
        clearTests();
}

void frmProtoTests::clearTests()
{
    // An exclusive group cannot be emptied by unchecking its checked button.
    m_tests->setExclusive(false);
    for (QAbstractButton *button : m_tests->buttons())
        button->setChecked(false);
    // Exclusivity returns at once, so later clicks act as radio buttons again.
    m_tests->setExclusive(true);
}

void frmProtoTests::testChosen(int index)
{
    const TestEntry *entry = EndocrineCatalogue::test(index);
    // Any test other than water deprivation hides the calculator again.
    m_sgFrame->setVisible(index == EndocrineCatalogue::waterDeprivationTest);
    // Choosing a test always replaces the preparation with that test's usual figure, discarding an
    // edited one.
    m_prep->setText(entry->preparation);
    m_prepUnit->setText(entry->preparationUnit);
    m_remarks->setText(entry->remark);
}

bool frmProtoTests::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // Moving to another window or a context menu is not leaving the box, and neither is the
        // page putting the focus back after a refusal: two refusing boxes would otherwise hand the
        // focus and their messages back and forth for ever.
        const bool userLeft =
            reason != Qt::ActiveWindowFocusReason && reason != Qt::PopupFocusReason && reason != Qt::OtherFocusReason;
        // isVisible and m_unloaded keep focus changes while hiding or after unload from raising
        // messages.
        if (userLeft && isVisible() && !m_unloaded)
            checkBoxOnLeaving(watched);
    }
    // The event always goes on; a refusal only moves the focus back.
    return QWidget::eventFilter(watched, event);
}

bool frmProtoTests::checkBoxOnLeaving(QObject *watched)
{
    // Name and vet are never refused: a blank one is filled with its default.
    if (watched == m_name) {
        if (m_name->text().trimmed().isEmpty())
            m_name->setText(EndocrineRecord::nameOrDefault(QString()));
        return true;
    }
    if (watched == m_vets) {
        if (m_vets->currentText().trimmed().isEmpty())
            m_vets->setEditText(EndocrineRecord::vetOrDefault(QString()));
        return true;
    }
    QLineEdit *edit = qobject_cast<QLineEdit *>(watched);
    QString message;
    if (edit == m_weight)
        message = EndocrineRecord::weightMessage();
    else if (edit == m_prep)
        message = EndocrineRecord::preparationMessage();
    else if (edit == m_sg1 || edit == m_sg4)
        message = SpecificGravity::zeroMessage();
    else
        return true;
    // A negative weight or preparation would print a negative amount to inject.
    const double value = EndocrineRecord::readNumber(edit->text());
    // The SG boxes refuse only exactly zero, so "-2" passes here. Weight and preparation refuse
    // zero, negatives and NaN.
    const bool refused = (edit == m_sg1 || edit == m_sg4) ? value == 0.0 : !(value > 0.0);
    if (!refused)
        return true;
    shell::Messages::show(this, message, shell::MsgIcon::Critical, shell::MsgButtons::Ok, messageTitle());
    // OtherFocusReason marks this as the page's own move, so the filter skips the box that loses
    // the focus now.
    edit->setFocus(Qt::OtherFocusReason);
    return false;
}

void frmProtoTests::calculateIncrease()
{
    QString error;
    const std::optional<QString> increase = SpecificGravity::increaseCaption(m_sg1->text(), m_sg4->text(), &error);
    // On failure the previous caption stays.
    if (!increase) {
        shell::Messages::show(this, error, shell::MsgIcon::Critical, shell::MsgButtons::Ok, messageTitle());
        return;
    }
    m_sgIncrease->setText(*increase);
}

void frmProtoTests::preview()
{
    // After unload there is no database, and Preview Report does nothing.
    if (!m_database)
        return;
    // Each warning becomes an OK/Cancel box, and only OK lets the preview go on.
    EndocrinePreview preview(*m_database, [this](const PreviewWarning &warning) {
        return shell::Messages::show(this, warning.text, shell::MsgIcon::None, shell::MsgButtons::OkCancel,
                                     messageTitle()) == shell::MsgAnswer::Ok;
    });
    const EndocrineOutcome outcome = preview.run(inputs());
    switch (outcome.status) {
    // A stored record is handed on by signal, and the focus is not moved.
    case EndocrineOutcome::Status::Stored: emit previewStored(outcome.code, outcome.record); return;
    // Cancelling shows nothing more; the focus goes to the warning's control.
    case EndocrineOutcome::Status::Cancelled: break;
    case EndocrineOutcome::Status::Barred:
    case EndocrineOutcome::Status::Refused:
    case EndocrineOutcome::Status::DatabaseFailed:
        shell::Messages::show(this, outcome.message, outcome.icon, shell::MsgButtons::Ok, messageTitle());
        break;
    }
    // Barred and database outcomes carry no control name, so the focus stays where it is.
    focusControl(outcome.focusControl);
}

void frmProtoTests::focusControl(const QString &name)
{
    if (name.isEmpty())
        return;
    // Only these six controls can be focused; any other name does nothing.
    for (QWidget *control :
         {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_weight), static_cast<QWidget *>(m_prep),
          static_cast<QWidget *>(m_startHour), static_cast<QWidget *>(m_startMinute), static_cast<QWidget *>(m_vets)})
        if (control->objectName() == name) {
            control->setFocus(Qt::OtherFocusReason);
            return;
        }
}

void frmProtoTests::closePage()
{
    // Inside the main window the page lives in a sub-window, which closes the page with it.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

void frmProtoTests::closeEvent(QCloseEvent *event)
{
    unload();
    // The close is always accepted; nothing is asked first.
    event->accept();
}

void frmProtoTests::unload()
{
    // Both the destructor and closeEvent call this. The guard makes the second call do nothing, so
    // unloaded is emitted once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    // Releasing the database is what preview checks to stop working after the page is closed.
    m_database.reset();
    emit unloaded();
}

}  // namespace endocrine
