#pragma once

// One section laid out, with positions relative to the section's top (y) and the paper's left
// edge (x), ready to be put on a page at any height, or split between two pages.

#include "reports/engine/Document.h"

#include <QList>

namespace reports {

struct SectionBlock {
    struct Text {
        TextBlock block;                // box and lines relative to the section's top
        QList<int> paragraphFirstLine;  // parallel to block.paragraphs
        bool keepTogether = false;      // see ReportObject
        bool keepWithNext = false;
        QList<TextLine> continuedTitle;  // laid out from y 0 of the box, x on the paper
    };

    int height = 0;
    QList<Text> texts;
    QList<Rule> rules;
    QList<PlacedPicture> pictures;

    // The greatest y in (0, limit] at which the block can be cut without cutting a text line,
    // a picture or a rule in two; 0 when there is none. With `keeps`, nor a text kept together
    // that is no taller than `pageRoom`, nor between a text kept with the next and that next.
    int breakBefore(int limit, bool keeps = false, int pageRoom = 0) const;
    // The part above `y` and the part from `y` down (moved up to start at 0; a text kept
    // together that `y` cuts starts its part with its continued title, the rest moved below it).
    SectionBlock above(int y) const;
    SectionBlock below(int y) const;
    SectionBlock belowWithoutTitles(int y) const;
    // The items moved down by `dy`, as they stand on a page.
    void placeOn(Page &page, int dy) const;
};

}  // namespace reports
