#pragma once

#include "Calculation.h"
#include "Species.h"

#include <QString>
#include <QStringList>

namespace calculators {

// The urine protein:creatinine ratio: the two boxes as typed and the species.
struct ProteinCreatinineInputs {
    QString protein;     // g/l
    QString creatinine;  // umol/l
    Species species = Species::Dog;
};

namespace ProteinCreatinineRatio {
QString comment();
QString proteinCaption();
QString proteinUnits();
QString creatinineCaption();
QString creatinineUnits();
QString formula();

Calculation calculate(const ProteinCreatinineInputs &inputs);
QStringList summaryLines(const ProteinCreatinineInputs &inputs, const QString &interpretation);
}  // namespace ProteinCreatinineRatio

}  // namespace calculators
