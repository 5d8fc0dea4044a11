#include "reports/engine/SectionBlock.h"

#include <algorithm>

namespace reports {

namespace {

struct Span {
    int top;
    int bottom;
};

QList<Span> atomicSpans(const SectionBlock &block)
{
    QList<Span> spans;
    for (const SectionBlock::Text &t : block.texts)
        for (const TextLine &line : t.block.lines)
            spans << Span{line.top, line.top + line.height};
    for (const Rule &r : block.rules) {
        const int half = r.thickness / 2;
        spans << Span{std::min(r.from.y(), r.to.y()) - half, std::max(r.from.y(), r.to.y()) + half};
    }
    for (const PlacedPicture &p : block.pictures)
        spans << Span{p.box.top(), p.box.top() + p.box.height()};
    return spans;
}

TextLine movedLine(TextLine line, int dy)
{
    line.top += dy;
    line.baseline += dy;
    return line;
}

Rule movedRule(Rule rule, int dy)
{
    rule.from.ry() += dy;
    rule.to.ry() += dy;
    return rule;
}

}  // namespace

int SectionBlock::breakBefore(int limit) const
{
    const QList<Span> spans = atomicSpans(*this);
    // Cutting right at the limit fills the page best; otherwise above the first item in the way.
    QList<int> candidates{limit};
    for (const Span &s : spans)
        candidates << s.top << s.bottom;
    std::sort(candidates.begin(), candidates.end(), std::greater<int>());
    for (int y : candidates) {
        if (y <= 0 || y > limit)
            continue;
        const bool cuts =
            std::any_of(spans.begin(), spans.end(), [y](const Span &s) { return s.top < y && y < s.bottom; });
        if (!cuts)
            return y;
    }
    return 0;
}

SectionBlock SectionBlock::above(int y) const
{
    SectionBlock part;
    part.height = std::min(height, y);
    for (const Text &t : texts) {
        const QRect &box = t.block.box;
        if (box.top() >= y)
            continue;
        Text piece;
        piece.block.objectName = t.block.objectName;
        piece.block.borders = t.block.borders;
        piece.block.box = QRect(box.left(), box.top(), box.width(), std::min(box.top() + box.height(), y) - box.top());
        for (int i = 0; i < t.block.lines.size(); ++i)
            if (t.block.lines.at(i).top < y)
                piece.block.lines << t.block.lines.at(i);
        for (int p = 0; p < t.block.paragraphs.size(); ++p) {
            const int first = t.paragraphFirstLine.at(p);
            if (first < t.block.lines.size() && t.block.lines.at(first).top < y) {
                piece.block.paragraphs << t.block.paragraphs.at(p);
                piece.paragraphFirstLine << first;
            }
        }
        part.texts << piece;
    }
    for (const Rule &r : rules)
        if (std::min(r.from.y(), r.to.y()) < y)
            part.rules << r;
    for (const PlacedPicture &p : pictures)
        if (p.box.top() < y)
            part.pictures << p;
    return part;
}

SectionBlock SectionBlock::below(int y) const
{
    SectionBlock part;
    part.height = std::max(0, height - y);
    for (const Text &t : texts) {
        const QRect &box = t.block.box;
        const bool linesBelow =
            std::any_of(t.block.lines.begin(), t.block.lines.end(), [y](const TextLine &l) { return l.top >= y; });
        if (box.top() + box.height() <= y && !linesBelow)
            continue;
        Text piece;
        piece.block.objectName = t.block.objectName;
        piece.block.borders = t.block.borders;
        const int top = std::max(box.top(), y);
        piece.block.box = QRect(box.left(), top - y, box.width(), std::max(0, box.top() + box.height() - top));
        QList<int> newIndex(t.block.lines.size(), -1);
        for (int i = 0; i < t.block.lines.size(); ++i)
            if (t.block.lines.at(i).top >= y) {
                newIndex[i] = piece.block.lines.size();
                piece.block.lines << movedLine(t.block.lines.at(i), -y);
            }
        for (int p = 0; p < t.block.paragraphs.size(); ++p) {
            const int first = t.paragraphFirstLine.at(p);
            if (first < newIndex.size() && newIndex.at(first) >= 0) {
                piece.block.paragraphs << t.block.paragraphs.at(p);
                piece.paragraphFirstLine << newIndex.at(first);
            }
        }
        part.texts << piece;
    }
    for (const Rule &r : rules)
        if (std::min(r.from.y(), r.to.y()) >= y)
            part.rules << movedRule(r, -y);
    for (const PlacedPicture &p : pictures)
        if (p.box.top() >= y)
            part.pictures << PlacedPicture{p.box.translated(0, -y), p.image};
    return part;
}

void SectionBlock::placeOn(Page &page, int dy) const
{
    for (const Text &t : texts) {
        TextBlock block = t.block;
        block.box.translate(0, dy);
        for (TextLine &line : block.lines)
            line = movedLine(line, dy);
        page.texts << block;
    }
    for (const Rule &r : rules)
        page.rules << movedRule(r, dy);
    for (const PlacedPicture &p : pictures)
        page.pictures << PlacedPicture{p.box.translated(0, dy), p.image};
}

}  // namespace reports
