#include "reports/viewer/ReportHostWindow.h"

#include "reports/engine/SheetExport.h"
#include "reports/sheets/RecordRefresh.h"
#include "reports/viewer/ExportFileChoice.h"
#include "reports/viewer/ReportHelp.h"
#include "reports/viewer/ReportViewer.h"

#include "shell/AppState.h"
#include "shell/Messages.h"
#include "shell/Twips.h"
#include "shell/UnclaimedKeys.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QHash>
#include <QPushButton>
#include <QResizeEvent>
#include <QScreen>
#include <QShortcut>
#include <QStandardPaths>

namespace reports {

namespace {

// Window geometry in twips: buttons along the top, the viewer from just below them.
constexpr int kButtonWidth = 1095;
constexpr int kButtonHeight = 375;
constexpr int kHelpLeft = 120;
constexpr int kCloseLeft = 1440;
constexpr int kSaveAsLeft = 2760;
constexpr int kViewerTop = 360;
// The size the window takes when the user restores it from maximised.
constexpr int kRestoredWidth = 9195;
constexpr int kRestoredHeight = 6930;

// One window per family, found by the family's window name.
QPointer<ReportHostWindow> &openWindowOf(ReportFamily family)
{
    static QHash<QString, QPointer<ReportHostWindow>> windows;
    return windows[SheetFamily::of(family).windowName];
}

ReportHostWindow::SaveDialog &saveDialogHook()
{
    static ReportHostWindow::SaveDialog hook;
    return hook;
}

QString &lastSaveFolder()
{
    static QString folder;
    return folder;
}

// Text cut off by a box too small for it could be a dose line: the user must know the sheet is
// incomplete before printing it.
void warnAboutMissingText(QWidget *window, const BoundReport &report)
{
    if (report.document.warnings.isEmpty())
        return;
    shell::Messages::exclamation(
        window,
        QCoreApplication::translate("reports::ReportHostWindow", "Part of the sheet \"%1\" could not be printed:\n%2")
            .arg(report.entry.templateName, report.document.warnings.join(QLatin1Char('\n'))));
}

}  // namespace

ReportHostWindow *ReportHostWindow::showReport(ReportFamily family, const QString &code, const QVariantMap &record,
                                               QWidget *owner)
{
    QString error;
    std::optional<BoundReport> bound = ReportBinding::bind(family, code, record, &error);
    if (!bound) {
        shell::Messages::critical(owner, error);
        return nullptr;
    }

    ReportHostWindow *window = openWindowOf(family);
    if (!window) {
        // A top-level window of its own: it stays open when the page or the main window that
        // opened it closes, and deletes itself when the user closes it.
        window = new ReportHostWindow(family, owner);
        window->setAttribute(Qt::WA_DeleteOnClose);
        openWindowOf(family) = window;
        window->apply(std::move(*bound));
        window->showMaximized();
    } else {
        window->apply(std::move(*bound));
        if (window->isMinimized() || !window->isVisible())
            window->showMaximized();
    }
    window->raise();
    window->activateWindow();
    warnAboutMissingText(window, *window->m_report);
    return window;
}

ReportHostWindow *ReportHostWindow::showChemotherapyReport(const QString &code, const QVariantMap &record,
                                                           QWidget *owner)
{
    return showReport(ReportFamily::Chemotherapy, code, record, owner);
}

ReportHostWindow *ReportHostWindow::showEndocrineReport(const QString &code, const QVariantMap &record, QWidget *owner)
{
    return showReport(ReportFamily::Endocrine, code, record, owner);
}

ReportHostWindow *ReportHostWindow::openWindow(ReportFamily family)
{
    return openWindowOf(family);
}

ReportHostWindow::ReportHostWindow(ReportFamily family, QWidget *owner) : QWidget(nullptr, Qt::Window), m_family(family)
{
    setObjectName(SheetFamily::of(family).windowName);
    setWindowTitle(SheetFamily::of(family).initialCaption);

    m_help = new QPushButton(tr("&Help"), this);
    m_help->setObjectName(QStringLiteral("HHelp"));
    m_close = new QPushButton(tr("&Close"), this);
    m_close->setObjectName(QStringLiteral("CClose"));
    m_saveAs = new QPushButton(tr("&Save Report"), this);
    m_saveAs->setObjectName(QStringLiteral("SaveAs"));
    m_viewer = new ReportViewer(this);

    connect(m_help, &QPushButton::clicked, this, [this] { showReportHelp(this); });
    connect(m_close, &QPushButton::clicked, this, &QWidget::close);
    connect(m_saveAs, &QPushButton::clicked, this, [this] { saveReport(); });
    connect(m_viewer, &ReportViewer::refreshRequested, this, [this] { refresh(); });
    addKeys();

    placeNear(owner);
    layoutChildren();
}

void ReportHostWindow::addKeys()
{
    m_help->setEnabled(reportHelpAvailable());
    if (!m_help->isEnabled())
        m_help->setToolTip(tr("Help is not available yet"));
    // Esc closes the window only when no control has used it: an open zoom list closes itself.
    shell::UnclaimedKeys::forButtons(this, nullptr, m_close);
    auto *closeKey = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_W), this);
    connect(closeKey, &QShortcut::activated, this, &QWidget::close);
}

QString ReportHostWindow::code() const
{
    return m_report ? m_report->entry.code : QString();
}

QString ReportHostWindow::templateName() const
{
    return m_report ? m_report->entry.templateName : QString();
}

QVariantMap ReportHostWindow::record() const
{
    return m_report ? m_report->record : QVariantMap();
}

void ReportHostWindow::apply(BoundReport report)
{
    m_report = std::move(report);
    setWindowTitle(m_report->entry.caption);
    m_viewer->setDocument(m_report->document);
}

bool ReportHostWindow::refresh()
{
    if (!m_report)
        return false;
    // The window's own record, laid out again with the practice details as they are now; the
    // shared row may meanwhile hold another patient's preview, which this sheet never shows.
    QString error;
    const std::optional<RefreshedRecord> refreshed = RecordRefresh::refresh(
        m_family, m_report->record, shell::AppState::instance().databasePath, objectName(), &error);
    if (!refreshed) {
        shell::Messages::critical(this, tr("The report could not be refreshed. %1").arg(error));
        return false;
    }
    std::optional<BoundReport> bound = ReportBinding::bind(m_family, m_report->entry.code, refreshed->record, &error);
    if (!bound) {
        shell::Messages::critical(this, error);
        return false;
    }
    const int page = m_viewer->currentPage();
    apply(std::move(*bound));
    m_viewer->showPage(page);
    if (!refreshed->notice.isEmpty())
        shell::Messages::information(this, refreshed->notice);
    warnAboutMissingText(this, *m_report);
    return true;
}

void ReportHostWindow::setSaveDialog(SaveDialog dialog)
{
    saveDialogHook() = std::move(dialog);
}

ReportHostWindow::SaveDialog ReportHostWindow::defaultSaveDialog()
{
    return
        [](QWidget *parent, const QString &suggestedFile, const QStringList &nameFilters) -> std::optional<SaveChoice> {
            QFileDialog dialog(parent, tr("Save Report"));
            dialog.setAcceptMode(QFileDialog::AcceptSave);
            dialog.setFileMode(QFileDialog::AnyFile);
            dialog.setNameFilters(nameFilters);
            const QString filter = ExportFileChoice::filterOfFile(suggestedFile);
            dialog.selectNameFilter(filter);
            dialog.setDefaultSuffix(ExportFileChoice::extensionOfFilter(filter));
            dialog.setDirectory(QFileInfo(suggestedFile).absolutePath());
            dialog.selectFile(QFileInfo(suggestedFile).completeBaseName());
            // The dialog adds the chosen format's extension itself, so that its question about
            // replacing an existing file asks about the file that will really be written.
            QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog](const QString &chosen) {
                dialog.setDefaultSuffix(ExportFileChoice::extensionOfFilter(chosen));
            });
            if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
                return std::nullopt;
            return SaveChoice{dialog.selectedFiles().constFirst(), dialog.selectedNameFilter()};
        };
}

bool ReportHostWindow::saveReport()
{
    if (!m_report)
        return false;
    QString folder = lastSaveFolder();
    if (folder.isEmpty())
        folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = QDir::homePath();
    const QString patient = m_report->record.value(ReportBinding::patientField(m_family)).toString();
    const QString suggested = QDir(folder).filePath(
        ExportFileChoice::suggestedBaseName(patient, m_report->entry.templateName) + QStringLiteral(".pdf"));

    const SaveDialog &dialog = saveDialogHook() ? saveDialogHook() : defaultSaveDialog();
    const std::optional<SaveChoice> choice = dialog(this, suggested, ExportFileChoice::nameFilters());
    if (!choice)
        return false;
    const QString file = ExportFileChoice::resolve(choice->fileName, choice->nameFilter);
    if (file.isEmpty())
        return false;

    QString error;
    if (!exportDocument(m_report->document, file, &error)) {
        if (error.isEmpty())
            error = tr("The file \"%1\" could not be written.").arg(file);
        shell::Messages::critical(this, tr("The report could not be saved. %1").arg(error));
        return false;
    }
    lastSaveFolder() = QFileInfo(file).absolutePath();
    return true;
}

int ReportHostWindow::twipsToPixelsX(int twips) const
{
    return shell::twipsToPixels(twips, logicalDpiX());
}

int ReportHostWindow::twipsToPixelsY(int twips) const
{
    return shell::twipsToPixels(twips, logicalDpiY());
}

void ReportHostWindow::placeNear(QWidget *owner)
{
    const QSize restored(twipsToPixelsX(kRestoredWidth), twipsToPixelsY(kRestoredHeight));
    QRect area;
    if (owner && owner->window()->isVisible())
        area = owner->window()->frameGeometry();
    else if (QScreen *screen = QGuiApplication::primaryScreen())
        area = screen->availableGeometry();
    resize(restored);
    if (area.isValid())
        move(area.center() - QPoint(restored.width() / 2, restored.height() / 2));
}

void ReportHostWindow::closeEvent(QCloseEvent *event)
{
    // Closed is gone, even before the deletion runs: a preview in between opens a new window
    // instead of binding its record to one on its way out.
    if (openWindowOf(m_family) == this)
        openWindowOf(m_family) = nullptr;
    QWidget::closeEvent(event);
}

void ReportHostWindow::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    layoutChildren();
}

void ReportHostWindow::layoutChildren()
{
    // The buttons keep their places and size, but never cut their captions short: at a large
    // font a caption needs more than the given width, and the buttons after it move along.
    const int buttonHeight = twipsToPixelsY(kButtonHeight);
    int nextFree = 0;
    for (const auto &[button, left] :
         {std::pair{m_help, kHelpLeft}, std::pair{m_close, kCloseLeft}, std::pair{m_saveAs, kSaveAsLeft}}) {
        const int x = qMax(twipsToPixelsX(left), nextFree);
        const int width = qMax(twipsToPixelsX(kButtonWidth), button->sizeHint().width());
        button->setGeometry(x, 0, width, buttonHeight);
        nextFree = x + width + 4;
    }

    // Below the viewer's top edge (a minimised or very small window) the viewer keeps no
    // height rather than a negative one.
    const int top = twipsToPixelsY(kViewerTop);
    m_viewer->setGeometry(0, top, width(), qMax(0, height() - top));
    m_viewer->setVisible(height() > top);
    // The buttons reach a little below the viewer's top edge; keep them clickable.
    m_help->raise();
    m_close->raise();
    m_saveAs->raise();
}

}  // namespace reports
