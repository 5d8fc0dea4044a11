/*
 * Turns an amount into the text FormulaEngine prints for it, and that text back into the number it
 * shows.
 */
#include "PrintedAmount.h"

#include "reports/engine/FormulaEngine.h"

#include <cmath>
#include <limits>

namespace chemo {

QString PrintedAmount::text(double amount)
{
    if (!std::isfinite(amount))
        return QString();
    return reports::FormulaEngine::amountText(amount);
}

double PrintedAmount::value(double amount)
{
    const QString printed = text(amount);
    if (printed.isEmpty())
        return std::numeric_limits<double>::quiet_NaN();
    QString digits = printed;
    // So "1,250.00" reads as 1250.
    digits.remove(QLatin1Char(','));
    return digits.toDouble();
}

}  // namespace chemo
