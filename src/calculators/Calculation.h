#pragma once

#include <QString>
#include <QStringList>

namespace calculators {

// What one calculator gives back. Either a refusal (a missing value, with the box the page puts
// the focus on, or a failure such as a number that does not read as a whole) or a result.
struct Calculation {
    enum class Outcome { Done, MissingValue, Failed };

    Outcome outcome = Outcome::Done;
    QString message;   // the refusal's message; empty when done
    QString focusBox;  // objectName of the box a missing or unreadable value sends the focus to

    float value = 0.0f;        // the unrounded single-precision result the verdict was chosen with
    QString display;           // the result as the page shows it ("2.", ".46", ".")
    QString verdict;           // the worded verdict
    QString interpretation;    // the text of the page's interpretation label, with its CR LF breaks
    QStringList summaryLines;  // the body of the printed summary, for these inputs and this interpretation

    bool done() const { return outcome == Outcome::Done; }

    static Calculation missing(const QString &message, const QString &focusBox)
    {
        Calculation c;
        c.outcome = Outcome::MissingValue;
        c.message = message;
        c.focusBox = focusBox;
        return c;
    }
    static Calculation failed(const QString &message, const QString &focusBox = QString())
    {
        Calculation c;
        c.outcome = Outcome::Failed;
        c.message = message;
        c.focusBox = focusBox;
        return c;
    }
};

}  // namespace calculators
