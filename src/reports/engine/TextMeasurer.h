#pragma once

// Fonts and text measurement for sheets, independent of any screen or printer: a font's pixel
// size is its size in twips (12 pt = 240), measured as if on a 1440 dpi device with hinting off,
// so widths scale linearly to every device and a line breaks at the same word everywhere.
// Times New Roman and Arial are drawn with their metric-compatible Liberation faces.

#include "reports/engine/ReportModel.h"

#include <QFont>
#include <QString>

namespace reports {

class TextMeasurer {
public:
    // The font to measure and to draw with, in twips (draw under a painter scaled to twips).
    static QFont qfont(const Font &font);

    static double width(const Font &font, const QString &text);
    static double ascent(const Font &font);
    static double descent(const Font &font);
    // Distance from one line's top to the next line's top.
    static double lineSpacing(const Font &font);
};

}  // namespace reports
