/*
 * Paints one laid-out page by scaling its twip coordinates into a target rectangle, then drawing
 * rules, then built-in pictures, then text blocks with their borders, so text lands over the
 * artwork. Pictures are vector drawings sized from their own box, and borders are stroked outside
 * each text box at a fixed offset. The painter's state is saved and restored around each page and
 * each picture, so callers keep their pen, brush and transform.
 */
#include "reports/engine/ReportPainter.h"

#include "reports/engine/TextMeasurer.h"

#include <QPainter>
#include <QPainterPath>

namespace reports {

namespace {

constexpr int kBorderWidth = 15;      // twips
constexpr int kDoubleBorderGap = 30;  // between the two strokes of a double border
// Borders stand just outside the box, so the text inside never touches them and the box's
// text width is the whole width the template gives.
constexpr int kBorderOutset = 40;

// Strokes one edge of the outset rectangle with the painter's current pen. A double border adds a
// second stroke 30 twips further out, because the negative inset moves a left edge left and a
// bottom edge down. For a box at left 1000, the single left stroke is at x = 960 and the second at
// x = 930.
void drawBorder(QPainter &painter, const QRect &box, BorderStyle style, Qt::Edge edge)
{
    if (style == BorderStyle::None)
        return;
    const qreal l = box.left() - kBorderOutset, t = box.top() - kBorderOutset,
                r = box.left() + box.width() + kBorderOutset, b = box.top() + box.height() + kBorderOutset;
    auto stroke = [&](qreal inset) {
        switch (edge) {
        case Qt::LeftEdge: painter.drawLine(QPointF(l + inset, t), QPointF(l + inset, b)); break;
        case Qt::RightEdge: painter.drawLine(QPointF(r - inset, t), QPointF(r - inset, b)); break;
        case Qt::TopEdge: painter.drawLine(QPointF(l, t + inset), QPointF(r, t + inset)); break;
        case Qt::BottomEdge: painter.drawLine(QPointF(l, b - inset), QPointF(r, b - inset)); break;
        }
    };
    stroke(0);
    if (style == BorderStyle::Double)
        stroke(-kDoubleBorderGap);
}

void drawLogo(QPainter &painter, const QRectF &box)
{
    // Our own mark: a teal disc holding a white cross, then the word "Vorlan".
    const qreal h = box.height();
    // The disc takes 86% of the box height, which leaves 7% above and below it, and its left edge
    // is inset by the same 7%.
    const qreal disc = h * 0.86;
    const QRectF discBox(box.left() + h * 0.07, box.top() + (h - disc) / 2, disc, disc);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x7a, 0x7a));
    painter.drawEllipse(discBox);
    const qreal arm = disc * 0.18;
    const QPointF c = discBox.center();
    painter.setBrush(Qt::white);
    painter.drawRect(QRectF(c.x() - arm / 2, c.y() - disc * 0.3, arm, disc * 0.6));
    painter.drawRect(QRectF(c.x() - disc * 0.3, c.y() - arm / 2, disc * 0.6, arm));

    QFont font = TextMeasurer::qfont(Font{QStringLiteral("Arial"), 10, true, false, false});
    // The pixel size follows the box height so the word scales with the picture; qMax keeps it
    // positive for very small boxes.
    font.setPixelSize(qMax(1, qRound(h * 0.62)));
    painter.setFont(font);
    painter.setPen(QColor(0x1f, 0x4f, 0x6f));
    const QRectF textBox(discBox.right() + h * 0.2, box.top(), box.right() - discBox.right() - h * 0.2, h);
    painter.drawText(textBox, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Vorlan"));
    painter.setPen(QPen(QColor(0x1f, 0x7a, 0x7a), h * 0.05));
    painter.drawLine(QPointF(textBox.left(), box.bottom() - h * 0.08),
                     QPointF(box.right() - h * 0.1, box.bottom() - h * 0.08));
}

void drawHeadingIcon(QPainter &painter, const QRectF &box)
{
    // A rounded tile with a pointing chevron: marks the start of a heading.
    const qreal side = std::min(box.width(), box.height()) * 0.9;
    // The square tile takes 90% of the box's shorter side and is centred, so the icon keeps its
    // shape in a box of any proportions.
    const QRectF tile(box.center().x() - side / 2, box.center().y() - side / 2, side, side);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0x1f, 0x7a, 0x7a));
    painter.drawRoundedRect(tile, side * 0.2, side * 0.2);
    QPainterPath chevron;
    chevron.moveTo(tile.left() + side * 0.32, tile.top() + side * 0.22);
    chevron.lineTo(tile.left() + side * 0.72, tile.top() + side * 0.5);
    chevron.lineTo(tile.left() + side * 0.32, tile.top() + side * 0.78);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(Qt::white, side * 0.14, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter.drawPath(chevron);
}

}  // namespace

void ReportPainter::paintPicture(QPainter &painter, const QString &image, const QRectF &box)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing, true);
    if (image == QLatin1String("logo")) {
        drawLogo(painter, box);
    } else if (image == QLatin1String("heading")) {
        drawHeadingIcon(painter, box);
    } else {
        // A width of 0 gives a cosmetic pen, one device pixel wide whatever the twip scale.
        painter.setPen(QPen(Qt::gray, 0));
        painter.setBrush(Qt::NoBrush);
        painter.drawRect(box);
    }
    painter.restore();
}

void ReportPainter::paintPage(QPainter &painter, const Document &document, int pageIndex, const QRectF &target)
{
    // An out-of-range index draws nothing and leaves the painter untouched.
    if (pageIndex < 0 || pageIndex >= document.pages.size())
        return;
    const Page &page = document.pages.at(pageIndex);
    const PageSetup &setup = document.pageSetup;

    painter.save();
    painter.translate(target.topLeft());
    // The x and y factors are separate, so a target that does not match the paper's aspect ratio
    // stretches the page. For an A4 page in a 1191-pixel-wide target, the x scale is 1191 / 11906,
    // about 0.1.
    painter.scale(target.width() / setup.pageWidth, target.height() / setup.pageHeight);
    painter.setRenderHint(QPainter::Antialiasing, true);
    painter.setRenderHint(QPainter::TextAntialiasing, true);

    for (const Rule &rule : page.rules) {
        painter.setPen(QPen(QColor(QRgb(rule.colour)), rule.thickness, Qt::SolidLine, Qt::FlatCap));
        painter.drawLine(rule.from, rule.to);
    }
    for (const PlacedPicture &picture : page.pictures)
        paintPicture(painter, picture.image, picture.box);

    for (const TextBlock &block : page.texts) {
        // The border pen is set again for each block because the plain text pen set below replaces
        // it. Square caps extend each stroke past its ends by half the width, so adjacent edges
        // close at the corners.
        painter.setPen(QPen(Qt::black, kBorderWidth, Qt::SolidLine, Qt::SquareCap));
        drawBorder(painter, block.box, block.borders.left, Qt::LeftEdge);
        drawBorder(painter, block.box, block.borders.right, Qt::RightEdge);
        drawBorder(painter, block.box, block.borders.top, Qt::TopEdge);
        drawBorder(painter, block.box, block.borders.bottom, Qt::BottomEdge);
        painter.setPen(Qt::black);
        for (const TextLine &line : block.lines)
            for (const TextFragment &fragment : line.fragments) {
                painter.setFont(TextMeasurer::qfont(fragment.font));
                // Each fragment is placed at its own x on the line's shared baseline, and its text
                // is drawn as given, with no wrapping or clipping here.
                painter.drawText(QPointF(fragment.x, line.baseline), fragment.text);
            }
    }
    painter.restore();
}

}  // namespace reports
