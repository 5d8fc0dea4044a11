/*
 * Keeps its own copy of a laid-out document and shows one page of it at a time in a ReportPageView
 * inside a scroll area, under a toolbar for navigation, zoom, printing and refresh. Zoom is either
 * a fixed percent of real size or a fit mode recomputed from the viewport whenever the viewer is
 * resized. Each change of document, page or zoom ends in updateControls, which enables the buttons
 * for the current state and keeps the zoom list's selection in step with the mode. Printing goes
 * through a replaceable dialog hook and then printDocument; refresh is only passed on as a signal.
 */
#include "reports/viewer/ReportViewer.h"

#include "reports/engine/SheetExport.h"
#include "reports/viewer/ReportPageView.h"

#include "shell/Messages.h"
#include "shell/Twips.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QStyle>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <cmath>

namespace reports {

namespace {

constexpr int kPaperMargin = 12;  // pixels of grey around the paper in the scroll area
// Positions of the two fit entries at the top of the zoom list; the percent entries follow from
// index 2, each carrying its percent as item data.
constexpr int kFitWidthItem = 0;
constexpr int kFitPageItem = 1;

// Built on first use; setPrintDialog replaces it for every viewer in the process, not just one.
ReportViewer::PrintDialog &printDialogHook()
{
    static ReportViewer::PrintDialog hook = ReportViewer::defaultPrintDialog();
    return hook;
}

}  // namespace

ReportViewer::ReportViewer(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("CRViewer1"));
    setFocusPolicy(Qt::StrongFocus);

    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(4, 2, 4, 2);
    toolbar->setSpacing(2);

    m_first = addButton(QStringLiteral("FirstPage"), QStringLiteral("|<"), tr("First page"));
    m_first->setIcon(QIcon::fromTheme(QStringLiteral("go-first"), style()->standardIcon(QStyle::SP_MediaSkipBackward)));
    m_previous = addButton(QStringLiteral("PreviousPage"), QStringLiteral("<"), tr("Previous page"));
    m_previous->setIcon(QIcon::fromTheme(QStringLiteral("go-previous"), style()->standardIcon(QStyle::SP_ArrowLeft)));
    m_pageIndicator = new QLabel(this);
    m_pageIndicator->setObjectName(QStringLiteral("PageIndicator"));
    m_pageIndicator->setAlignment(Qt::AlignCenter);
    // Wide enough for three-digit page counts, so the toolbar does not shift as the indicator text
    // changes.
    m_pageIndicator->setMinimumWidth(
        m_pageIndicator->fontMetrics().horizontalAdvance(QStringLiteral("Page 888 of 888")) + 12);
    m_next = addButton(QStringLiteral("NextPage"), QStringLiteral(">"), tr("Next page"));
    m_next->setIcon(QIcon::fromTheme(QStringLiteral("go-next"), style()->standardIcon(QStyle::SP_ArrowRight)));
    m_last = addButton(QStringLiteral("LastPage"), QStringLiteral(">|"), tr("Last page"));
    m_last->setIcon(QIcon::fromTheme(QStringLiteral("go-last"), style()->standardIcon(QStyle::SP_MediaSkipForward)));

    m_zoomOut = addButton(QStringLiteral("ZoomOut"), QStringLiteral("-"), tr("Zoom out"));
    m_zoomLevel = new QComboBox(this);
    m_zoomLevel->setObjectName(QStringLiteral("ZoomLevel"));
    m_zoomLevel->setToolTip(tr("Zoom"));
    m_zoomLevel->addItem(tr("Fit width"));
    m_zoomLevel->addItem(tr("Fit page"));
    for (int step : zoomSteps())
        m_zoomLevel->addItem(QStringLiteral("%1%").arg(step), step);
    m_zoomIn = addButton(QStringLiteral("ZoomIn"), QStringLiteral("+"), tr("Zoom in"));
    m_fitWidth = addButton(QStringLiteral("FitWidth"), tr("Width"), tr("Fit the page width"));
    m_fitPage = addButton(QStringLiteral("FitPage"), tr("Page"), tr("Fit the whole page"));
    m_print = addButton(QStringLiteral("PrintReport"), tr("&Print..."), tr("Print the report"));
    m_refresh = addButton(QStringLiteral("RefreshReport"), tr("&Refresh"),
                          tr("Read the stored record again and redraw the report"));

    toolbar->addWidget(m_first);
    toolbar->addWidget(m_previous);
    toolbar->addWidget(m_pageIndicator);
    toolbar->addWidget(m_next);
    toolbar->addWidget(m_last);
    toolbar->addSpacing(16);
    toolbar->addWidget(m_zoomOut);
    toolbar->addWidget(m_zoomLevel);
    toolbar->addWidget(m_zoomIn);
    toolbar->addWidget(m_fitWidth);
    toolbar->addWidget(m_fitPage);
    toolbar->addSpacing(16);
    toolbar->addWidget(m_print);
    toolbar->addWidget(m_refresh);
    toolbar->addStretch();

    m_scrollArea = new QScrollArea(this);
    m_scrollArea->setObjectName(QStringLiteral("PageArea"));
    m_scrollArea->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scrollArea->setBackgroundRole(QPalette::Dark);
    // Not resizable: the holder keeps the paper's own size, so zooming past the viewport brings
    // scroll bars instead of squeezing the page.
    m_scrollArea->setWidgetResizable(false);
    auto *paperHolder = new QWidget;
    auto *holderLayout = new QVBoxLayout(paperHolder);
    holderLayout->setContentsMargins(kPaperMargin, kPaperMargin, kPaperMargin, kPaperMargin);
    m_pageView = new ReportPageView(paperHolder);
    holderLayout->addWidget(m_pageView, 0, Qt::AlignHCenter | Qt::AlignTop);
    m_scrollArea->setWidget(paperHolder);  // the scroll area takes ownership

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(toolbar);
    layout->addWidget(m_scrollArea, 1);

    connect(m_first, &QToolButton::clicked, this, &ReportViewer::firstPage);
    connect(m_previous, &QToolButton::clicked, this, &ReportViewer::previousPage);
    connect(m_next, &QToolButton::clicked, this, &ReportViewer::nextPage);
    connect(m_last, &QToolButton::clicked, this, &ReportViewer::lastPage);
    connect(m_zoomOut, &QToolButton::clicked, this, &ReportViewer::zoomOut);
    connect(m_zoomIn, &QToolButton::clicked, this, &ReportViewer::zoomIn);
    connect(m_fitWidth, &QToolButton::clicked, this, &ReportViewer::fitWidth);
    connect(m_fitPage, &QToolButton::clicked, this, &ReportViewer::fitPage);
    connect(m_zoomLevel, &QComboBox::activated, this, &ReportViewer::onZoomLevelChosen);
    connect(m_print, &QToolButton::clicked, this, &ReportViewer::print);
    connect(m_refresh, &QToolButton::clicked, this, &ReportViewer::refreshRequested);

    // Ctrl+wheel is caught on the viewport before the scroll area would scroll with it.
    m_scrollArea->viewport()->installEventFilter(this);
    addKeys();
    // With no document yet this disables navigation, zoom and printing and shows "No pages".
    updateControls();
}

void ReportViewer::addKeys()
{
    // Keys of the whole window the viewer is in, as long as no drop-down list of it is open.
    const auto key = [this](QKeySequence sequence, void (ReportViewer::*slot)()) {
        auto *shortcut = new QShortcut(sequence, this);
        // Window context: the keys work anywhere in the host window, not only while the viewer has
        // focus.
        shortcut->setContext(Qt::WindowShortcut);
        connect(shortcut, &QShortcut::activated, this, slot);
    };
    key(QKeySequence(Qt::Key_PageDown), &ReportViewer::nextPage);
    key(QKeySequence(Qt::Key_PageUp), &ReportViewer::previousPage);
    key(QKeySequence(Qt::Key_Home), &ReportViewer::firstPage);
    key(QKeySequence(Qt::Key_End), &ReportViewer::lastPage);
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), &ReportViewer::firstPage);
    key(QKeySequence(Qt::CTRL | Qt::Key_End), &ReportViewer::lastPage);
    // Ctrl with "+" or "=": on most keyboards "+" is the shifted "=".
    key(QKeySequence(Qt::CTRL | Qt::Key_Plus), &ReportViewer::zoomIn);
    key(QKeySequence(Qt::CTRL | Qt::Key_Equal), &ReportViewer::zoomIn);
    key(QKeySequence(Qt::CTRL | Qt::Key_Minus), &ReportViewer::zoomOut);
    key(QKeySequence(Qt::CTRL | Qt::Key_P), &ReportViewer::print);
}

bool ReportViewer::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl+wheel zooms one step per 120 units of turn; smaller deltas add up in m_wheelTurned, so
    // four touchpad events of 30 make one zoomIn and a single 240 turn makes two. The event is
    // consumed so the scroll area does not also scroll; a wheel without Ctrl passes on.
    if (watched == m_scrollArea->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            constexpr int wheelStep = 120;  // one notch of a mouse wheel
            m_wheelTurned += wheel->angleDelta().y();
            while (m_wheelTurned >= wheelStep) {
                m_wheelTurned -= wheelStep;
                zoomIn();
            }
            while (m_wheelTurned <= -wheelStep) {
                m_wheelTurned += wheelStep;
                zoomOut();
            }
            wheel->accept();
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

const QList<int> &ReportViewer::zoomSteps()
{
    static const QList<int> steps{25, 50, 75, 100, 125, 150, 200, 300, 400};
    return steps;
}

QToolButton *ReportViewer::addButton(const QString &objectName, const QString &text, const QString &toolTip)
{
    auto *button = new QToolButton(this);
    button->setObjectName(objectName);
    button->setText(text);
    button->setToolTip(toolTip);
    button->setAutoRaise(false);
    button->setMinimumWidth(28);
    return button;
}

void ReportViewer::setDocument(const Document &document)
{
    // The page view keeps a pointer to this member, so it stays valid until the next setDocument
    // or clear.
    m_document = document;
    m_hasDocument = true;
    m_pageIndex = 0;
    // An empty document gets index -1 so the page view draws nothing while the indicator reads "No
    // pages".
    m_pageView->setPage(&m_document, m_document.pages.isEmpty() ? -1 : 0);
    // Zoom is applied before the scroll bars are reset, because a fit mode depends on the new page
    // setup and the holder's size changes with it.
    applyZoom();
    m_scrollArea->verticalScrollBar()->setValue(0);
    m_scrollArea->horizontalScrollBar()->setValue(0);
    updateControls();
    emit currentPageChanged(currentPage());
}

void ReportViewer::clear()
{
    m_document = Document{};
    m_hasDocument = false;
    m_pageIndex = 0;
    // The page view's size hint drops to zero, so adjusting the holder shrinks it to just its
    // margins.
    m_pageView->setPage(nullptr, -1);
    m_scrollArea->widget()->adjustSize();
    updateControls();
    emit currentPageChanged(0);
}

int ReportViewer::pageCount() const
{
    return m_hasDocument ? int(m_document.pages.size()) : 0;
}

QString ReportViewer::pageIndicatorText() const
{
    if (pageCount() == 0)
        return tr("No pages");
    return tr("Page %1 of %2").arg(currentPage()).arg(pageCount());
}

void ReportViewer::showPage(int pageNumber)
{
    if (pageCount() == 0)
        return;
    // Clamped to the document: on three pages, showPage(0) goes to page 1 and showPage(9) to page
    // 3; asking for the current page returns without a signal.
    const int index = std::clamp(pageNumber, 1, pageCount()) - 1;
    if (index == m_pageIndex)
        return;
    m_pageIndex = index;
    m_pageView->setPage(&m_document, m_pageIndex);
    m_scrollArea->widget()->adjustSize();
    // A new page is shown from its top; the horizontal position is kept.
    m_scrollArea->verticalScrollBar()->setValue(0);
    updateControls();
    emit currentPageChanged(currentPage());
}

void ReportViewer::firstPage()
{
    showPage(1);
}
void ReportViewer::previousPage()
{
    // On page 1 this asks for page 0, which clamps to page 1 and is ignored as unchanged.
    showPage(currentPage() - 1);
}
void ReportViewer::nextPage()
{
    showPage(currentPage() + 1);
}
void ReportViewer::lastPage()
{
    showPage(pageCount());
}

double ReportViewer::pixelsPerTwip() const
{
    // Fit modes need the page setup, so without a document the fixed percent is used instead.
    if (m_zoomMode != ZoomMode::Fixed && m_hasDocument)
        return fitScale(m_zoomMode);
    // At 100% and 96 dpi with 1440 twips per inch this gives 96/1440, the page view's default of
    // 1/15 pixel per twip.
    return m_fixedPercent / 100.0 * logicalDpiX() / shell::kTwipsPerInch;
}

double ReportViewer::fitScale(ZoomMode mode) const
{
    const PageSetup &setup = m_document.pageSetup;
    // Leave room for the vertical scroll bar so that fitting the width never needs a
    // horizontal one.
    const int scrollBar = m_scrollArea->verticalScrollBar()->sizeHint().width();
    // Room left after the grey margin on both sides, the scroll bar's width and 6 pixels of slack.
    const QSize room =
        m_scrollArea->maximumViewportSize() - QSize(2 * kPaperMargin + scrollBar + 6, 2 * kPaperMargin + 6);
    // qMax keeps the ratio positive and finite for a zero page size or a viewport smaller than the
    // margins.
    const double byWidth = qMax(1, room.width()) / double(qMax(1, setup.pageWidth));
    if (mode == ZoomMode::FitWidth)
        return byWidth;
    const double byHeight = qMax(1, room.height()) / double(qMax(1, setup.pageHeight));
    // Fit page takes the smaller ratio so the whole page fits in both directions.
    return qMin(byWidth, byHeight);
}

int ReportViewer::zoomPercent() const
{
    // Inverse of the fixed-mode formula, so fit modes report their real percent: 1/10 pixel per
    // twip at 96 dpi gives 150.
    return qRound(pixelsPerTwip() * shell::kTwipsPerInch * 100.0 / logicalDpiX());
}

void ReportViewer::applyZoom()
{
    m_pageView->setScale(pixelsPerTwip());
    // The paper's holder does not follow its contents by itself inside a scroll area.
    m_scrollArea->widget()->adjustSize();
    updateControls();
    emit zoomChanged(zoomPercent());
}

void ReportViewer::setZoomPercent(int percent)
{
    m_zoomMode = ZoomMode::Fixed;
    // Any percent is held to the 25..400 range of zoomSteps.
    m_fixedPercent = std::clamp(percent, zoomSteps().first(), zoomSteps().last());
    applyZoom();
}

void ReportViewer::zoomIn()
{
    // The first step above the shown percent, so a fit mode at 137% goes to 150; at 400 no step is
    // larger and the zoom stays at 400, now fixed.
    const int current = zoomPercent();
    for (int step : zoomSteps()) {
        if (step > current) {
            setZoomPercent(step);
            return;
        }
    }
    setZoomPercent(zoomSteps().last());
}

void ReportViewer::zoomOut()
{
    // The largest step below the shown percent, so 137% goes to 125; at 25 it stays at 25, now
    // fixed.
    const int current = zoomPercent();
    for (auto it = zoomSteps().crbegin(); it != zoomSteps().crend(); ++it) {
        if (*it < current) {
            setZoomPercent(*it);
            return;
        }
    }
    setZoomPercent(zoomSteps().first());
}

void ReportViewer::fitWidth()
{
    m_zoomMode = ZoomMode::FitWidth;
    applyZoom();
}

void ReportViewer::fitPage()
{
    m_zoomMode = ZoomMode::FitPage;
    applyZoom();
}

void ReportViewer::onZoomLevelChosen(int index)
{
    // Entries from index 2 on are percent steps whose item data holds the percent.
    if (index == kFitWidthItem)
        fitWidth();
    else if (index == kFitPageItem)
        fitPage();
    else
        setZoomPercent(m_zoomLevel->itemData(index).toInt());
}

void ReportViewer::updateControls()
{
    const int pages = pageCount();
    const int page = currentPage();
    m_first->setEnabled(page > 1);
    m_previous->setEnabled(page > 1);
    // page >= 1 means a document with pages is shown; on the last page both forward buttons are
    // off.
    m_next->setEnabled(page >= 1 && page < pages);
    m_last->setEnabled(page >= 1 && page < pages);
    m_pageIndicator->setText(pageIndicatorText());
    const bool any = pages > 0;
    // Judged by the shown percent, so a fit mode already at 400% also disables zoom in.
    m_zoomOut->setEnabled(any && zoomPercent() > zoomSteps().first());
    m_zoomIn->setEnabled(any && zoomPercent() < zoomSteps().last());
    m_zoomLevel->setEnabled(any);
    m_fitWidth->setEnabled(any);
    m_fitPage->setEnabled(any);
    m_print->setEnabled(any);

    int item = kFitWidthItem;
    if (m_zoomMode == ZoomMode::FitPage)
        item = kFitPageItem;
    else if (m_zoomMode == ZoomMode::Fixed)
        item = m_zoomLevel->findData(m_fixedPercent);
    m_zoomLevel->setCurrentIndex(item);
}

void ReportViewer::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // Only fit modes follow the viewer's size; a fixed zoom keeps its scale.
    if (m_zoomMode != ZoomMode::Fixed && m_hasDocument)
        applyZoom();
}

bool ReportViewer::printTo(QPrinter *printer, QString *error)
{
    if (pageCount() == 0) {
        if (error)
            *error = tr("There is no report to print.");
        return false;
    }
    if (!printDocument(m_document, printer)) {
        if (error) {
            *error = printer->outputFileName().isEmpty()
                         ? tr("The printer \"%1\" could not be started.").arg(printer->printerName())
                         : tr("The report could not be printed to \"%1\".").arg(printer->outputFileName());
        }
        return false;
    }
    return true;
}

void ReportViewer::setPrintDialog(PrintDialog dialog)
{
    // An empty function restores the real print dialog.
    printDialogHook() = dialog ? std::move(dialog) : defaultPrintDialog();
}

ReportViewer::PrintDialog ReportViewer::defaultPrintDialog()
{
    return [](QPrinter *printer, QWidget *parent) {
        QPrintDialog dialog(printer, parent);
        dialog.setWindowTitle(tr("Print Report"));
        // The whole sheet is always printed: a dose table cut off at a page range would be
        // easy to mistake for the complete sheet.
        dialog.setOption(QAbstractPrintDialog::PrintPageRange, false);
        dialog.setOption(QAbstractPrintDialog::PrintCurrentPage, false);
        return dialog.exec() == QDialog::Accepted;
    };
}

void ReportViewer::print()
{
    if (pageCount() == 0)
        return;
    // The printer starts with the sheet's own page size, so the dialog opens with it.
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageSize(m_document.pageSetup.pageSize());
    // Cancelling returns with no message and no printed signal.
    if (!printDialogHook()(&printer, this))
        return;
    QString error;
    const bool ok = printTo(&printer, &error);
    if (!ok)
        shell::Messages::critical(this, error);
    // Sent after every attempt that got past the dialog, with false when printTo failed.
    emit printed(ok);
}

}  // namespace reports
