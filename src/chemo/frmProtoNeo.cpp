/*
 * Builds and runs the chemotherapy protocol page. The controls hold the state: inputs() reads them
 * into a PageInputs, ProtocolSelection changes that copy on a species or protocol choice, and
 * writeToControls puts it back, with m_showing keeping the species signal from re-entering
 * meanwhile. load() must follow construction: it opens the database, fills the start day, vet list
 * and specifics, and selects the starting protocol. preview() hands the inputs to ChemoPreview,
 * asks each warning through a message box and emits previewStored once the row is stored; unload()
 * releases the database once and emits unloaded.
 */
#include "frmProtoNeo.h"

#include "ChemoCatalogue.h"
#include "ChemoPageStart.h"
#include "ChemoPreview.h"
#include "ProtocolSelection.h"
#include "WrappingOptionButton.h"
#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/PlainTextValidator.h"
#include "shell/SelectAll.h"
#include "shell/UnclaimedKeys.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace chemo {

namespace {

// Widths in twips, as the page was drawn; 15 twips to the pixel on a 96 dpi screen.
constexpr int protocolButtonWidth = 3255 / 15;

// Style sheet colours: maroon for the page, the others for the backgrounds of the boxes.
const char *const maroon = "rgb(128, 0, 0)";
const char *const lightCyan = "rgb(128, 255, 255)";
const char *const lightGreen = "rgb(128, 255, 128)";
const char *const cyan = "rgb(0, 255, 255)";

// Each rule names the kind of box it colours: a bare declaration would also reach the box's
// tooltip, which would then be painted in the box's colour.
QString boxStyle(const char *kind, const char *background)
{
    // For example boxStyle("QLineEdit", lightCyan) gives "QLineEdit { background-color: rgb(128,
    // 255, 255); color: black; }".
    return QStringLiteral("%1 { background-color: %2; color: black; }")
        .arg(QLatin1String(kind), QLatin1String(background));
}

// The label's own style sheet overrides the page's white .QLabel colour wherever it sets a colour
// of its own.
QLabel *label(const QString &text, const QString &style, QWidget *parent)
{
    auto *result = new QLabel(text, parent);
    result->setStyleSheet(style);
    return result;
}

// A right-aligned number box at most 90 pixels wide in the given background, taking only what
// PlainTextValidator accepts.
QLineEdit *numberBox(const QString &name, const char *background, QWidget *parent)
{
    auto *box = new QLineEdit(parent);
    box->setObjectName(name);
    box->setAlignment(Qt::AlignRight);
    box->setStyleSheet(boxStyle("QLineEdit", background));
    box->setMaximumWidth(90);
    box->setValidator(new shell::PlainTextValidator(box));
    return box;
}

// White captions on the maroon page. Set through the palette: a style sheet colour would also
// paint the selection dot white, and the selected species or protocol could not be seen.
void whiteCaption(QRadioButton *button)
{
    // Only the WindowText role changes, so the indicator keeps the style's own colours.
    QPalette palette = button->palette();
    palette.setColor(QPalette::WindowText, Qt::white);
    button->setPalette(palette);
}

QString messageTitle()
{
    return shell::AppInfo::messageTitle();
}

}  // namespace

// Construction alone is not enough: a page whose load() fails is discarded here and the caller
// gets nullptr, after the error message has been shown.
std::unique_ptr<frmProtoNeo> frmProtoNeo::open(QWidget *parent)
{
    auto page = std::make_unique<frmProtoNeo>(parent);
    if (!page->load())
        return nullptr;
    return page;
}

frmProtoNeo::frmProtoNeo(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmProtoNeo"));
    setWindowTitle(QStringLiteral("Chemotherapeutic Protocols"));
    // A plain QWidget subclass paints a style sheet background only with this attribute, so the
    // maroon rule below depends on it.
    setAttribute(Qt::WA_StyledBackground, true);
    setStyleSheet(QStringLiteral("QWidget#frmProtoNeo { background-color: %1; }"
                                 "QGroupBox { color: rgb(0, 192, 0); font-weight: bold; }"
                                 // Exactly QLabel: tooltips are labels too, and keep their own colours.
                                 ".QLabel { color: white; }")
                      .arg(QLatin1String(maroon)));

    auto *leftColumn = new QVBoxLayout;
    leftColumn->addWidget(buildSpeciesGroup());
    leftColumn->addWidget(buildProtocolGroup());
    leftColumn->addStretch();

    auto *rightColumn = new QVBoxLayout;
    rightColumn->addWidget(buildDrugRowsGroup());
    rightColumn->addWidget(buildSpecificsGroup());

    m_prepare = new QPushButton(QStringLiteral("&Preview Report"), this);
    m_prepare->setObjectName(QStringLiteral("Prepare"));
    m_prepare->setDefault(true);
    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("CClose"));
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_prepare);
    buttons->addWidget(m_close);
    rightColumn->addLayout(buttons);
    rightColumn->addStretch();

    auto *banner = new QLabel(QStringLiteral("C\nH\nE\nM\nO"), this);
    banner->setEnabled(false);
    banner->setAlignment(Qt::AlignCenter);
    banner->setStyleSheet(QStringLiteral("color: rgb(192, 255, 255); font-size: 28pt; font-weight: bold;"));

    auto *page = new QHBoxLayout(this);
    page->addLayout(leftColumn);
    // Stretch 1: spare width goes to the drug rows and specifics, not to the left column or the
    // banner.
    page->addLayout(rightColumn, 1);
    page->addWidget(banner);

    // A page is not a dialog, so Enter and Esc are wired to its default and cancel buttons here;
    // an open drop-down list keeps its own Enter and Esc.
    shell::UnclaimedKeys::forButtons(this, m_prepare, m_close);

    // Connected only after the groups are built, so checking Canine in buildSpeciesGroup does not
    // run speciesSelected. idToggled fires for the button going off as well as the one going on;
    // speciesSelected acts on the latter only.
    connect(m_species, &QButtonGroup::idToggled, this, &frmProtoNeo::speciesSelected);
    // idClicked fires on a user click but not on setChecked.
    connect(m_tests, &QButtonGroup::idClicked, this, &frmProtoNeo::protocolClicked);
    connect(m_prepare, &QPushButton::clicked, this, &frmProtoNeo::preview);
    connect(m_close, &QPushButton::clicked, this, &frmProtoNeo::closePage);
}

frmProtoNeo::~frmProtoNeo()
{
    unload();
}

// Button ids 0 and 1 are the Species values; inputs() and writeToControls map between them by id.
QGroupBox *frmProtoNeo::buildSpeciesGroup()
{
    auto *group = new QGroupBox(QStringLiteral("1. Species"), this);
    auto *layout = new QHBoxLayout(group);
    m_species = new QButtonGroup(this);
    const QStringList captions{QStringLiteral("Canine"), QStringLiteral("Feline")};
    for (int index = 0; index < captions.size(); ++index) {
        auto *button = new QRadioButton(captions[index], group);
        button->setObjectName(QStringLiteral("Species_%1").arg(index));
        button->setToolTip(QStringLiteral("You must select species before the protocol"));
        whiteCaption(button);
        m_species->addButton(button, index);
        layout->addWidget(button);
    }
    m_species->button(0)->setChecked(true);
    return group;
}

QGroupBox *frmProtoNeo::buildProtocolGroup()
{
    auto *group = new QGroupBox(QStringLiteral("2. Neoplastic Protocol"), this);
    auto *layout = new QVBoxLayout(group);
    m_tests = new QButtonGroup(this);
    // Buttons are stacked in stackingOrder but keep the catalogue index as their id, so
    // checkedId() and button(index) speak of catalogue protocols whatever their place on screen.
    for (int index : ChemoCatalogue::stackingOrder()) {
        auto *button = new WrappingOptionButton(ChemoCatalogue::protocol(index)->caption, protocolButtonWidth, group);
        button->setObjectName(QStringLiteral("Test_%1").arg(index));
        QFont font = button->font();
        font.setBold(false);
        button->setFont(font);
        whiteCaption(button);
        m_tests->addButton(button, index);
        layout->addWidget(button);
    }
    return group;
}

QGroupBox *frmProtoNeo::buildDrugRowsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("3. Preparations and Dose Rates"), this);
    auto *grid = new QGridLayout(group);
    const QString heading = QStringLiteral("color: rgb(0, 255, 0); font-weight: bold;");
    grid->addWidget(label(QStringLiteral("Preparation"), heading, group), 0, 1);
    grid->addWidget(label(QStringLiteral("Dose rate"), heading, group), 0, 4);

    const QString yellowBold = QStringLiteral("color: yellow; font-weight: bold;");
    const QString whiteBold = QStringLiteral("color: white; font-weight: bold;");
    for (int n = 1; n <= drugRowCount; ++n) {
        DrugRowControls &row = m_rows[n - 1];
        const int line = 2 * n - 1;
        row.name = label(QStringLiteral("drug name"), yellowBold, group);
        row.name->setObjectName(QStringLiteral("PrepName%1").arg(n));
        row.strength = numberBox(QStringLiteral("Prep%1").arg(n), lightCyan, group);
        row.strengthUnit = label(QString(), whiteBold, group);
        row.strengthUnit->setObjectName(QStringLiteral("Units%1").arg(n));
        row.induction = numberBox(QStringLiteral("DR%1i").arg(n), lightCyan, group);
        row.induction->setToolTip(QStringLiteral("drug %1 induction rate").arg(n));
        row.maintenance = numberBox(QStringLiteral("DR%1m").arg(n), lightGreen, group);
        row.maintenance->setToolTip(QStringLiteral("drug %1 maintenance rate").arg(n));
        row.doseUnit = label(QString(), whiteBold, group);
        row.doseUnit->setObjectName(QStringLiteral("UnitsRate%1").arg(n));

        grid->addWidget(row.name, line, 0);
        grid->addWidget(row.strength, line, 1);
        grid->addWidget(row.strengthUnit, line, 2);
        grid->addWidget(label(QStringLiteral("i"), whiteBold, group), line, 3);
        grid->addWidget(row.induction, line, 4);
        // The dose unit spans both lines, as it serves the induction and the maintenance rate.
        grid->addWidget(row.doseUnit, line, 5, 2, 1);
        grid->addWidget(label(QStringLiteral("m"), whiteBold, group), line + 1, 3);
        grid->addWidget(row.maintenance, line + 1, 4);
    }
    // The empty stretching column 6 takes the spare width, so the boxes stay at the left.
    grid->setColumnStretch(6, 1);
    // The name and unit columns are as wide as their widest caption in the catalogue, so the
    // boxes stay in their places whichever protocol fills the rows.
    QFont bold = group->font();
    // Bold metrics, since the name and unit labels are drawn bold.
    bold.setBold(true);
    const QFontMetrics metrics(bold);
    int nameWidth = metrics.horizontalAdvance(QStringLiteral("drug name"));
    int strengthUnitWidth = 0;
    int doseUnitWidth = 0;
    for (const ProtocolEntry &protocol : ChemoCatalogue::protocols()) {
        // Both species' variants count, so switching species does not move the columns either.
        for (const SpeciesVariant *variant : {&protocol.canine, &protocol.feline}) {
            for (const DrugRowTexts &texts : variant->rows) {
                nameWidth = std::max(nameWidth, metrics.horizontalAdvance(texts.name));
                strengthUnitWidth = std::max(strengthUnitWidth, metrics.horizontalAdvance(texts.strengthUnit));
                doseUnitWidth = std::max(doseUnitWidth, metrics.horizontalAdvance(texts.doseUnit));
            }
        }
    }
    constexpr int captionRoom = 6;  // a label's margins around its text
    grid->setColumnMinimumWidth(0, nameWidth + captionRoom);
    grid->setColumnMinimumWidth(2, strengthUnitWidth + captionRoom);
    grid->setColumnMinimumWidth(5, doseUnitWidth + captionRoom);
    // Only these strength boxes select their text on entry; Prep5 and the rates keep the caret.
    for (int n = 0; n < 4; ++n)
        shell::SelectAllText(m_rows[n].strength);
    return group;
}

QGroupBox *frmProtoNeo::buildSpecificsGroup()
{
    auto *group = new QGroupBox(QStringLiteral("4. Specifics"), this);
    auto *grid = new QGridLayout(group);
    const QString plain = QStringLiteral("color: white;");

    m_name = new QLineEdit(group);
    m_name->setObjectName(QStringLiteral("NName"));
    m_name->setStyleSheet(boxStyle("QLineEdit", lightCyan));
    m_weight = new QLineEdit(group);
    m_weight->setObjectName(QStringLiteral("Weight"));
    m_weight->setStyleSheet(boxStyle("QLineEdit", lightCyan));
    m_weightUnits = label(QStringLiteral("kg"), plain, group);
    m_weightUnits->setObjectName(QStringLiteral("WtUnits"));
    m_startDay = new QComboBox(group);
    m_startDay->setObjectName(QStringLiteral("StartDay"));
    m_startDay->setEditable(true);
    // Typed text stays as the edit text and is never added to the list of days.
    m_startDay->setInsertPolicy(QComboBox::NoInsert);
    // No inline completion: it would finish "mo" into "monday" under the typing. The preview
    // reads any week day named by three letters or more, in any case, as that day.
    m_startDay->setCompleter(nullptr);
    m_startDay->setStyleSheet(boxStyle("QComboBox", cyan));
    m_vets = new QComboBox(group);
    m_vets->setObjectName(QStringLiteral("VetList"));
    m_vets->setEditable(true);
    m_vets->setInsertPolicy(QComboBox::NoInsert);
    m_vets->setStyleSheet(boxStyle("QComboBox", lightCyan));
    // Control characters would forge lines of the record or break the sheet: not taken at all.
    m_name->setValidator(new shell::PlainTextValidator(m_name));
    m_weight->setValidator(new shell::PlainTextValidator(m_weight));
    m_startDay->setValidator(new shell::PlainTextValidator(m_startDay));
    m_vets->setValidator(new shell::PlainTextValidator(m_vets));

    grid->addWidget(label(QStringLiteral("Animal's Name"), plain, group), 0, 0);
    grid->addWidget(m_name, 0, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Weight"), plain, group), 1, 0);
    grid->addWidget(m_weight, 1, 1);
    grid->addWidget(m_weightUnits, 1, 2);
    grid->addWidget(label(QStringLiteral("Start Day"), plain, group), 2, 0);
    grid->addWidget(m_startDay, 2, 1, 1, 2);
    grid->addWidget(label(QStringLiteral("Vet"), plain, group), 3, 0);
    grid->addWidget(m_vets, 3, 1, 1, 2);
    grid->setColumnStretch(3, 1);
    // Room for long names; the weight box is held to the number boxes' 90 pixels.
    m_name->setMinimumWidth(260);
    m_weight->setMaximumWidth(90);

    shell::SelectAllText(m_name);
    shell::SelectAllText(m_weight);
    shell::SelectAllCombo(m_vets);
    return group;
}

bool frmProtoNeo::load()
{
    // Filled on each load, replacing any items already there.
    m_startDay->clear();
    m_startDay->addItems(ChemoCatalogue::weekDays());

    const QString path = shell::AppState::instance().databasePath;
    QString error;
    m_database = practice::Database::open(path, QStringLiteral("frmProtoNeo"), &error);
    // Returning false makes open() discard the page.
    if (!m_database) {
        shell::Messages::show(this,
                              QStringLiteral("The chemotherapeutic protocols cannot be opened: the "
                                             "database %1 could not be opened.\n%2")
                                  .arg(path, error),
                              shell::MsgIcon::Critical, shell::MsgButtons::Ok, messageTitle());
        return false;
    }

    const ChemoPageStart start = ChemoPageStart::read(*m_database);
    m_vets->clear();
    m_vets->addItems(start.vets);
    m_weightUnits->setText(start.weightUnits);
    m_name->setText(start.animalName);
    m_weight->setText(start.weight);
    m_vets->setEditText(start.vet);
    // A problem reading the start values is shown but does not stop the page from opening; the
    // values ChemoPageStart returned are already in the controls.
    if (!start.problem.isEmpty())
        shell::Messages::show(this, start.problem, shell::MsgIcon::Critical, shell::MsgButtons::Ok, messageTitle());

    // Checking the button shows it selected, and since that emits no idClicked, calling
    // protocolClicked by hand loads the protocol's rows for the selected species and sets the
    // chosen flag through writeToControls.
    m_tests->button(ChemoCatalogue::startingProtocol)->setChecked(true);
    protocolClicked(ChemoCatalogue::startingProtocol);
    // Set as edit text, not as a list selection: the preview reads currentText, which is this
    // text.
    m_startDay->setEditText(QStringLiteral("Monday"));
    return true;
}

PageInputs frmProtoNeo::inputs() const
{
    PageInputs page;
    // Any id other than 1 reads as Canine.
    page.species = m_species->checkedId() == 1 ? Species::Feline : Species::Canine;
    // checkedId() is -1 when no protocol button is checked, the same value as noProtocol.
    page.protocol = m_tests->checkedId();
    // The chosen flag lives only in m_protocolChosen: no control shows it, so writeToControls
    // stores it there.
    page.protocolChosen = m_protocolChosen != 0;
    for (int n = 0; n < drugRowCount; ++n) {
        const DrugRowControls &row = m_rows[n];
        page.rows[n] = {row.name->text(),      row.strength->text(),    row.strengthUnit->text(),
                        row.induction->text(), row.maintenance->text(), row.doseUnit->text()};
    }
    page.animalName = m_name->text();
    page.weight = m_weight->text();
    page.weightUnits = m_weightUnits->text();
    // For an editable combo box the current text is what the edit field holds, whether typed or
    // picked.
    page.startDay = m_startDay->currentText();
    page.vet = m_vets->currentText();
    return page;
}

void frmProtoNeo::writeToControls(const PageInputs &page)
{
    // While this is set, the species toggles caused below return at once from speciesSelected,
    // which would otherwise reset the rows being written.
    m_showing = true;
    m_species->button(page.species == Species::Feline ? 1 : 0)->setChecked(true);
    if (page.protocol == noProtocol) {
        // An exclusive group cannot be emptied by unchecking its checked button.
        m_tests->setExclusive(false);
        for (QAbstractButton *button : m_tests->buttons())
            button->setChecked(false);
        m_tests->setExclusive(true);
    } else {
        // Checking one button of the exclusive group unchecks the others.
        m_tests->button(page.protocol)->setChecked(true);
    }
    for (int n = 0; n < drugRowCount; ++n) {
        const DrugRowTexts &texts = page.rows[n];
        DrugRowControls &row = m_rows[n];
        row.name->setText(texts.name);
        row.strength->setText(texts.strength);
        row.strengthUnit->setText(texts.strengthUnit);
        row.induction->setText(texts.induction);
        row.maintenance->setText(texts.maintenance);
        row.doseUnit->setText(texts.doseUnit);
    }
    m_protocolChosen = page.protocolChosen ? 1 : 0;
    m_showing = false;
}

void frmProtoNeo::speciesSelected(int index, bool selected)
{
    // Ignores the button going off and any change writeToControls makes.
    if (m_showing || !selected)
        return;
    // All controls are read first, so the reset keeps the specifics and changes only the species,
    // rows, protocol and chosen flag.
    PageInputs page = inputs();
    ProtocolSelection::selectSpecies(page, index == 1 ? Species::Feline : Species::Canine);
    writeToControls(page);
}

void frmProtoNeo::protocolClicked(int index)
{
    PageInputs page = inputs();
    const QString refusal = ProtocolSelection::selectProtocol(page, index);
    // The message comes before the controls are rewritten, so while it is up the page still shows
    // the earlier state.
    if (!refusal.isEmpty())
        shell::Messages::show(this, refusal, shell::MsgIcon::Information, shell::MsgButtons::Ok, messageTitle());
    // Written even after a refusal, since selectProtocol has then switched species and loaded the
    // starting protocol's rows.
    writeToControls(page);
}

void frmProtoNeo::preview()
{
    // No database when load() failed; Preview then does nothing.
    if (!m_database)
        return;
    // The callback returns true only for OK; per PreviewOutcome, a Cancel ends the preview as
    // Cancelled with nothing stored.
    const PreviewOutcome outcome = ChemoPreview(*m_database).run(inputs(), [this](const ChemoWarning &warning) {
        const QString text = warning.message + QStringLiteral("\n\nChoose OK to go on, or Cancel to go back "
                                                              "to the page and change it.");
        return shell::Messages::show(this, text, shell::MsgIcon::Exclamation, shell::MsgButtons::OkCancel,
                                     messageTitle()) == shell::MsgAnswer::Ok;
    });
    if (!outcome.stored()) {
        // Cancel on a warning has been answered already: back to the box it names.
        if (outcome.status != PreviewOutcome::Status::Cancelled)
            shell::Messages::show(this, outcome.message, shell::MsgIcon::Critical, shell::MsgButtons::Ok,
                                  messageTitle());
        // The control is found by objectName anywhere under the page, so the names the checks give
        // (NName, Prep3, DR2i) must match those set while building.
        if (!outcome.focusControl.isEmpty())
            if (auto *control = findChild<QWidget *>(outcome.focusControl))
                control->setFocus(Qt::OtherFocusReason);
        return;
    }
    // Only a stored preview gets here; listeners receive the report code and the row as read back.
    emit previewStored(outcome.code, outcome.record);
}

void frmProtoNeo::closePage()
{
    // Inside the main window the page lives in a sub-window, which closes the page with it.
    if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
        frame->close();
    else
        close();
}

// Closing releases the database now rather than at destruction.
void frmProtoNeo::closeEvent(QCloseEvent *event)
{
    unload();
    event->accept();
}

void frmProtoNeo::unload()
{
    // Both closeEvent and the destructor call this; the flag makes the release and the unloaded
    // signal happen once.
    if (m_unloaded)
        return;
    m_unloaded = true;
    m_database.reset();
    emit unloaded();
}

}  // namespace chemo
