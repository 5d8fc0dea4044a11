#pragma once

// A set of timings or ratios from repeated runs, summarised as the median with the lowest and
// highest run: the median holds on a busy machine, the range shows how busy it was.

#include <QList>
#include <QString>

class Samples {
public:
    void add(double value) { m_values << value; }
    bool isEmpty() const { return m_values.isEmpty(); }
    double median() const;
    double min() const;
    double max() const;
    // "12.30 ms (11.90–15.20)", with `unit` after the median.
    QString summary(const QString &unit, int decimals = 2) const;

private:
    QList<double> m_values;
};
