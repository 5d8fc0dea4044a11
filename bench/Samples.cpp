/*
 * Computes the median, lowest and highest of the stored values. Each returns 0 when there are
 * none, so the summary of an empty set prints zeros.
 */
#include "Samples.h"

#include <algorithm>

double Samples::median() const
{
    if (m_values.isEmpty())
        return 0;
    QList<double> sorted = m_values;
    std::sort(sorted.begin(), sorted.end());
    const qsizetype middle = sorted.size() / 2;
    // An even count averages the two middle values: {1,3,4,8} gives (3+4)/2 = 3.5.
    return sorted.size() % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
}

double Samples::min() const
{
    return m_values.isEmpty() ? 0 : *std::min_element(m_values.cbegin(), m_values.cend());
}

double Samples::max() const
{
    return m_values.isEmpty() ? 0 : *std::max_element(m_values.cbegin(), m_values.cend());
}

QString Samples::summary(const QString &unit, int decimals) const
{
    return QStringLiteral("%1%2 (%3–%4)")
        .arg(median(), 0, 'f', decimals)
        .arg(unit)
        .arg(min(), 0, 'f', decimals)
        .arg(max(), 0, 'f', decimals);
}
