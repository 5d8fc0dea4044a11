#pragma once

// The report windows frmProtoNeoRep (chemotherapy) and frmProtoTestsRep (endocrine tests): a
// top-level, maximised window with Help, Close and Save Report along the top and the report
// viewer below. One window per family.
//
// The window shows the record its preview hands it, not whatever the shared row holds by the
// time the window loads: another workstation's preview in between would otherwise put a
// different patient under this preview's caption. Refresh lays out that same record again.

#include "reports/sheets/ReportBinding.h"
#include "reports/sheets/ReportCatalogue.h"

#include <QPointer>
#include <QStringList>
#include <QWidget>
#include <functional>
#include <optional>

class QPushButton;

namespace reports {

class ReportViewer;

class ReportHostWindow : public QWidget {
    Q_OBJECT

public:
    // Shows the family's window with the sheet of `code` filled from `record`: opens the window,
    // or binds the open one to the new record, sheet and caption and brings it to the front.
    // When the sheet cannot be built, shows a message naming the code or the problem and
    // returns nullptr; an open window then keeps the sheet it had.
    static ReportHostWindow *showReport(ReportFamily family, const QString &code, const QVariantMap &record,
                                        QWidget *owner);
    static ReportHostWindow *showChemotherapyReport(const QString &code, const QVariantMap &record, QWidget *owner);
    static ReportHostWindow *showEndocrineReport(const QString &code, const QVariantMap &record, QWidget *owner);
    // The family's open window, or nullptr.
    static ReportHostWindow *openWindow(ReportFamily family);

    ReportFamily family() const { return m_family; }
    QString code() const;
    QString templateName() const;
    QVariantMap record() const;
    ReportViewer *viewer() const { return m_viewer; }

    // Lays the window's own record out anew with the practice details read again from the stored
    // row; when that row now holds another preview, says so and still shows its own. On failure
    // a message and the sheet is left as it was.
    bool refresh();
    // Save Report: asks for the format and the destination, then writes the file(s). False
    // when cancelled or failed (failures with a message); the window stays as it was.
    bool saveReport();

    // Asks for the file to save to. Replaceable so tests can script the answer.
    struct SaveChoice {
        QString fileName;
        QString nameFilter;  // one of ExportFileChoice::nameFilters()
    };
    using SaveDialog = std::function<std::optional<SaveChoice>(QWidget *parent, const QString &suggestedFile,
                                                               const QStringList &nameFilters)>;
    static void setSaveDialog(SaveDialog dialog);  // empty: the real file dialog
    static SaveDialog defaultSaveDialog();

    // Pixels for a length in twips at this window's screen.
    int twipsToPixelsX(int twips) const;
    int twipsToPixelsY(int twips) const;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    ReportHostWindow(ReportFamily family, QWidget *owner);
    void apply(BoundReport report);
    void layoutChildren();
    void placeNear(QWidget *owner);
    void addKeys();

    ReportFamily m_family;
    std::optional<BoundReport> m_report;
    QPushButton *m_help = nullptr;
    QPushButton *m_close = nullptr;
    QPushButton *m_saveAs = nullptr;
    ReportViewer *m_viewer = nullptr;
};

}  // namespace reports
