#pragma once

// Twips (1/1440 inch) are the unit every window and sheet was drawn in; this is the one place
// that turns them into pixels of a screen and back.

#include <cmath>

namespace shell {

constexpr int kTwipsPerInch = 1440;

inline int twipsToPixels(double twips, double dotsPerInch)
{
    return int(std::lround(twips * dotsPerInch / kTwipsPerInch));
}

inline double pixelsToTwips(double pixels, double dotsPerInch)
{
    return pixels * kTwipsPerInch / dotsPerInch;
}

}  // namespace shell
