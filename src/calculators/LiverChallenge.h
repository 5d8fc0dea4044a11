#pragma once

#include "Calculation.h"

#include <QString>
#include <QStringList>

namespace calculators {

// A liver challenge test: the baseline value and the value two hours after a meal, as typed, in
// any unit both share.
struct LiverChallengeInputs {
    QString before;
    QString after;
};

}  // namespace calculators
