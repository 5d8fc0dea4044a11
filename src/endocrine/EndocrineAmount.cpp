/*
 * Computes the injection volume from a variant's dose factor, the weight and the preparation; for
 * example, 10 x 0.015 / 5 gives 0.03.
 */
#include "EndocrineAmount.h"

namespace endocrine {

float EndocrineAmount::required(const TestVariant &variant, double weight, double preparation)
{
    const double factor = static_cast<double>(variant.doseFactor);
    const double amount = variant.rule == DoseRule::WeightBased ? weight * factor / preparation : factor / preparation;
    return static_cast<float>(amount);
}

}  // namespace endocrine
