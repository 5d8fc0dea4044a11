#pragma once

#include "Calculation.h"

#include <QString>
#include <QStringList>

namespace calculators {

// The amended insulin:glucose ratio test for insulinoma: the texts of the two boxes as typed.
struct InsulinomaInputs {
    QString glucose;  // mmol/l
    QString insulin;  // uU/ml
};

namespace Insulinoma {
QString comment();
QString glucoseCaption();
QString glucoseUnits();
QString insulinCaption();
QString insulinUnits();
QString formula();  // with its line breaks

// Added to the interpretation when glucose is at or below 30 mg/dl and the divisor is taken as 1.
QString flooredDivisorNote();
Calculation calculate(const InsulinomaInputs &inputs);
// The printed summary's body for the boxes as they stand and the interpretation on the page.
QStringList summaryLines(const InsulinomaInputs &inputs, const QString &interpretation);
}  // namespace Insulinoma

}  // namespace calculators
