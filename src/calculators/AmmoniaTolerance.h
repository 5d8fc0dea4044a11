#pragma once

#include "LiverChallenge.h"

namespace calculators::AmmoniaTolerance {

QString comment();
QString beforeCaption();  // "1. T = 0 hr EDTA sample. Value = "
QString afterCaption();   // "3. T = 2 hr EDTA sample. Value ="

// Both values are taken with the lenient reading, so "12abc" counts as 12 here.
Calculation calculate(const LiverChallengeInputs &inputs);
QStringList summaryLines(const LiverChallengeInputs &inputs, const QString &interpretation);

}  // namespace calculators::AmmoniaTolerance
