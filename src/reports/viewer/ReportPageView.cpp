/*
 * Draws one page of a laid-out document as white paper with a translucent drop shadow, scaled from
 * twips to screen pixels. setPage and setScale each resize the widget to its size hint, so the
 * holder layout and scroll area see the new paper size, and then repaint. paintEvent hands the
 * page's contents to ReportPainter inside the paper rectangle.
 */
#include "reports/viewer/ReportPageView.h"

#include "reports/engine/ReportPainter.h"

#include <QPainter>

namespace reports {

namespace {
constexpr int kShadow = 4;  // pixels of shadow on the right and below the paper
}

ReportPageView::ReportPageView(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("ReportPage"));
    // Fixed policy: the widget's size comes only from sizeHint, so a layout never stretches or
    // squeezes the paper.
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

void ReportPageView::setPage(const Document *document, int pageIndex)
{
    m_document = document;
    m_pageIndex = pageIndex;
    resize(sizeHint());
    updateGeometry();
    update();
}

void ReportPageView::setScale(double pixelsPerTwip)
{
    m_scale = pixelsPerTwip;
    resize(sizeHint());
    updateGeometry();
    update();
}

QSize ReportPageView::paperSizeInPixels() const
{
    if (!m_document)
        return {};
    const PageSetup &setup = m_document->pageSetup;
    // At the default 1/15 pixel per twip, a 12240-twip page width gives 816 pixels; qMax keeps at
    // least one pixel at very small scales.
    return QSize(qMax(1, qRound(setup.pageWidth * m_scale)), qMax(1, qRound(setup.pageHeight * m_scale)));
}

QSize ReportPageView::sizeHint() const
{
    if (!m_document)
        return {0, 0};
    return paperSizeInPixels() + QSize(kShadow, kShadow);
}

void ReportPageView::paintEvent(QPaintEvent *)
{
    // An index of -1, which an empty document gets, draws nothing.
    if (!m_document || m_pageIndex < 0 || m_pageIndex >= m_document->pages.size())
        return;
    QPainter painter(this);
    const QRect paper(QPoint(0, 0), paperSizeInPixels());
    painter.fillRect(paper.translated(kShadow, kShadow), QColor(0, 0, 0, 90));
    painter.fillRect(paper, Qt::white);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    ReportPainter::paintPage(painter, *m_document, m_pageIndex, QRectF(paper));
}

}  // namespace reports
