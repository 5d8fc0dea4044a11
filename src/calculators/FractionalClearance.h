#pragma once

#include "Calculation.h"
#include "Species.h"

#include <QString>
#include <QStringList>

namespace calculators {

// The fractional electrolyte clearance: four boxes as typed, the electrolyte and the species.
struct FractionalClearanceInputs {
    enum class Electrolyte { Sodium, Chloride, Potassium, Phosphate };  // the option order on the page
    QString urineElectrolyte;                                           // mmol/l
    QString plasmaElectrolyte;                                          // mmol/l
    QString urineCreatinine;                                            // umol/l
    QString plasmaCreatinine;                                           // umol/l
    Electrolyte electrolyte = Electrolyte::Sodium;
    Species species = Species::Dog;
};

namespace FractionalClearance {
using Electrolyte = FractionalClearanceInputs::Electrolyte;

QString comment();
// The captions of the two electrolyte rows for the chosen electrolyte ("K+ conc. in urine =").
QString urineElectrolyteCaption(Electrolyte electrolyte);
QString plasmaElectrolyteCaption(Electrolyte electrolyte);
QString urineCreatinineCaption();
QString plasmaCreatinineCaption();
QString formula();
// Reads "na", "cl", "k" or "phos" in any letter case; false for anything else.
bool electrolyteNamed(const QString &name, Electrolyte *electrolyte);

// The band limits for one species and electrolyte, as single-precision constants.
struct Limits {
    float upper;
    float lower;
    QString subject;  // "Na+ in the CAT"
};
Limits limits(Species species, Electrolyte electrolyte);

Calculation calculate(const FractionalClearanceInputs &inputs);
QStringList summaryLines(const FractionalClearanceInputs &inputs, const QString &interpretation);
}  // namespace FractionalClearance

}  // namespace calculators
