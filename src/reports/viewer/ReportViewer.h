#pragma once

// The report viewer: shows a laid-out sheet page by page, with page navigation, zoom, printing
// and a refresh request. It shows whatever document it is given; reading the record and laying
// it out again on refresh is the owner's business (refreshRequested()).
//
// Controls (objectName): FirstPage, PreviousPage, NextPage, LastPage, PageIndicator ("Page n of
// m"), ZoomOut, ZoomLevel, ZoomIn, FitWidth, FitPage, PrintReport, RefreshReport.

#include "reports/engine/Document.h"

#include <QWidget>
#include <functional>

class QComboBox;
class QLabel;
class QPrinter;
class QScrollArea;
class QToolButton;

namespace reports {

class ReportPageView;

class ReportViewer : public QWidget {
    Q_OBJECT

public:
    enum class ZoomMode { FitWidth, FitPage, Fixed };

    explicit ReportViewer(QWidget *parent = nullptr);

    // Shows `document` from its first page. The zoom stays as the user chose it.
    void setDocument(const Document &document);
    void clear();
    bool hasDocument() const { return m_hasDocument; }
    const Document &document() const { return m_document; }

    int pageCount() const;
    // 1-based; 0 when there is nothing to show.
    int currentPage() const { return m_hasDocument && pageCount() > 0 ? m_pageIndex + 1 : 0; }
    QString pageIndicatorText() const;

    ZoomMode zoomMode() const { return m_zoomMode; }
    // The zoom in percent of the paper's real size, whatever the mode.
    int zoomPercent() const;
    static const QList<int> &zoomSteps();

    // Prints every page on `printer` without asking; false with `error` set when it cannot.
    bool printTo(QPrinter *printer, QString *error);

    // Asks for the printer. Replaceable so tests can answer the print dialog; returns false
    // when the user cancels.
    using PrintDialog = std::function<bool(QPrinter *printer, QWidget *parent)>;
    static void setPrintDialog(PrintDialog dialog);
    static PrintDialog defaultPrintDialog();

public slots:
    void showPage(int pageNumber);  // 1-based, clamped to the document
    void firstPage();
    void previousPage();
    void nextPage();
    void lastPage();
    void zoomIn();
    void zoomOut();
    void setZoomPercent(int percent);
    void fitWidth();
    void fitPage();
    // Print button: asks for the printer, then prints; failures go to a message.
    void print();

signals:
    void currentPageChanged(int pageNumber);
    void zoomChanged(int percent);
    // The user asked to read the record again and lay the sheet out anew.
    void refreshRequested();
    // Printing started through the print button has finished; false when it failed.
    void printed(bool ok);

protected:
    void resizeEvent(QResizeEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *addButton(const QString &objectName, const QString &text, const QString &toolTip);
    void applyZoom();
    double pixelsPerTwip() const;
    double fitScale(ZoomMode mode) const;
    void updateControls();
    void onZoomLevelChosen(int index);
    void addKeys();

    Document m_document;
    bool m_hasDocument = false;
    int m_pageIndex = 0;
    ZoomMode m_zoomMode = ZoomMode::Fixed;
    int m_fixedPercent = 100;
    int m_wheelTurned = 0;  // Ctrl+wheel steps not yet turned into a zoom step (a touchpad sends small ones)

    QToolButton *m_first = nullptr;
    QToolButton *m_previous = nullptr;
    QToolButton *m_next = nullptr;
    QToolButton *m_last = nullptr;
    QLabel *m_pageIndicator = nullptr;
    QToolButton *m_zoomOut = nullptr;
    QComboBox *m_zoomLevel = nullptr;
    QToolButton *m_zoomIn = nullptr;
    QToolButton *m_fitWidth = nullptr;
    QToolButton *m_fitPage = nullptr;
    QToolButton *m_print = nullptr;
    QToolButton *m_refresh = nullptr;
    QScrollArea *m_scrollArea = nullptr;
    ReportPageView *m_pageView = nullptr;
};

}  // namespace reports
