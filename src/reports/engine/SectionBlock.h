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
    };

    int height = 0;
    QList<Text> texts;
    QList<Rule> rules;
    QList<PlacedPicture> pictures;

    // The greatest y in (0, limit] at which the block can be cut without cutting a text line,
    // a picture or a rule in two; 0 when there is none.
    int breakBefore(int limit) const;
    // The part above `y` and the part from `y` down (moved up to start at 0).
    SectionBlock above(int y) const;
    SectionBlock below(int y) const;
    // The items moved down by `dy`, as they stand on a page.
    void placeOn(Page &page, int dy) const;
};

}  // namespace reports
