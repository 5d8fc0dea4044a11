/*
 * Computes the percentage rise in urine specific gravity from the end of water deprivation to
 * after vasopressin, measuring each gravity by how far it stands above 1. The result is formatted
 * with one decimal and no leading zero. Failures come back as an error text instead of a caption.
 */
#include "SpecificGravity.h"

#include "shell/NumberText.h"

#include <cmath>

namespace endocrine {

QString SpecificGravity::zeroMessage()
{
    return QStringLiteral("You must enter a none zero specific gravity value");
}

QString SpecificGravity::formatIncrease(float increase)
{
    // For example, 0.04 gives "0.0" and then ".0"; -0.04 gives "-0.0", then "0.0", then ".0"; -0.5
    // gives "-.5".
    QString text = QString::number(static_cast<double>(increase), 'f', 1);
    if (text == QLatin1String("-0.0"))
        text = QStringLiteral("0.0");
    if (text.startsWith(QLatin1String("0.")))
        text.remove(0, 1);
    else if (text.startsWith(QLatin1String("-0.")))
        text.remove(1, 1);
    return text;
}

std::optional<QString> SpecificGravity::increaseCaption(const QString &sg1, const QString &sg4, QString *error)
{
    // Kept in single precision throughout, as the calculator has always worked.
    const float afterDeprivation = static_cast<float>(shell::leadingNumber(sg1)) - 1.0f;
    const float afterVasopressin = static_cast<float>(shell::leadingNumber(sg4)) - 1.0f;
    // The comparison is exact, so only a gravity read as exactly 1 is caught here.
    if (afterDeprivation == 0.0f) {
        *error = QStringLiteral("Division by zero: a specific gravity of 1 at the end of the water deprivation "
                                "leaves nothing to compare the increase with.");
        return std::nullopt;
    }
    // For example, SG1 1.010 and SG4 1.020 give 0.010 and 0.020, and (0.020 − 0.010) × 100 / 0.010
    // is about 100, shown as "100.0 %".
    const float increase = (afterVasopressin - afterDeprivation) * 100.0f / afterDeprivation;
    if (!std::isfinite(increase)) {
        *error = QStringLiteral("The increase is too large to show; check both specific gravity values.");
        return std::nullopt;
    }
    return formatIncrease(increase) + QStringLiteral(" %");
}

}  // namespace endocrine
