#pragma once

#include <QString>

namespace chemo {

// An amount as the chemotherapy sheets print it. Checks that speak of what the sheet says (a
// dose above its printed maximum, less than a quarter of a tablet) compare these printed values,
// never the unrounded quotient: the nurse doses what is on the paper.
class PrintedAmount {
public:
    // The printed text of an amount ("15.00", "0.06", "1,250.00"): rounded half away from zero
    // to three decimals, as the sheets' formulas round, then shown with two. Empty for a value
    // that is not finite (the sheet prints nothing).
    static QString text(double amount);
    // The number that text says (thousands commas read as such); NaN when it prints nothing.
    static double value(double amount);
};

}  // namespace chemo
