/*
 * A radio button that draws its own indicator and word-wrapped caption within a fixed width.
 * captionRect places the text to the right of the indicator, and sizeHint and paintEvent both wrap
 * into that same rectangle, so the height reserved matches what is drawn.
 */
#include "WrappingOptionButton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace chemo {

WrappingOptionButton::WrappingOptionButton(const QString &caption, int width, QWidget *parent)
    : QRadioButton(caption, parent), m_width(width)
{
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
}

int WrappingOptionButton::indicatorWidth() const
{
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorWidth, nullptr, this);
}

int WrappingOptionButton::indicatorHeight() const
{
    return style()->pixelMetric(QStyle::PM_ExclusiveIndicatorHeight, nullptr, this);
}

QRect WrappingOptionButton::captionRect() const
{
    const int left = indicatorWidth() + style()->pixelMetric(QStyle::PM_RadioButtonLabelSpacing, nullptr, this);
    // The 10000 height only gives boundingRect room to wrap without cutting lines off; the width
    // stays at least 1 when the button is narrower than the indicator.
    return QRect(left, 0, qMax(1, m_width - left), 10000);
}

QSize WrappingOptionButton::sizeHint() const
{
    const QRect text = fontMetrics().boundingRect(captionRect(), Qt::TextWordWrap, this->text());
    // A one-line caption shorter than the indicator still leaves the indicator its full height.
    return QSize(m_width, qMax(text.height(), indicatorHeight()) + 2);
}

void WrappingOptionButton::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);

    QStyleOptionButton indicator = option;
    indicator.text.clear();
    const int lineHeight = fontMetrics().height();
    // Centres the indicator on the first caption line, not on the whole wrapped block.
    indicator.rect = QRect(0, qMax(0, (lineHeight - indicatorHeight()) / 2), indicatorWidth(), indicatorHeight());
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, indicator);

    painter.setPen(palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled, QPalette::WindowText));
    const QRect caption = captionRect().intersected(rect());
    painter.drawText(caption, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, text());

    if (hasFocus()) {
        QStyleOptionFocusRect focus;
        focus.initFrom(this);
        focus.rect = fontMetrics().boundingRect(caption, Qt::TextWordWrap, text());
        painter.drawPrimitive(QStyle::PE_FrameFocusRect, focus);
    }
}

}  // namespace chemo
