/*
 * Pure arithmetic for a chemotherapy preview: the species constant feeds SADogCat for the surface
 * area, which with the weight feeds amount, while weekDayNamed and Days turn the typed start day
 * into the first week's day headings.
 */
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
    // A dog of 8 kg: 10.1 x 0.01 gives about 0.101, 8^(2/3) is 4, so the area is about 0.404
    // square metres.
    return (static_cast<double>(constant) * 0.01) * std::pow(static_cast<double>(weight), exponent);
}

std::optional<int> DoseComputation::weekDayNamed(const QString &text)
{
    // Three letters tell every week day apart; fewer ("T", "S") would guess.
    const QString typed = text.trimmed();
    if (typed.size() < 3)
        return std::nullopt;
    const QStringList week = ChemoCatalogue::weekDays();
    for (int day = 0; day < week.size(); ++day)
        if (week[day].startsWith(typed, Qt::CaseInsensitive))
            return day;
    return std::nullopt;
}

std::array<QString, 7> DoseComputation::Days(const QString &startDay)
{
    std::array<QString, 7> days;
    days[0] = startDay;
    const std::optional<int> start = weekDayNamed(startDay);
    if (!start)
        return days;
    const QStringList week = ChemoCatalogue::weekDays();
    for (int offset = 0; offset < 7; ++offset)
        days[offset] = week[(*start + offset) % 7];
    return days;
}

double DoseComputation::amount(AmountBasis basis, float surfaceArea, float weight, double dose, double strength)
{
    // Checked before the switch, so a zero dose over a zero strength gives 0 rather than NaN.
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
