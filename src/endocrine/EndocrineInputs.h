#pragma once

#include "EndocrineCatalogue.h"

#include <QString>
#include <QTime>

namespace endocrine {

constexpr int noTest = -1;

// Everything the endocrine page holds that a preview reads, as typed: the window fills it from
// its controls, the command line from its options, and the same rules run on it.
struct PageInputs {
    Species species = Species::Canine;
    int test = noTest;                           // the chosen Test button, or noTest
    QString name;                                // NName
    QString weight;                              // Weight
    QString weightUnits = QStringLiteral("kg");  // WtUnits caption
    QString preparation;                         // Prep
    QString startHour = QStringLiteral("9");     // StartHr
    QString startMinute = QStringLiteral("0");   // StartMin
    QString vet;                                 // VetList
    QTime latestBloods;                          // the practice's latest time for blood samples; invalid: unknown
};

}  // namespace endocrine
