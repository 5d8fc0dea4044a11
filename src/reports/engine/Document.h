#pragma once

// A sheet laid out into pages: positioned items in twips, measured from the top-left corner of
// the paper. A Document no longer depends on the template or the record; painting it on any
// device, or writing it as text, needs nothing else.

#include "reports/engine/PageSetup.h"
#include "reports/engine/ReportModel.h"

#include <QList>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

namespace reports {

// A piece of one line in one font, drawn with its baseline at the line's baseline.
struct TextFragment {
    int x = 0;  // left edge on the paper
    QString text;
    Font font;
};

struct TextLine {
    int top = 0;       // on the paper
    int baseline = 0;  // on the paper
    int height = 0;    // line pitch
    QList<TextFragment> fragments;
};

// One printed text object or field (or, when its section was split between pages, the part of
// it on one page).
struct TextBlock {
    QString objectName;
    QRect box;  // on the paper; borders are drawn on its edges
    Borders borders;
    QList<TextLine> lines;
    // The object's paragraphs that start in this part, as whole texts (for the text export,
    // which never breaks a paragraph where the layout wrapped it).
    QStringList paragraphs;
};

struct Rule {
    QPoint from;  // on the paper
    QPoint to;
    int thickness = 15;
    unsigned colour = 0;  // 0xRRGGBB
};

struct PlacedPicture {
    QRect box;      // on the paper
    QString image;  // "logo" or "heading"
};

struct Page {
    int number = 1;
    QList<TextBlock> texts;
    QList<Rule> rules;
    QList<PlacedPicture> pictures;
};

struct Document {
    QString templateName;
    PageSetup pageSetup;
    QList<Page> pages;
    // Things the layout had to do that a reader of the sheet may miss, such as lines of a text
    // that did not fit a fixed-height box. Empty for a sound template.
    QStringList warnings;
    // Objects whose text the sheet does not show whole (lines left out of a fixed-height box, or
    // a paragraph cut at the edge of a box it may not shrink further to fit). The text export
    // still carries them whole.
    QStringList cutObjects;
};

}  // namespace reports
