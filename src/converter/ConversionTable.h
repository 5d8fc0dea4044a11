#pragma once

#include "practice/Database.h"

#include <QList>
#include <QString>
#include <optional>

namespace converter {

// One row of the converter's grid: value in the gravimetric unit = value in the SI unit x factor.
struct ConversionRow {
    QString aspect;
    QString si;
    QString gravimetric;
    std::optional<double> factor;  // none when the table holds no number there
    QString factorText;            // as the grid shows it

    static ConversionRow of(const practice::Conversion &conversion);
};

enum class Direction { SiToGravimetric, GravimetricToSi };

// The rows the converter shows, and what a selection says about one of them.
class ConversionTable {
public:
    // The table as read; a read failure or an empty table leaves a message naming the problem.
    static std::optional<ConversionTable> read(practice::Database &database, QString *error);
    explicit ConversionTable(QList<ConversionRow> rows = {}) : m_rows(std::move(rows)) {}

    const QList<ConversionRow> &rows() const { return m_rows; }

    // Sorts the rows by aspect, ascending, comparing case-sensitively; rows of equal aspect keep
    // their order. Returns the new index of the row at `index`.
    int sortKeeping(int index);

    // The row whose aspect is `aspect` exactly, else the only one equal to it in any letter case;
    // -1 when none (or several differ only in case).
    int find(const QString &aspect) const;

    // The summary of one row for a value as typed: "For Glucose: 5 mmol/l = 90 mg/dl". The value
    // is read leniently ("5abc" converts as 5) and shown as typed. Refused with a message when
    // the row has no factor, its factor is 0 in the gravimetric to SI direction, or the value is
    // written with an ambiguous comma ("12,000").
    static std::optional<QString> summary(const ConversionRow &row, const QString &valueText, Direction direction,
                                          QString *error);

    // A value box that reads as 0 goes back to "1".
    static QString settledValue(const QString &valueText);

private:
    QList<ConversionRow> m_rows;
};

}  // namespace converter
