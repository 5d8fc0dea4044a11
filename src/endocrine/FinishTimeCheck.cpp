/*
 * Reads the start time from the two list texts and checks a test's finish against the practice's
 * latest time for blood samples. Start, finish and latest are all placed on one reference day, so
 * a finish that runs past midnight falls on the next day and compares as later. Warning texts join
 * the test's own prefix and cancel advice with the finish time written in the system locale.
 */
#include "FinishTimeCheck.h"

#include <QLocale>

namespace endocrine {

namespace {

// A whole number from 0 to `highest`, blanks around it allowed; -1 otherwise.
int wholeNumber(const QString &text, int highest)
{
    // Only plain digits pass, at most four of them, so "+5", "-1", "5.0" and an empty text all
    // give -1, and toInt cannot overflow. For example " 09 " gives 9.
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || trimmed.size() > 4)
        return -1;
    for (const QChar c : trimmed)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return -1;
    const int value = trimmed.toInt();
    return value <= highest ? value : -1;
}

// Any fixed day would do; what matters is that start and latest share it.
const QDate referenceDay(1899, 12, 30);

}  // namespace

std::optional<QTime> FinishTimeCheck::startTime(const QString &hourText, const QString &minuteText, QString *problem,
                                                QString *focusControl)
{
    const int hour = wholeNumber(hourText, 23);
    if (hour < 0) {
        *problem = QStringLiteral("The start time is not a valid time: its hour must be a whole number from 0 to 23, "
                                  "not \"%1\".")
                       .arg(hourText);
        *focusControl = QStringLiteral("StartHr");
        return std::nullopt;
    }
    const int minute = wholeNumber(minuteText, 59);
    if (minute < 0) {
        *problem = QStringLiteral("The start time is not a valid time: its minute must be a whole number from 0 to 59, "
                                  "not \"%1\".")
                       .arg(minuteText);
        *focusControl = QStringLiteral("StartMin");
        return std::nullopt;
    }
    return QTime(hour, minute);
}

QDateTime FinishTimeCheck::finish(QTime start, int durationHours)
{
    // For example, a 16:30 start with a 2-hour test gives 18:30 on the reference day, while a
    // 10-hour test gives 02:30 on the next day.
    return QDateTime(referenceDay, start).addSecs(qint64(durationHours) * 3600);
}

QString FinishTimeCheck::latestText(QTime latest)
{
    return QLocale::system().toString(latest, QStringLiteral("h:mm:ss AP"));
}

std::optional<QString> FinishTimeCheck::warning(const TestEntry &test, Species species, QTime start, QTime latest)
{
    const int hours = test.variant(species).durationHours;
    // A duration of zero means the test has no timed steps, so there is nothing to warn about.
    if (hours == 0)
        return std::nullopt;
    const QDateTime end = finish(start, hours);
    const QString finishText = QLocale::system().toString(end.time(), QStringLiteral("hh:mm:ss AP"));
    // An unknown latest time warns instead of passing silently.
    if (!latest.isValid())
        return test.finishPrefix + finishText +
               QStringLiteral(" and the practice's latest time for blood samples is not set, hit OK to continue or ") +
               test.cancelAdvice;
    // Equal times pass: finishing at 17:00 with a latest time of 17:00 is in time.
    if (end <= QDateTime(referenceDay, latest))
        return std::nullopt;
    return test.finishPrefix + finishText + QStringLiteral(" which is ") + QStringLiteral("after your closing time (") +
           latestText(latest) + QStringLiteral("), hit OK to continue or ") + test.cancelAdvice;
}

}  // namespace endocrine
