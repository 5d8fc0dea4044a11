#pragma once

#include <QString>
#include <optional>

namespace endocrine {

// The percentage increase of the urine specific gravity after vasopressin, used with the water
// deprivation test.
class SpecificGravity {
public:
    static QString zeroMessage();  // SG1 or SG4 reads as 0

    // The caption for SGInc ("100.0 %"); nullopt with `error` set when SG1 is 1, which leaves no
    // gravity above water to compare with.
    static std::optional<QString> increaseCaption(const QString &sg1, const QString &sg4, QString *error);

    // "###.0": no leading zero, one decimal, a minus sign only when the figure shown is below 0.
    static QString formatIncrease(float increase);
};

}  // namespace endocrine
