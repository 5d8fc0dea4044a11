#pragma once

// The named shapes of the endocrine test sheets, so that each sheet names its lines instead of
// repeating their formulas:
//   heading      a body heading with its icon at the left margin    "text", "iconLeft" (240)
//   weight       the weight and its unit                            "suffix"
//   preparation  the strength of the preparation                    "suffix"
//   required     the amount to give, in the small-amount rule        "suffix", "cap"
//   step         the start time plus "seconds", then the step text  "seconds" (0), "text"
// The amount with a "cap" prints the amount, the suffix, five units' worth of the preparation
// and the cap text: the water deprivation sheets offer whichever is less.

#include <QString>

namespace reports {

class TemplateVocabulary;
struct Template;

class EndocrineShapes {
public:
    static void install(TemplateVocabulary &vocabulary);

    // The formula text of an amount in millilitres, printed as every dose sheet prints amounts
    // (the formula language's AmountText): below 1 a third decimal where the amount rounded to
    // three places has one (0.009, 0.125, but 0.10), otherwise two decimals. A dose of 0.009 ml
    // printed as 0.01 would be ten percent too much for a small patient.
    static QString amountText(const QString &expression);
};

}  // namespace reports
