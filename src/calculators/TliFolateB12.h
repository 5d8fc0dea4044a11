#pragma once

#include "Calculation.h"

#include <QString>
#include <QStringList>

namespace calculators {

// The TLI / folate / B12 pattern: three choices, no numbers. The page starts at Normal for all three.
struct TliFolateB12Inputs {
    enum class Level { Low, Normal, High };
    Level tli = Level::Normal;
    Level folate = Level::Normal;
    Level b12 = Level::Normal;  // Low or Normal only
};

namespace TliFolateB12 {
QString comment();
// Reads "low", "normal" or "high" in any letter case; false for anything else.
bool levelNamed(const QString &name, TliFolateB12Inputs::Level *level);

Calculation calculate(const TliFolateB12Inputs &inputs);
QStringList summaryLines(const TliFolateB12Inputs &inputs, const QString &interpretation);
}  // namespace TliFolateB12

}  // namespace calculators
