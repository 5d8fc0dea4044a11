#include "DoseComputation.h"

#include "ChemoCatalogue.h"

#include <cmath>

namespace chemo {

float DoseComputation::speciesConstant(Species species)
{
    return species == Species::Canine ? 10.1f : 10.0f;
}

std::optional<double> DoseComputation::SADogCat(float weight, float constant)
{
    if (weight < 0.0f || std::isnan(weight))
        return std::nullopt;
    const double exponent = 2.0 / 3.0;
    return (static_cast<double>(constant) * 0.01) * std::pow(static_cast<double>(weight), exponent);
}

std::array<QString, 7> DoseComputation::Days(const QString &startDay)
{
    std::array<QString, 7> days;
    days[0] = startDay;
    const QStringList week = ChemoCatalogue::weekDays();
    const qsizetype start = week.indexOf(startDay);  // exact, case-sensitive
    if (start < 0)
        return days;
    for (int offset = 1; offset < 7; ++offset)
        days[offset] = week[(start + offset) % 7];
    return days;
}

double DoseComputation::amount(AmountBasis basis, float surfaceArea, float weight, double dose, double strength)
{
    if (dose == 0.0)
        return 0.0;
    switch (basis) {
    case AmountBasis::SurfaceArea: return static_cast<double>(surfaceArea) * dose / strength;
    case AmountBasis::Weight: return static_cast<double>(weight) * dose / strength;
    case AmountBasis::Flat: break;
    }
    return dose / strength;
}

}  // namespace chemo
