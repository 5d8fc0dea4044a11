#pragma once

#include <QString>

namespace calculators {

// The species option of a calculator page; the pages start at Dog.
enum class Species { Cat, Dog };

// Reads "cat" or "dog" in any letter case; false for anything else.
inline bool speciesNamed(const QString &name, Species *species)
{
    const QString lower = name.toLower();
    if (lower == QLatin1String("cat"))
        *species = Species::Cat;
    else if (lower == QLatin1String("dog"))
        *species = Species::Dog;
    else
        return false;
    return true;
}

}  // namespace calculators
