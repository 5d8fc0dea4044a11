#pragma once

#include "ChemoRecord.h"
#include "PageInputs.h"

#include <QList>
#include <QString>

namespace chemo {

// One thing a preview asks about before it stores: the user may go on (OK) or go back to the
// page (Cancel) with the focus on `focusControl`.
struct ChemoWarning {
    QString message;
    QString focusControl;

    bool operator==(const ChemoWarning &) const = default;
};

// The checks that do not refuse a preview but ask first, because the sheet would otherwise go
// out with something a vet should see: a start day that gives the schedule no day headings, a
// weight no dog or cat has, a patient or vet name too long for its box on the sheet, an amount above the maximum the
// sheet prints beside it, less than a quarter of a tablet. Amounts are compared as the sheet prints them
// (PrintedAmount).
class ChemoWarnings {
public:
    static constexpr double heaviestDog = 100.0;  // kg
    static constexpr double heaviestCat = 15.0;   // kg
    static constexpr double smallestTabletPart = 0.25;

    // In the order the page shows them: start day, weight, names, then the drug rows.
    static QList<ChemoWarning> of(const PageInputs &page, const ComposedRecord &record);

    // The tablet amounts the sheet `templateName` prints: "Required2m" for the amount itself,
    // "Required2m*0.5" for a share of it (a reduced dose, a legend), in the sheet's order.
    static QStringList tabletAmountsOf(const QString &templateName);

    // The patient's and the vet's name, when the sheet `templateName` laid out with `values`
    // cannot show it whole on one line.
    static QList<ChemoWarning> namesCutOn(const QString &templateName, const PageInputs &page,
                                          const practice::FieldValues &values);

    // The start day's warning alone (empty when it names a week day).
    static QString startDayWarning(const QString &startDay);
};

}  // namespace chemo
