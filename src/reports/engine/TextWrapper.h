#pragma once

// Breaks the paragraphs of one object into lines within its width: at spaces only (a word in
// several fonts stays whole), a word wider than the box at characters, tab characters to the
// next tab stop. Positions are relative to the object's top-left corner, in twips.

#include "reports/engine/Document.h"
#include "reports/engine/ReportModel.h"

#include <QList>

namespace reports {

class TextWrapper {
public:
    struct Result {
        QList<TextLine> lines;          // top/baseline relative to the object, x to its left
        QList<int> paragraphFirstLine;  // index into `lines` of each paragraph's first line
        int height = 0;                 // of all lines together
    };

    static Result wrap(const QList<Paragraph> &paragraphs, int width, int tabStop, Align align);
};

}  // namespace reports
