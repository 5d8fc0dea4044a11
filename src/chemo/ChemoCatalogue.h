#pragma once

#include "PageInputs.h"
#include "Species.h"

#include <QList>
#include <QString>
#include <array>

namespace chemo {

enum class Phase { Induction, Maintenance };

// What an amount is proportional to: the body surface area, the weight, or nothing (a flat dose
// per animal). Fixed by the protocol, never by the unit captions on the page.
enum class AmountBasis { SurfaceArea, Weight, Flat };

// One computed amount: row 1..5, phase and basis; it goes into "Required<row><i|m>".
struct AmountSpec {
    int row = 1;
    Phase phase = Phase::Induction;
    AmountBasis basis = AmountBasis::SurfaceArea;

    QString fieldName() const;
    // "Required5i" keeps the full 64-bit quotient; every other amount is stored as a 32-bit value.
    bool storedWide() const { return row == 5 && phase == Phase::Induction; }
    bool operator==(const AmountSpec &) const = default;
};

// A protocol as one species sees it.
struct SpeciesVariant {
    bool allowed = false;                         // the page lets this species choose the protocol
    QString previewRefusal;                       // a preview of this pair stops with this message (empty: none)
    QString code;                                 // CurrentReportCode
    QString recordName;                           // "ProtoName"
    std::array<DrugRowTexts, drugRowCount> rows;  // the page's defaults
    QList<AmountSpec> amounts;                    // in writing order
};

struct ProtocolEntry {
    int index = 0;  // the Test button
    QString caption;
    QString refusal;                     // shown when chosen for a species it does not allow
    Species meantFor = Species::Canine;  // the species the page switches to after a refusal
    SpeciesVariant canine;
    SpeciesVariant feline;

    const SpeciesVariant &variant(Species species) const { return species == Species::Canine ? canine : feline; }
};

// The thirteen neoplastic protocols with their defaults for each species.
class ChemoCatalogue {
public:
    static constexpr int protocolCount = 13;
    // The protocol whose defaults the page shows when it opens and after a refusal.
    static constexpr int startingProtocol = 2;

    // Indexed by the Test button index, 0..12.
    static const QList<ProtocolEntry> &protocols();
    // nullptr for an index outside 0..12.
    static const ProtocolEntry *protocol(int index);
    // The Test buttons from top to bottom.
    static const QList<int> &stackingOrder();
    // What every row holds when the protocol does not list it.
    static DrugRowTexts emptyRow();
    // What every row holds after a species change.
    static DrugRowTexts clearedRow();
    static QStringList weekDays();
};

}  // namespace chemo
