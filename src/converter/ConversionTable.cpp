/*
 * Turns the database's conversions list into the rows the converter grid shows, and answers the
 * page's questions about those rows. Each stored factor is parsed once, into a number for
 * arithmetic and a text for display. The table can be re-sorted while one chosen row is tracked,
 * and a row can be found by its aspect. summary checks a row and a typed value, turning away a
 * missing or zero factor and an out-of-range, ambiguous or overflowing value before it forms the
 * converted sentence. settledValue only puts a zero value box back to 1.
 */
#include "ConversionTable.h"

#include "shell/NumberText.h"

#include <algorithm>
#include <cmath>

namespace converter {

ConversionRow ConversionRow::of(const practice::Conversion &conversion)
{
    // The factor starts empty and is set only when the stored value parses to a finite number.
    ConversionRow row{conversion.aspect, conversion.si, conversion.gravimetric, std::nullopt, QString()};
    // The factor stays a number: its text is only what the grid shows, never read back.
    bool ok = false;
    const double factor = conversion.factor.toDouble(&ok);
    // A null, non-numeric, infinite or NaN factor leaves `factor` empty and shows the stored text
    // as it is, so summary later turns that row away.
    if (!conversion.factor.isNull() && ok && std::isfinite(factor)) {
        row.factor = factor;
        row.factorText = shell::shortestDouble(factor);
    } else {
        row.factorText = conversion.factor.toString();
    }
    return row;
}

// `error` must point to a string, since both failure paths write to it without a check.
std::optional<ConversionTable> ConversionTable::read(practice::Database &database, QString *error)
{
    const std::optional<QList<practice::Conversion>> conversions = database.conversions();
    if (!conversions) {
        *error = database.error();
        return std::nullopt;
    }
    // An empty table counts as a failure here, so a caller that gets a table always has at least
    // one row.
    if (conversions->isEmpty()) {
        *error = QStringLiteral("The conversions table of the database %1 is empty: there is nothing to convert.")
                     .arg(database.path());
        return std::nullopt;
    }
    QList<ConversionRow> rows;
    for (const practice::Conversion &conversion : *conversions)
        rows << ConversionRow::of(conversion);
    return ConversionTable(rows);
}

// The indices are sorted rather than the rows, so the original row `index` can be followed to its
// new place. For example, aspects B, A, C with index 0 give the order 1, 0, 2 and return 1. An
// index outside the rows returns -1.
int ConversionTable::sortKeeping(int index)
{
    QList<int> order(m_rows.size());
    for (int i = 0; i < order.size(); ++i)
        order[i] = i;
    std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
        return m_rows[a].aspect.compare(m_rows[b].aspect, Qt::CaseSensitive) < 0;
    });
    QList<ConversionRow> sorted;
    int moved = -1;
    for (int i = 0; i < order.size(); ++i) {
        sorted << m_rows[order[i]];
        if (order[i] == index)
            moved = i;
    }
    m_rows = sorted;
    return moved;
}

// An exact match wins first. Otherwise the case-insensitive pass gives -1 as soon as a second
// match turns up, so "glucose" finds nothing when both "Glucose" and "GLUCOSE" are present.
int ConversionTable::find(const QString &aspect) const
{
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].aspect == aspect)
            return i;
    int found = -1;
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows[i].aspect.compare(aspect, Qt::CaseInsensitive) == 0) {
            if (found >= 0)
                return -1;
            found = i;
        }
    }
    return found;
}

std::optional<QString> ConversionTable::summary(const ConversionRow &row, const QString &valueText, Direction direction,
                                                QString *error)
{
    if (!row.factor) {
        *error = QStringLiteral("The conversions table holds no conversion factor for %1.").arg(row.aspect);
        return std::nullopt;
    }
    // Only the gravimetric-to-SI direction divides by the factor, so a zero factor matters only
    // there; SI to gravimetric with factor 0 gives 0.
    if (direction == Direction::GravimetricToSi && *row.factor == 0.0) {
        *error = QStringLiteral("The conversion factor for %1 is 0, so a value in %2 cannot be converted to %3.")
                     .arg(row.aspect, row.gravimetric, row.si);
        return std::nullopt;
    }
    // The range is checked before the ambiguity check, so a huge comma-written value reports the
    // range problem.
    if (shell::leadingNumberOutOfRange(valueText)) {
        *error = QStringLiteral("The value to convert, %1, is too large or too small to convert.").arg(valueText);
        return std::nullopt;
    }
    // "12,000" is twelve or twelve thousand: a thousandfold question is asked, never guessed.
    if (shell::leadingNumberAmbiguous(valueText)) {
        *error = shell::ambiguousNumberMessage(QStringLiteral("Value to convert"));
        return std::nullopt;
    }
    const double value = shell::leadingNumber(valueText);
    const bool toGravimetric = direction == Direction::SiToGravimetric;
    // For example, with factor 18, a value of 5 gives 90 from SI to gravimetric, and 90 gives 5
    // the other way.
    const double result = toGravimetric ? value * *row.factor : value / *row.factor;
    // A finite value times a large factor can still overflow, for example 1e300 x 1e10 gives
    // infinity.
    if (!std::isfinite(result)) {
        *error = QStringLiteral("The value to convert, %1, is too large to convert.").arg(valueText);
        return std::nullopt;
    }
    // The general number format: up to 15 significant digits, no grouping, no trailing zeros.
    const QString converted = QString::number(result, 'g', 15);
    const QString from = toGravimetric ? row.si : row.gravimetric;
    const QString to = toGravimetric ? row.gravimetric : row.si;
    return QStringLiteral("For ") + row.aspect + QStringLiteral(": ") + valueText + QLatin1Char(' ') + from +
           QStringLiteral(" = ") + converted + QLatin1Char(' ') + to;
}

// The value is compared as read leniently, so "0" and "0.0" both become "1"; any other text is
// kept exactly as typed.
QString ConversionTable::settledValue(const QString &valueText)
{
    return shell::leadingNumber(valueText) == 0.0 ? QStringLiteral("1") : valueText;
}

}  // namespace converter
