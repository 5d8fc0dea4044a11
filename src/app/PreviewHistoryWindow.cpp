/*
 * Builds and runs the single Preview History window: a patient filter, a table of the entries the
 * browser reads from the practice database, and Reprint. showWindow creates the window on first
 * use and keeps it in a function-local guarded pointer, which empties when the window closes and
 * deletes itself. Each call to showWindow reloads the history. Every filter edit rereads the
 * history and refills the table from the browser's entries. reprint maps the selected row back to
 * the browser's entry and hands that entry's record to the report window of its sheet family.
 */
#include "PreviewHistoryWindow.h"

#include "reports/sheets/SheetFamily.h"
#include "reports/viewer/ReportHostWindow.h"
#include "shell/AppState.h"
#include "shell/Messages.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace shell {

namespace {

// A function-local static, made on the first call; QPointer nulls it when the window is deleted on
// close.
QPointer<PreviewHistoryWindow> &theWindow()
{
    static QPointer<PreviewHistoryWindow> window;
    return window;
}

}  // namespace

PreviewHistoryWindow *PreviewHistoryWindow::showWindow(QWidget *owner)
{
    PreviewHistoryWindow *window = theWindow();
    if (!window) {
        // The owner becomes the parent, while the Qt::Window flag set in the constructor keeps
        // this a separate top-level window.
        window = new PreviewHistoryWindow(owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        theWindow() = window;
    }
    // Reloading on every call picks up previews stored since the window was last shown.
    window->reload();
    window->show();
    window->raise();
    window->activateWindow();
    return window;
}

// Returns the open window or null; it never creates one.
PreviewHistoryWindow *PreviewHistoryWindow::openWindow()
{
    return theWindow();
}

PreviewHistoryWindow::PreviewHistoryWindow(QWidget *owner) : QWidget(owner, Qt::Window)
{
    setObjectName(QStringLiteral("frmPreviewHistory"));
    setWindowTitle(tr("Preview History"));

    auto *label = new QLabel(tr("&Patient:"), this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("PatientFilter"));
    m_filter->setClearButtonEnabled(true);
    label->setBuddy(m_filter);

    // The column titles come from the browser, like each row's texts, so titles and cells line up.
    const QStringList titles = practice::PreviewHistoryBrowser::columnTitles();
    m_list = new QTableWidget(0, int(titles.size()), this);
    m_list->setObjectName(QStringLiteral("HistoryList"));
    m_list->setHorizontalHeaderLabels(titles);
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    m_list->verticalHeader()->hide();
    m_list->horizontalHeader()->setStretchLastSection(true);

    m_reprint = new QPushButton(tr("&Reprint"), this);
    m_reprint->setObjectName(QStringLiteral("Reprint"));
    auto *close = new QPushButton(tr("&Close"), this);
    close->setObjectName(QStringLiteral("CClose"));

    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(label);
    filterRow->addWidget(m_filter);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(m_reprint);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(filterRow);
    layout->addWidget(m_list);
    layout->addLayout(buttons);

    // Each keystroke rereads the database; a read that fails shows its message each time.
    connect(m_filter, &QLineEdit::textChanged, this, [this] { reload(); });
    connect(m_reprint, &QPushButton::clicked, this, [this] { reprint(); });
    connect(m_list, &QTableWidget::cellDoubleClicked, this, [this] { reprint(); });
    // Reprint is enabled only while a row is selected.
    connect(m_list, &QTableWidget::itemSelectionChanged, this,
            [this] { m_reprint->setEnabled(!m_list->selectedItems().isEmpty()); });
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    resize(820, 480);
}

bool PreviewHistoryWindow::reload()
{
    QString error;
    // On a failed read the table keeps its previous rows.
    if (!m_browser.reload(shell::AppState::instance().databasePath, m_filter->text(), &error)) {
        shell::Messages::critical(this, tr("The preview history could not be read. %1").arg(error));
        return false;
    }
    const QList<practice::PreviewHistoryEntry> &entries = m_browser.entries();
    // The row count follows the entry count, and each cell gets a new item with the browser's text
    // for that column.
    m_list->setRowCount(int(entries.size()));
    for (int row = 0; row < entries.size(); ++row) {
        const QStringList texts = practice::PreviewHistoryBrowser::rowTexts(entries[row]);
        for (int column = 0; column < texts.size(); ++column)
            m_list->setItem(row, column, new QTableWidgetItem(texts[column]));
    }
    m_list->resizeColumnsToContents();
    // Selecting the first row lets Reprint work without a click; with no entries Reprint is
    // disabled.
    if (!entries.isEmpty())
        m_list->selectRow(0);
    m_reprint->setEnabled(!entries.isEmpty());
    return true;
}

bool PreviewHistoryWindow::reprint()
{
    // With single-row selection every selected item sits in one row, so the first item's row names
    // the entry. When entryAt gives null, nothing is shown and the result is false.
    const QList<QTableWidgetItem *> selected = m_list->selectedItems();
    const practice::PreviewHistoryEntry *entry =
        selected.isEmpty() ? nullptr : m_browser.entryAt(selected.constFirst()->row());
    if (!entry)
        return false;
    // An entry whose family has no sheets gets a message with its id and family, and no report
    // window opens.
    const reports::SheetFamily *sheets = reports::SheetFamily::ofRecordFamily(entry->family);
    if (!sheets) {
        shell::Messages::critical(this, tr("The preview history entry %1 is of the family \"%2\", which this "
                                           "program has no sheets for.")
                                            .arg(entry->id)
                                            .arg(entry->family));
        return false;
    }
    const reports::ReportFamily family = sheets->key;
    // True only when the report host returns a window.
    return reports::ReportHostWindow::showReport(family, entry->code, entry->record, this) != nullptr;
}

}  // namespace shell
