#pragma once

#include "LiverChallenge.h"

namespace calculators::BileAcids {

QString comment();
QString beforeCaption();  // "2. T = 0 hr serum sample. Value ="
QString afterCaption();   // "4. T = 2 hr serum sample. Value ="

// Both values are converted strictly: "12abc" passes the non-zero check and then fails.
Calculation calculate(const LiverChallengeInputs &inputs);
QStringList summaryLines(const LiverChallengeInputs &inputs, const QString &interpretation);

}  // namespace calculators::BileAcids
