#pragma once

#include "Calculation.h"
#include "Species.h"

#include <QString>
#include <QStringList>

namespace calculators {

// The endogenous creatinine clearance: the four boxes as typed and the species.
struct CreatinineClearanceInputs {
    QString weight;           // kg
    QString serumCreatinine;  // any unit
    QString urineCreatinine;  // the same unit
    QString urineVolume;      // ml over the eight hours
    Species species = Species::Dog;
};

namespace CreatinineClearance {
QString comment();
QString weightCaption();
QString serumCaption();
QString urineCaption();
QString volumeCaption();
QString formula();

Calculation calculate(const CreatinineClearanceInputs &inputs);
QStringList summaryLines(const CreatinineClearanceInputs &inputs, const QString &interpretation);
}  // namespace CreatinineClearance

}  // namespace calculators
