#pragma once

#include "EndocrineCatalogue.h"

#include <QDateTime>
#include <QString>
#include <QTime>
#include <optional>

namespace endocrine {

// When a test ends, and whether that is later than the practice's latest time for blood samples.
class FinishTimeCheck {
public:
    // The start as a time of day from the two boxes' texts; nullopt when either does not name a
    // whole hour 0..23 or minute 0..59, with the reason in `problem` and the box in `focusControl`.
    static std::optional<QTime> startTime(const QString &hourText, const QString &minuteText, QString *problem,
                                          QString *focusControl);

    // The start on a reference day plus the duration: a finish after midnight is on the next day,
    // and so later than any time of the start's day.
    static QDateTime finish(QTime start, int durationHours);

    // The warning to put to the user, or nothing when the test has no timed steps or finishes no
    // later than `latest` (finishing exactly then is in time). An unknown latest time warns.
    static std::optional<QString> warning(const TestEntry &test, Species species, QTime start, QTime latest);

    // The latest time as the warning writes it ("5:00:00 PM").
    static QString latestText(QTime latest);
};

}  // namespace endocrine
