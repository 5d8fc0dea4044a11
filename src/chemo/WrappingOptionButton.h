#pragma once

#include <QRadioButton>

namespace chemo {

// An option button of fixed width whose caption wraps onto further lines, as the protocol
// captions expect: their runs of blanks push the following words onto the next line.
class WrappingOptionButton : public QRadioButton {
    Q_OBJECT
public:
    WrappingOptionButton(const QString &caption, int width, QWidget *parent);

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *event) override;
    bool hitButton(const QPoint &pos) const override { return rect().contains(pos); }

private:
    QRect captionRect() const;
    int indicatorWidth() const;
    int indicatorHeight() const;

    int m_width;
};

}  // namespace chemo
