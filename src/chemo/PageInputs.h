#pragma once

#include "Species.h"

#include <QString>
#include <array>

namespace chemo {

// The texts of one drug row as the page shows them.
struct DrugRowTexts {
    QString name;          // PrepNameN caption
    QString strength;      // PrepN text
    QString strengthUnit;  // UnitsN caption
    QString induction;     // DRNi text
    QString maintenance;   // DRNm text
    QString doseUnit;      // UnitsRateN caption

    bool operator==(const DrugRowTexts &) const = default;
};

constexpr int drugRowCount = 5;
constexpr int noProtocol = -1;

// Everything the chemotherapy page holds that a preview reads: the window fills it from its
// controls, the command line from its options, and the same rules run on it.
struct PageInputs {
    Species species = Species::Canine;
    int protocol = noProtocol;  // the selected Test button, or noProtocol
    bool protocolChosen = false;
    std::array<DrugRowTexts, drugRowCount> rows;
    QString animalName;                          // NName
    QString weight;                              // Weight
    QString weightUnits = QStringLiteral("kg");  // WtUnits caption
    QString startDay;                            // StartDay
    QString vet;                                 // VetList
};

}  // namespace chemo
