#pragma once

// One page of a laid-out sheet drawn as paper on the screen, at the viewer's zoom.

#include "reports/engine/Document.h"

#include <QWidget>

namespace reports {

class ReportPageView : public QWidget {
    Q_OBJECT

public:
    explicit ReportPageView(QWidget *parent = nullptr);

    // The document is owned by the viewer and outlives this view's use of it.
    void setPage(const Document *document, int pageIndex);
    // Screen pixels per twip.
    void setScale(double pixelsPerTwip);
    double scale() const { return m_scale; }

    QSize paperSizeInPixels() const;
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    const Document *m_document = nullptr;
    int m_pageIndex = -1;
    double m_scale = 1.0 / 15.0;
};

}  // namespace reports
