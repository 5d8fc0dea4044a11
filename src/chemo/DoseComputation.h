#pragma once

#include "ChemoCatalogue.h"
#include "Species.h"

#include <QString>
#include <array>
#include <optional>

namespace chemo {

// The arithmetic of a chemotherapy preview. The widths are deliberate: the weight, the species
// constant, the surface area and most amounts are 32-bit values, so that a sheet prints the same
// figures whichever workstation prepared it.
class DoseComputation {
public:
    // 10.1 for a dog (the 32-bit value nearest it), 10.0 for a cat.
    static float speciesConstant(Species species);

    // Body surface area in square metres: (constant x 0.01) x weight^(2/3). Nothing for a
    // negative weight, whose power has no real value.
    static std::optional<double> SADogCat(float weight, float constant);

    // The week day (0 = Monday .. 6 = Sunday) that `text` names: the day's name or a prefix of
    // at least three letters of it, in any letter case, blanks around it ignored ("mon",
    // "Tues", "THUR", "wednesday"). Nothing for any other text.
    static std::optional<int> weekDayNamed(const QString &text);

    // The seven days of the first week. A start day naming a week day (weekDayNamed()) becomes
    // that day's full name followed by the six week days after it. Any other start day stays
    // as typed and has no following days: those six stay empty and the schedule has no day
    // headings (the preview warns first).
    static std::array<QString, 7> Days(const QString &startDay);

    // The amount of one drug: the quotient formed in 64-bit from the 32-bit surface area or
    // weight. A zero dose gives 0 whatever the strength; the caller refuses a zero strength
    // under a dose that is not zero before asking.
    static double amount(AmountBasis basis, float surfaceArea, float weight, double dose, double strength);
};

}  // namespace chemo
