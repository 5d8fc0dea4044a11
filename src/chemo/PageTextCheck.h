#pragma once

#include "PageInputs.h"
#include "PreviewOutcome.h"

#include <optional>

namespace chemo {

// The checks on the page's text that come before any rule of the preview: no box may hold a
// control character, and no number box a number beyond what the program can hold ("1e400",
// "1e-400"), which would otherwise read as 0. The refusal names the box and puts the focus on it.
class PageTextCheck {
public:
    static std::optional<PreviewOutcome> refusal(const PageInputs &page);

    // "The number in the Weight box is too large or too small to use".
    static QString outOfRangeMessage(const QString &box);
};

}  // namespace chemo
