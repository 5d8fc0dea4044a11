/*
 * The surgery-details dialog, one non-modal window at a time, tracked by a guarded pointer and
 * reused by open(). setUp() opens its own database connection and fills the six text boxes from
 * PracticeDetails. refresh() rebuilds the time lists and the vet list from the database and sets
 * the print reminder from AppState. The "+" and "-" buttons write each vet change straight to the
 * database and then refresh. OK saves the details and, only if that succeeds, stores the reminder
 * in AppState and the settings file.
 */
#include "Personalisation.h"

#include "PracticeDetails.h"
#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/NumberText.h"
#include "shell/SelectAll.h"
#include "shell/Settings.h"
#include "shell/Twips.h"
#include "shell/UnclaimedKeys.h"

#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>
#include <algorithm>

namespace practice {

using shell::Messages::information;

namespace {
// Becomes null by itself once the window is deleted (it deletes on close), so open() then builds a
// new one.
QPointer<Personalisation> theWindow;
// Object names of the six boxes, in the same order as PracticeDetails::boxLabels() and
// PracticeDetails::texts.
const char *const kBoxNames[] = {"Surgery", "Address1", "Address2", "TelephoneNumber", "FaxNumber", "eMailAddress"};
}  // namespace

Personalisation::Personalisation(QWidget *owner) : QDialog(owner)
{
    setObjectName(QStringLiteral("Personalisation"));
    setWindowTitle(QStringLiteral("Surgery details will be printed in  the footer of all reports"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(false);
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);

    auto *details = new QGroupBox(QStringLiteral("Surgery details"), this);
    auto *grid = new QGridLayout(details);
    // Row i holds label i and box i, so m_boxes[i] matches boxLabels()[i] and texts[i]; each box
    // spans the four columns the time row uses.
    for (int i = 0; i < 6; ++i) {
        auto *label = new QLabel(PracticeDetails::boxLabels()[i], details);
        auto *edit = new QLineEdit(details);
        edit->setObjectName(QString::fromLatin1(kBoxNames[i]));
        edit->setMinimumWidth(300);
        label->setBuddy(edit);
        shell::SelectAllText(edit);
        grid->addWidget(label, i, 0);
        grid->addWidget(edit, i, 1, 1, 4);
        m_boxes << edit;
    }
    m_lastHr = new QComboBox(details);
    m_lastHr->setObjectName(QStringLiteral("LastHr"));
    // Editable, so a stored time that is not in the list still shows as stored.
    m_lastHr->setEditable(true);
    m_lastMin = new QComboBox(details);
    m_lastMin->setObjectName(QStringLiteral("LastMin"));
    m_lastMin->setEditable(true);
    grid->addWidget(new QLabel(QStringLiteral("Latest permissible time for bloods:"), details), 6, 0);
    grid->addWidget(m_lastHr, 6, 1);
    grid->addWidget(new QLabel(QStringLiteral("hr"), details), 6, 2);
    grid->addWidget(m_lastMin, 6, 3);
    grid->addWidget(new QLabel(QStringLiteral("min (24 hour clock)"), details), 6, 4);

    auto *vets = new QGroupBox(QStringLiteral("Vet List"), this);
    auto *vetLayout = new QVBoxLayout(vets);
    m_vetList = new QListWidget(vets);
    m_vetList->setObjectName(QStringLiteral("VetList"));
    // Sorted here by alphabetical(): the list's own sorting puts every capital before "a".
    m_vetList->setStyleSheet(QStringLiteral("QListWidget { background: #ffffc0; }"));
    vetLayout->addWidget(m_vetList);
    vetLayout->addWidget(new QLabel(QStringLiteral("Type the new vet's name below"), vets));
    auto *addRow = new QHBoxLayout;
    m_newName = new QLineEdit(vets);
    m_newName->setObjectName(QStringLiteral("NNName"));
    auto *add = new QPushButton(QStringLiteral("+"), vets);
    add->setObjectName(QStringLiteral("AddVetBut"));
    // Neither "+" nor "-" becomes the default button on focus, so Enter keeps reaching OK or the
    // handler set below.
    add->setAutoDefault(false);
    auto *remove = new QPushButton(QStringLiteral("-"), vets);
    remove->setObjectName(QStringLiteral("DeleteVet"));
    remove->setAutoDefault(false);
    addRow->addWidget(m_newName, 1);
    addRow->addWidget(add);
    addRow->addWidget(remove);
    vetLayout->addLayout(addRow);
    // Enter in the new-vet box adds the vet, as "+" does, instead of reaching OK and closing.
    shell::UnclaimedKeys::forButtons(m_newName, add, nullptr);

    auto *print = new QGroupBox(QStringLiteral("Remind me to print calculations?"), this);
    auto *printLayout = new QHBoxLayout(print);
    m_printNo = new QRadioButton(QStringLiteral("No"), print);
    m_printNo->setObjectName(QStringLiteral("PrintOp_0"));
    m_printNo->setChecked(true);
    m_printYes = new QRadioButton(QStringLiteral("Yes"), print);
    m_printYes->setObjectName(QStringLiteral("PrintOp_1"));
    printLayout->addWidget(m_printNo);
    printLayout->addWidget(m_printYes);

    auto *ok = new QPushButton(QStringLiteral("&OK"), this);
    ok->setObjectName(QStringLiteral("cmdOK"));
    ok->setDefault(true);
    auto *hidden = new QPushButton(QStringLiteral("Hidden"), this);
    hidden->setObjectName(QStringLiteral("Hidden"));
    // Never shown and never the default; a click on it reruns refresh().
    hidden->setVisible(false);
    hidden->setAutoDefault(false);

    auto *left = new QVBoxLayout;
    left->addWidget(details);
    left->addWidget(print);
    left->addStretch(1);
    auto *right = new QVBoxLayout;
    right->addWidget(vets, 1);
    right->addWidget(ok, 0, Qt::AlignRight);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 3);
    layout->addLayout(right, 2);

    connect(add, &QPushButton::clicked, this, &Personalisation::addVet);
    connect(remove, &QPushButton::clicked, this, &Personalisation::deleteVet);
    connect(ok, &QPushButton::clicked, this, &Personalisation::accept);
    connect(hidden, &QPushButton::clicked, this, &Personalisation::refresh);

    // The window's designed size, in twips, unless its contents need more.
    const double dpiX = logicalDpiX();
    const double dpiY = logicalDpiY();
    // A twip is 1/1440 inch, so at 96 dpi 11550 by 5475 twips is about 770 by 365 pixels;
    // expandedTo() keeps the larger of that and sizeHint() in each direction, and that size is
    // then fixed.
    const QSize designed(shell::twipsToPixels(11550, dpiX), shell::twipsToPixels(5475, dpiY));
    setFixedSize(designed.expandedTo(sizeHint()));
}

Personalisation *Personalisation::current()
{
    return theWindow.data();
}

Personalisation *Personalisation::open(QWidget *owner)
{
    // An open window is reused rather than duplicated, but setUp() still runs again, so its boxes
    // are reloaded from the current database path.
    if (!theWindow)
        theWindow = new Personalisation(owner);
    // setUp() has already shown the message; the window is deleted later rather than at once, so
    // events still queued for it are handled first.
    if (!theWindow->setUp()) {
        theWindow->deleteLater();
        theWindow = nullptr;
        return nullptr;
    }
    // Centred within its screen's available area.
    if (QScreen *screen = theWindow->screen())
        theWindow->move(screen->availableGeometry().center() - theWindow->rect().center());
    // Shown before the refresh, so that its "No vets listed" message stands over the window.
    theWindow->show();
    theWindow->raise();
    theWindow->activateWindow();
    theWindow->refresh();
    return theWindow.data();
}

bool Personalisation::setUp()
{
    QString error;
    // The previous connection is released before the new one is opened.
    m_db.reset();
    auto db = Database::open(shell::AppState::instance().databasePath, QStringLiteral("Personalisation"), &error);
    std::optional<PracticeDetails> details;
    if (db)
        details = PracticeDetails::load(*db);
    // An open failure reports open()'s message; a load failure reports the connection's own
    // error().
    if (!db || !details) {
        shell::Messages::critical(parentWidget(), db ? db->error() : error);
        return false;
    }
    m_db = std::move(db);
    for (int i = 0; i < m_boxes.size(); ++i)
        m_boxes[i]->setText(details->texts.value(i));
    return true;
}

QLineEdit *Personalisation::box(int index) const
{
    // nullptr for an index outside the six boxes.
    return m_boxes.value(index);
}

void Personalisation::refresh()
{
    // Both lists are emptied before refilling, so repeated refreshes do not lengthen them.
    m_lastHr->clear();
    m_lastMin->clear();
    for (int hour = 0; hour <= 23; ++hour)
        m_lastHr->addItem(shell::signSpaced(hour));
    for (int minute = 0; minute <= 59; ++minute)
        m_lastMin->addItem(shell::signSpaced(minute));
    if (const auto details = PracticeDetails::load(*m_db)) {
        // The list item too, not only the text, so that the drop-down opens at the stored time.
        for (const auto &[box, stored] :
             {std::pair{m_lastHr, details->lastBloodsHr}, std::pair{m_lastMin, details->lastBloodsMin}}) {
            // The stored time is matched by number, not text: a stored "7" selects the item whose
            // trimmed text reads 7. At -1 the index is left alone, and setEditText() then shows
            // the stored text either way.
            const int item = timeItem(box, stored);
            if (item >= 0)
                box->setCurrentIndex(item);
            box->setEditText(stored);
        }
    } else {
        shell::Messages::critical(this, m_db->error());
    }

    m_vetList->clear();
    // Read afresh on every refresh; an empty list prompts the user to add vets instead of showing
    // nothing.
    const auto names = m_db->vetNames();
    if (!names) {
        shell::Messages::critical(this, m_db->error());
    } else if (names->isEmpty()) {
        information(this, QStringLiteral("No vets listed, please add some vets to your list."));
    } else {
        m_vetList->addItems(alphabetical(*names));
    }

    const int16_t reminder = shell::AppState::instance().printReminder;
    // Only 0 and 1 move the radio buttons; any other value leaves them as they are.
    if (reminder == 0)
        m_printNo->setChecked(true);
    else if (reminder == 1)
        m_printYes->setChecked(true);
}

QStringList Personalisation::alphabetical(QStringList names)
{
    // Letter case is ignored first and decides only ties, and stable_sort keeps fully equal names
    // in table order: "anne", "Bob", "Anne" becomes "Anne", "anne", "Bob", since "A" sorts before
    // "a".
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) {
        const int folded = a.compare(b, Qt::CaseInsensitive);
        return folded != 0 ? folded < 0 : a < b;
    });
    return names;
}

int Personalisation::timeItem(const QComboBox *box, const QString &stored)
{
    bool ok = false;
    // -1 when the stored text is not a whole number or when no item's number equals it.
    const int wanted = stored.trimmed().toInt(&ok);
    if (!ok)
        return -1;
    for (int item = 0; item < box->count(); ++item)
        if (box->itemText(item).trimmed().toInt() == wanted)
            return item;
    return -1;
}

void Personalisation::addVet()
{
    const QString name = m_newName->text();
    if (name.isEmpty()) {
        information(this, QStringLiteral("Please enter the name you wish to add in the text box"));
        m_newName->setFocus();
        return;
    }
    // An exact, case-sensitive match against the listed names; each row is made current while
    // scanning, so a duplicate is left selected.
    for (int row = 0; row < m_vetList->count(); ++row) {
        m_vetList->setCurrentRow(row);
        if (m_vetList->item(row)->text() == name) {
            shell::Messages::critical(this, QStringLiteral("This name is already in the list"));
            return;
        }
    }
    // On a database error the typed name stays in the box.
    if (!m_db->addVet(name)) {
        shell::Messages::critical(this, m_db->error());
        return;
    }
    // Refreshed before the box is cleared, so the list shows the new vet in its sorted place.
    refresh();
    m_newName->clear();
}

void Personalisation::deleteVet()
{
    QListWidgetItem *selected = m_vetList->currentItem();
    // A current item that is not also selected counts as no selection.
    const QString name = selected && selected->isSelected() ? selected->text() : QString();
    if (name.isEmpty()) {
        information(this, QStringLiteral("Please select a vet from the list you wish to delete."));
        return;
    }
    const auto names = m_db->vetNames();
    // The name is checked against a fresh read, so a vet already gone from the table is skipped
    // without a question; the list is refreshed either way.
    if (names && names->contains(name)) {
        const auto answer = shell::Messages::show(
            this, QStringLiteral("Are you sure you want to delete ") + name + QStringLiteral(" from this list?"),
            shell::MsgIcon::None, shell::MsgButtons::YesNo, shell::AppInfo::messageTitle());
        if (answer == shell::MsgAnswer::Yes) {
            if (m_db->deleteVet(name))
                information(this, name + QStringLiteral(" has been deleted from the Veterinarian's list."));
            else
                shell::Messages::critical(this, m_db->error());
        } else {
            information(this, name + QStringLiteral(" has been retained in the Veterinarian's list."));
        }
    }
    refresh();
}

void Personalisation::accept()
{
    PracticeDetails details;
    // Collected in box order, the order PracticeDetails::texts uses.
    for (QLineEdit *edit : m_boxes)
        details.texts << edit->text();
    details.lastBloodsHr = m_lastHr->currentText();
    details.lastBloodsMin = m_lastMin->currentText();

    QString error;
    if (!details.save(*m_db, &error)) {
        shell::Messages::critical(this, error);
        const QString problem = details.lengthProblem();
        // The box whose label appears in quotes in the length problem gets the focus; if several
        // match, the last one found keeps it.
        for (int i = 0; i < m_boxes.size() && !problem.isEmpty(); ++i)
            if (problem.contains(QLatin1Char('"') + PracticeDetails::boxLabels()[i] + QLatin1Char('"')))
                m_boxes[i]->setFocus();
        return;
    }
    // The reminder is stored with the rest, only once the details are safely stored.
    const int16_t reminder = m_printYes->isChecked() ? 1 : 0;
    shell::AppState::instance().printReminder = reminder;
    // Kept in AppState, where refresh() reads it, and written as text under Options/PrintCalc in
    // the settings.
    shell::Settings::write("Options", "PrintCalc", shell::signSpaced(reminder));
    QDialog::accept();  // also unloads the window
}

}  // namespace practice
