#pragma once

#include <QList>
#include <QPair>
#include <QString>

namespace practice {

// Copies a whole practice database from one location to another, a file or a server either way:
// the practice details and both protocol rows, the vets, the conversions and the preview history
// with its ids, each table's rows in their order. The target is made by the copy (a file that
// does not exist yet, or a server database that holds none of the practice's tables) and filled
// in one transaction; afterwards every table's rows are counted on both sides. A copy that fails
// leaves no target behind.
class DatabaseCopy {
public:
    using TableCounts = QList<QPair<QString, int>>;  // table, rows copied

    // The counts of the copied tables, or nothing with `error` set.
    static bool copy(const QString &from, const QString &to, TableCounts *counts, QString *error);
};

}  // namespace practice
