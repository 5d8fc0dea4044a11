#pragma once

// The standard look of the chemotherapy sheets: where each kind of line stands, its font, and
// the text of the standard formula lines (weight, preparation, dose rate, amount required).
// Every chemotherapy template is written in flow items that lean on these, so the fourteen
// sheets share one layout and one wording of their dose lines.

#include "reports/engine/ReportModel.h"

#include <QString>

namespace reports {

class ChemoSheetStyle {
public:
    // A column: left edge and width, in twips from the content area's left edge.
    struct Column {
        int left;
        int width;
    };

    // Columns of the dose page and the body.
    static constexpr Column kHeading{960, 1680};
    static constexpr Column kWideHeading{960, 9960};
    static constexpr Column kHeadingIcon{240, 570};
    static constexpr int kHeadingIconHeight = 510;
    static constexpr Column kAimText{2760, 8160};   // aim text, weight line, preparation lines
    static constexpr Column kDoseLine{2640, 8280};  // dose-rate and required lines, sub-headings
    static constexpr Column kBody{960, 9960};       // client care texts, drug notes, notes
    static constexpr Column kClosing{960, 9840};
    static constexpr Column kLegend{480, 10440};
    static constexpr Column kPairLabel{2040, 1560};  // "Induction: " beside its amount
    static constexpr Column kPairLine{3600, 7320};

    // Schedule grid.
    static constexpr int kGridCorner = 480;  // "W\D " and the week column
    static constexpr int kGridWeekWidth = 840;
    static constexpr int kGridDayWidth = 1200;
    static constexpr int kGridFirstDay = 1440;
    static constexpr int kGridDayStep = 1320;
    static constexpr int kGridBodyOffset = 440;  // header row to the top of the columns

    // Vertical rhythm.
    static constexpr int kLineStep = 360;          // between lines of one list (12 pt)
    static constexpr int kSmallLineStep = 300;     // between legend lines (10 pt)
    static constexpr int kGroupGap = 120;          // between the end of one group and the next heading
    static constexpr int kHeadingTextOffset = 90;  // heading text below the top of its icon
    static constexpr int kRowTextOffset = 120;     // 12 pt line on a heading's row
    static constexpr int kBlockGap = 240;          // between stacked blocks (drug notes)

    // The line height a paragraph in `font` takes, as the layout measures it; used for the
    // nominal height of multi-line objects (growing objects take what they need beyond it).
    static int lineHeight(const Font &font);

    // Fonts by role.
    static Font bodyFont();        // 12 pt
    static Font headingFont();     // 14 pt bold underlined
    static Font subHeadingFont();  // 12 pt bold underlined
    static Font legendFont();      // 10 pt bold
    static Font gridFont();        // 10 pt
    static Font gridCornerFont();  // 14 pt bold

    // Standard formula texts, naming the fields of the template's own data source. `slot` 1 to
    // 5; `phase` the suffix of the amount or dose-rate field ("i" or "m").
    static QString field(const QString &name);  // "{.Drug1}"
    static QString weightExpression();
    enum class PrepForm { Tablet, InjectionA, InjectionB };
    static QString prepExpression(int slot, PrepForm form);
    static QString doseRateExpression(int slot, const QString &phase, const QString &unit);
    static QString requiredExpression(int slot, const QString &phase, const QString &unit);
    static QString textLiteral(const QString &text);
};

}  // namespace reports
