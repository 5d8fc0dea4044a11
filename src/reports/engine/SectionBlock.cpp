/*
 * Splits a laid-out section at a y where a page ends, and places the pieces on pages. breakBefore
 * gathers the spans that must not be cut (every line, rule and picture, plus the keep rules when
 * asked) and picks the greatest y that cuts none of them. above and below then copy the items on
 * each side of that y; below shifts its part up to start at 0 and, for a kept text cut in two,
 * puts its continued title first. placeOn finally moves a block down onto a page. At every split,
 * paragraphFirstLine is kept in step with the lines it indexes.
 */
#include "reports/engine/SectionBlock.h"

#include <algorithm>

namespace reports {

namespace {

// A vertical range that a break may touch at either end but must not fall strictly inside.
struct Span {
    int top;
    int bottom;
};

// Bottom of the lowest title line, measured from the title's own y 0. It is 0 when there is no
// continued title.
int continuedTitleHeight(const SectionBlock::Text &t)
{
    int height = 0;
    for (const TextLine &line : t.continuedTitle)
        height = std::max(height, line.top + line.height);
    return height;
}

// What a page break keeps whole beyond single lines.
QList<Span> keptSpans(const SectionBlock &block, int pageRoom)
{
    // Texts without lines give no span, and they cannot be anyone's next either.
    QList<Span> spans;
    for (int i = 0; i < block.texts.size(); ++i) {
        const SectionBlock::Text &t = block.texts.at(i);
        if (t.block.lines.isEmpty())
            continue;
        const int bottom = t.block.box.top() + t.block.box.height();
        // A kept text taller than pageRoom is not kept, since no page could hold it whole.
        if (t.keepTogether && t.block.box.height() <= pageRoom)
            spans << Span{t.block.box.top(), bottom};
        if (!t.keepWithNext)
            continue;
        // The next text is the nearest one whose first line starts below this text's last.
        const TextLine &last = t.block.lines.last();
        // A value of -1 means that no following text has been found yet.
        int nextBottom = -1;
        int nextTop = 0;
        for (const SectionBlock::Text &other : block.texts) {
            if (&other == &t || other.block.lines.isEmpty())
                continue;
            const TextLine &first = other.block.lines.first();
            // A text that starts above the bottom of this text's last line, such as one beside it,
            // is not its next.
            if (first.top < last.top + last.height)
                continue;
            // Keeps the candidate with the smallest top. For example, first lines at 900 and 600
            // give 600.
            if (nextBottom < 0 || first.top < nextTop) {
                nextTop = first.top;
                nextBottom = first.top + first.height;
            }
        }
        // The span runs from the top of this text's last line to the bottom of the next text's
        // first line, so no break can fall between them.
        if (nextBottom >= 0)
            spans << Span{last.top, nextBottom};
    }
    return spans;
}

QList<Span> atomicSpans(const SectionBlock &block)
{
    QList<Span> spans;
    for (const SectionBlock::Text &t : block.texts)
        for (const TextLine &line : t.block.lines)
            spans << Span{line.top, line.top + line.height};
    for (const Rule &r : block.rules) {
        // A rule of thickness 15 from y 100 to y 100 covers 93 to 107, because half is 7 by
        // integer division.
        const int half = r.thickness / 2;
        spans << Span{std::min(r.from.y(), r.to.y()) - half, std::max(r.from.y(), r.to.y()) + half};
    }
    for (const PlacedPicture &p : block.pictures)
        spans << Span{p.box.top(), p.box.top() + p.box.height()};
    return spans;
}

TextLine movedLine(TextLine line, int dy)
{
    // The baseline moves with the top so that the line keeps its shape.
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

int SectionBlock::breakBefore(int limit, bool keeps, int pageRoom) const
{
    QList<Span> spans = atomicSpans(*this);
    if (keeps)
        spans << keptSpans(*this, pageRoom);
    // Cutting right at the limit fills the page best; otherwise above the first item in the way.
    QList<int> candidates{limit};
    for (const Span &s : spans)
        candidates << s.top << s.bottom;
    // Sorted in descending order, so the first candidate that passes is the greatest y.
    std::sort(candidates.begin(), candidates.end(), std::greater<int>());
    for (int y : candidates) {
        // Cutting at 0 would put nothing above the break, and y past the limit would overfill the
        // page, so both are skipped.
        if (y <= 0 || y > limit)
            continue;
        // A cut exactly at a span's top or bottom does not count as cutting it. For example, with
        // lines at 0–200 and 200–400 and a limit of 300, the cut at 300 falls inside the second
        // line, while 200 cuts neither line and is returned.
        const bool cuts =
            std::any_of(spans.begin(), spans.end(), [y](const Span &s) { return s.top < y && y < s.bottom; });
        if (!cuts)
            return y;
    }
    // No y fits, and the caller must decide what to do with a block that cannot be split.
    return 0;
}

SectionBlock SectionBlock::above(int y) const
{
    SectionBlock part;
    // The part is never taller than the block itself.
    part.height = std::min(height, y);
    for (const Text &t : texts) {
        const QRect &box = t.block.box;
        // A text whose box starts at or below y belongs wholly to the part below.
        if (box.top() >= y)
            continue;
        Text piece;
        piece.block.objectName = t.block.objectName;
        piece.block.borders = t.block.borders;
        // The box is clipped so that it ends at y.
        piece.block.box = QRect(box.left(), box.top(), box.width(), std::min(box.top() + box.height(), y) - box.top());
        // Lines are chosen by their top alone, so a line that starts above y stays whole. Lines
        // keep their indexes because the ones above y come first.
        for (int i = 0; i < t.block.lines.size(); ++i)
            if (t.block.lines.at(i).top < y)
                piece.block.lines << t.block.lines.at(i);
        // A paragraph goes with the part that holds its first line. That index is still valid
        // here, because lines above y keep their positions.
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
    // The split part is built first, and the title is then fitted in by moving all of it down.
    SectionBlock part = belowWithoutTitles(y);
    // A kept text cut in two says whose text goes on: everything moves down to make room.
    int titleHeight = 0;
    int cutText = -1;
    for (int i = 0; i < texts.size(); ++i) {
        const Text &t = texts.at(i);
        const QRect &box = t.block.box;
        const bool goesOn =
            std::any_of(t.block.lines.begin(), t.block.lines.end(), [y](const TextLine &l) { return l.top >= y; });
        // Only the first such text in list order gets a title. A text whose lines all start above
        // y has nothing that goes on.
        if (t.keepTogether && !t.continuedTitle.isEmpty() && box.top() < y && goesOn) {
            titleHeight = continuedTitleHeight(t);
            cutText = i;
            break;
        }
    }
    if (cutText < 0)
        return part;
    const Text &cut = texts.at(cutText);
    // Texts, rules and pictures all move down by the title's height, leaving the band from 0 free
    // for the title.
    for (Text &t : part.texts) {
        t.block.box.translate(0, titleHeight);
        for (TextLine &line : t.block.lines)
            line = movedLine(line, titleHeight);
    }
    for (Rule &r : part.rules)
        r = movedRule(r, titleHeight);
    for (PlacedPicture &p : part.pictures)
        p.box.translate(0, titleHeight);
    part.height += titleHeight;
    for (Text &t : part.texts) {
        // The continuing piece is found by its name and its top. belowWithoutTitles put the cut
        // text's box at 0, which the shift has turned into titleHeight.
        if (t.block.objectName != cut.block.objectName || t.block.box.top() != titleHeight)
            continue;
        // The box is stretched up to 0 so that it also covers the title lines.
        t.block.box.setTop(0);
        // Each paragraph's first-line index moves by the number of title lines put in front. For
        // example, two title lines turn index 0 into 2.
        for (int &first : t.paragraphFirstLine)
            first += int(cut.continuedTitle.size());
        t.block.lines = cut.continuedTitle + t.block.lines;
        QString title;
        for (const TextLine &line : cut.continuedTitle)
            for (const TextFragment &f : line.fragments)
                title += f.text;
        t.block.paragraphs.prepend(title);
        t.paragraphFirstLine.prepend(0);
        break;
    }
    return part;
}

SectionBlock SectionBlock::belowWithoutTitles(int y) const
{
    SectionBlock part;
    // Clamped so that a cut at or below the bottom gives height 0, not a negative one.
    part.height = std::max(0, height - y);
    for (const Text &t : texts) {
        const QRect &box = t.block.box;
        const bool linesBelow =
            std::any_of(t.block.lines.begin(), t.block.lines.end(), [y](const TextLine &l) { return l.top >= y; });
        // A text stays when its box reaches below y or when any of its lines starts at or below y.
        if (box.top() + box.height() <= y && !linesBelow)
            continue;
        Text piece;
        piece.block.objectName = t.block.objectName;
        piece.block.borders = t.block.borders;
        piece.keepTogether = t.keepTogether;
        piece.keepWithNext = t.keepWithNext;
        piece.continuedTitle = t.continuedTitle;
        const int top = std::max(box.top(), y);
        // A cut box starts at y and is then moved up by y. For example, a box with top 800 and
        // height 600 cut at y 1000 becomes top 0 and height 400.
        piece.block.box = QRect(box.left(), top - y, box.width(), std::max(0, box.top() + box.height() - top));
        // Maps old line indexes to new ones, with -1 for the lines left above.
        QList<int> newIndex(t.block.lines.size(), -1);
        for (int i = 0; i < t.block.lines.size(); ++i)
            if (t.block.lines.at(i).top >= y) {
                newIndex[i] = piece.block.lines.size();
                piece.block.lines << movedLine(t.block.lines.at(i), -y);
            }
        for (int p = 0; p < t.block.paragraphs.size(); ++p) {
            const int first = t.paragraphFirstLine.at(p);
            // A paragraph whose first line stayed above is dropped here, even when some of its
            // later lines come below.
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
        // Works on a copy, so the block itself stays relative to its own top and can be placed
        // again.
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
