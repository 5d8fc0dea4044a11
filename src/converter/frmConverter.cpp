/*
 * Builds the converter page: a fixed-width, read-only grid of conversion rows, two checkable arrow
 * buttons for the direction, a value box and a wrapped summary label. open constructs the page and
 * then loads it. load opens the database, reads the table, fills the grid and clicks the hidden
 * button, so the page starts with the last row selected. Every selection goes through selectRow,
 * which re-sorts the table, refills and recolours the whole grid, marks the chosen row's first
 * cell and writes or clears the summary. The value box's focus-out is filtered so that a zero
 * value falls back to 1.
 */
#include "frmConverter.h"

#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/PlainTextValidator.h"
#include "shell/SelectAll.h"
#include "shell/Twips.h"
#include "shell/UnclaimedKeys.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace converter {

namespace {

// Every cell is painted yellow on each fill; only the selected row's first cell is blue, with
// white text.
const QColor cellYellow(255, 255, 0);
const QColor selectedBlue(0, 0, 255);

// Widths are in twips (1440 to the inch) and are turned into pixels with the widget's horizontal
// logical DPI.
constexpr int kColumnTwips[] = {3300, 2300, 2300, 2300};

// Every problem on this page is shown as critical, with an OK button only.
void showProblem(QWidget *parent, const QString &text)
{
    shell::Messages::show(parent, text, shell::MsgIcon::Critical, shell::MsgButtons::Ok,
                          shell::AppInfo::messageTitle());
}

}  // namespace

// Returns null when load fails; load has already shown the reason, and the unique_ptr then
// destroys the page.
std::unique_ptr<frmConverter> frmConverter::open(QWidget *parent)
{
    auto page = std::make_unique<frmConverter>(parent);
    if (!page->load())
        return nullptr;
    return page;
}

frmConverter::frmConverter(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("frmConverter"));
    setWindowTitle(QStringLiteral("SI / Gravimetric Converter"));

    // The grid starts with no rows; fillGrid sets the count from the table.
    m_grid = new QTableWidget(0, 4, this);
    m_grid->setObjectName(QStringLiteral("CVList"));
    m_grid->setHorizontalHeaderLabels({QStringLiteral("ASPECT"), QStringLiteral("SI Units"),
                                       QStringLiteral("Gravimetric Units"), QStringLiteral("Conversion factor")});
    m_grid->verticalHeader()->hide();
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The marked cell is the selection; the grid's own highlight would hide its colours.
    m_grid->setSelectionMode(QAbstractItemView::NoSelection);
    // With the grid's own sorting off, grid row r is always m_table row r, which selectRow and
    // fillGrid rely on.
    m_grid->setSortingEnabled(false);
    m_grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setStyleSheet(QStringLiteral("QHeaderView::section { background-color: black; color: white;"
                                         " padding: 2px; border: 1px solid gray; }"));
    const double dpi = logicalDpiX();
    for (int column = 0; column < 4; ++column)
        m_grid->setColumnWidth(column, shell::twipsToPixels(kColumnTwips[column], dpi));

    auto *directionCaption = new QLabel(QStringLiteral("Conversion direction"), this);
    directionCaption->setObjectName(QStringLiteral("Label2"));
    QFont bold = directionCaption->font();
    bold.setBold(true);
    directionCaption->setFont(bold);
    m_direction = new QButtonGroup(this);
    m_direction->setObjectName(QStringLiteral("Direction"));
    auto *directionRow = new QHBoxLayout;
    // Arrows from the interface font (which has them), in place of a symbol font's glyphs.
    const QStringList arrows{QString(QChar(0x2192)), QString(QChar(0x2190))};
    const QStringList meanings{QStringLiteral("SI to gravimetric"), QStringLiteral("Gravimetric to SI")};
    QFont arrowFont = bold;
    // The arrows are drawn at 1.4 times the 9.75-point size the summary uses.
    arrowFont.setPointSizeF(9.75 * 1.4);
    // Button i gets id i; direction() reads id 1 as gravimetric to SI.
    for (int i = 0; i < 2; ++i) {
        auto *button = new QPushButton(arrows[i], this);
        button->setObjectName(QStringLiteral("Direction_") + QString::number(i));
        button->setCheckable(true);
        button->setAutoDefault(false);
        button->setFont(arrowFont);
        button->setToolTip(meanings[i]);
        button->setAccessibleName(meanings[i]);
        button->setFixedWidth(60);
        m_direction->addButton(button, i);
        directionRow->addWidget(button);
    }
    // The page opens in the SI to gravimetric direction.
    m_direction->button(0)->setChecked(true);
    directionRow->addStretch();

    auto *valueCaption = new QLabel(QStringLiteral("Value to convert"), this);
    valueCaption->setObjectName(QStringLiteral("Label1"));
    valueCaption->setFont(bold);
    m_value = new QLineEdit(QStringLiteral("1"), this);
    m_value->setObjectName(QStringLiteral("ValToConvert"));
    m_value->setMaximumWidth(160);
    m_value->setValidator(new shell::PlainTextValidator(m_value));
    shell::SelectAllText(m_value);
    // Lets eventFilter see the value box's focus-out and settle the text there.
    m_value->installEventFilter(this);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("Summary"));
    m_summary->setAlignment(Qt::AlignCenter);
    m_summary->setWordWrap(true);
    // Plain text keeps aspect and unit text from being read as markup.
    m_summary->setTextFormat(Qt::PlainText);
    m_summary->setFrameShape(QFrame::Box);
    m_summary->setMinimumHeight(48);
    QFont summaryFont = m_summary->font();
    summaryFont.setPointSizeF(9.75);
    m_summary->setFont(summaryFont);

    m_close = new QPushButton(QStringLiteral("&Close"), this);
    m_close->setObjectName(QStringLiteral("CClose"));
    m_close->setAutoDefault(false);
    // The Hidden button is never shown; clicking it selects the grid's current row, which is how
    // load makes the first selection.
    m_hidden = new QPushButton(QStringLiteral("Hidden"), this);
    m_hidden->setObjectName(QStringLiteral("Hidden"));
    m_hidden->hide();

    // The controls keep one width, so a long summary wraps instead of pushing the grid aside.
    auto *controlPanel = new QWidget(this);
    controlPanel->setFixedWidth(340);
    auto *controls = new QVBoxLayout(controlPanel);
    controls->setContentsMargins(0, 0, 0, 0);
    controls->addWidget(directionCaption);
    controls->addLayout(directionRow);
    controls->addSpacing(12);
    controls->addWidget(valueCaption);
    controls->addWidget(m_value);
    controls->addSpacing(12);
    controls->addWidget(m_summary);
    controls->addStretch();
    controls->addWidget(m_close, 0, Qt::AlignRight);

    auto *page = new QHBoxLayout(this);
    page->addWidget(m_grid, 1);
    page->addWidget(controlPanel);

    shell::UnclaimedKeys::forButtons(this, nullptr, m_close);
    // The column is ignored, so a click on any cell selects its whole row.
    connect(m_grid, &QTableWidget::cellClicked, this, [this](int row, int) { selectRow(row); });
    connect(m_hidden, &QPushButton::clicked, this, [this] { selectRow(m_grid->currentRow()); });
    // Inside an MDI frame the frame is closed, so the page goes with its window; otherwise the
    // widget closes itself.
    connect(m_close, &QPushButton::clicked, this, [this] {
        if (auto *frame = qobject_cast<QMdiSubWindow *>(parentWidget()))
            frame->close();
        else
            close();
    });
}

frmConverter::~frmConverter() = default;

bool frmConverter::load()
{
    const QString path = shell::AppState::instance().databasePath;
    QString error;
    // The database is kept open in m_database while the page lives.
    m_database = practice::Database::open(path, QStringLiteral("frmConverter"), &error);
    if (!m_database) {
        showProblem(this, QStringLiteral("The unit converter cannot be opened: the database %1 could not be "
                                         "opened.\n%2")
                              .arg(path, error));
        return false;
    }
    std::optional<ConversionTable> table = ConversionTable::read(*m_database, &error);
    if (!table) {
        showProblem(this, QStringLiteral("The unit converter cannot be opened.\n%1").arg(error));
        // The database is released on a failed read, so a page that failed to load holds no open
        // database.
        m_database.reset();
        return false;
    }
    m_table = std::move(*table);
    fillGrid();
    // The last row is current after filling; Hidden selects it, so the page opens with a summary.
    m_grid->setCurrentCell(m_grid->rowCount() - 1, 0);
    m_hidden->click();
    return true;
}

void frmConverter::fillGrid()
{
    const QList<ConversionRow> &rows = m_table.rows();
    // Cells that already exist are reused; items are created only for cells that have none yet.
    m_grid->setRowCount(int(rows.size()));
    for (int r = 0; r < rows.size(); ++r) {
        const QStringList texts{rows[r].aspect, rows[r].si, rows[r].gravimetric, rows[r].factorText};
        for (int column = 0; column < 4; ++column) {
            QTableWidgetItem *item = m_grid->item(r, column);
            if (!item) {
                item = new QTableWidgetItem;
                m_grid->setItem(r, column, item);
            }
            item->setText(texts[column]);
            item->setForeground(Qt::black);
        }
    }
    // Recolouring every cell clears the previous blue mark before selectRow places a new one.
    resetCellColours();
}

void frmConverter::resetCellColours()
{
    for (int r = 0; r < m_grid->rowCount(); ++r)
        for (int column = 0; column < 4; ++column)
            if (QTableWidgetItem *item = m_grid->item(r, column)) {
                item->setBackground(cellYellow);
                item->setForeground(Qt::black);
            }
}

Direction frmConverter::direction() const
{
    // Any id but 1, including -1 when no button is checked, means SI to gravimetric.
    return m_direction->checkedId() == 1 ? Direction::GravimetricToSi : Direction::SiToGravimetric;
}

void frmConverter::selectRow(int row)
{
    // Ignores out-of-range rows, such as the -1 that currentRow() gives when no cell is current.
    if (row < 0 || row >= m_table.rows().size())
        return;
    // Every selection sorts by aspect; the marked cell moves with its row, so it always marks the
    // row the summary speaks of.
    m_currentRow = m_table.sortKeeping(row);
    fillGrid();
    // fillGrid has given every cell an item, so the first cell of m_currentRow exists.
    QTableWidgetItem *first = m_grid->item(m_currentRow, 0);
    first->setBackground(selectedBlue);
    first->setForeground(Qt::white);
    m_grid->setCurrentCell(m_currentRow, 0);
    m_grid->scrollToItem(first);

    QString error;
    const std::optional<QString> summary =
        ConversionTable::summary(m_table.rows()[m_currentRow], m_value->text(), direction(), &error);
    // On refusal the summary is cleared, but the row stays marked and current.
    if (!summary) {
        m_summary->clear();
        showProblem(this, error);
        return;
    }
    m_summary->setText(*summary);
}

// The base result is returned, so the focus-out still goes on to the line edit.
bool frmConverter::eventFilter(QObject *watched, QEvent *event)
{
    // The value box never stays at a value that reads as 0.
    if (watched == m_value && event->type() == QEvent::FocusOut)
        m_value->setText(ConversionTable::settledValue(m_value->text()));
    return QWidget::eventFilter(watched, event);
}

}  // namespace converter
