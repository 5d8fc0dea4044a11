#pragma once

#include "EndocrineCatalogue.h"

namespace endocrine {

// The volume of the preparation to inject, in ml.
class EndocrineAmount {
public:
    // Weight-based: weight x F / preparation; fixed: F / preparation. Formed in double precision
    // from the single-precision factor and kept in single precision, as the record holds it.
    static float required(const TestVariant &variant, double weight, double preparation);
};

}  // namespace endocrine
