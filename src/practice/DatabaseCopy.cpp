/*
 * Moves a whole practice database into a freshly created, empty target. copy() opens the source
 * and refuses a target that reads as the same location. It has Database::create make the target
 * without starting content, then inserts the rows of each layout table, and of the preview history
 * when the source has one, inside a single write transaction on the target. Any failure up to and
 * including the commit goes through removeTarget(), so a retry starts from nothing. After the
 * commit every table is counted again on both sides and compared with the number of rows inserted.
 */
#include "DatabaseCopy.h"

#include "Database.h"
#include "PreviewHistory.h"
#include "SqlDialect.h"
#include "TableLayout.h"

#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace practice {

namespace {

// One table as the copy moves it: its columns by name, its rows in the source's order.
struct CopiedTable {
    QString table;
    QStringList columns;
    QString order;  // the ORDER BY expression on the source
};

// The preview history's columns, copied by name in this order; that table is not among
// allLayouts(), so its column list is kept here.
const QStringList &historyColumns()
{
    static const QStringList columns{"ID",       "Family",  "Code",   "CreatedAt", "Workstation", "UserName",
                                     "Protocol", "Patient", "Weight", "WtUnits",   "Record"};
    return columns;
}

// Each name goes through quoted() and the results are joined with ", "; the same list serves the
// SELECT and the INSERT, so values line up by position.
QString columnList(const QStringList &columns)
{
    QStringList quotedColumns;
    for (const QString &column : columns)
        quotedColumns << quoted(column);
    return quotedColumns.join(QStringLiteral(", "));
}

// Prefers the database's own message and falls back to Qt's combined text when that is empty, both
// trimmed.
QString driverText(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

std::optional<int> countRows(QSqlDatabase db, const QString &table, QString *error)
{
    QSqlQuery query(db);
    // A failed statement and a result with no row are reported alike; the count is the single
    // value of the first row.
    if (!query.exec(QStringLiteral("SELECT COUNT(*) FROM %1").arg(quoted(table))) || !query.next()) {
        *error = QStringLiteral("the rows of %1 cannot be counted (%2)").arg(table, driverText(query.lastError()));
        return std::nullopt;
    }
    return query.value(0).toInt();
}

// Copies the rows of one table inside the target's open transaction; the number copied.
std::optional<int> copyRows(QSqlDatabase source, QSqlDatabase target, const CopiedTable &table, QString *error)
{
    QSqlQuery read(source);
    // Forward-only, so the driver can hand rows over one by one instead of keeping the whole table
    // for scrolling back.
    read.setForwardOnly(true);
    if (!read.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY %3")
                       .arg(columnList(table.columns), quoted(table.table), table.order))) {
        *error = QStringLiteral("%1 cannot be read (%2)").arg(table.table, driverText(read.lastError()));
        return std::nullopt;
    }
    // One placeholder per column: three columns give "?, ?, ?".
    QStringList marks;
    for (qsizetype i = 0; i < table.columns.size(); ++i)
        marks << QStringLiteral("?");
    QSqlQuery write(target);
    // Prepared once and run once per source row with that row's values bound by position.
    if (!write.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(quoted(table.table), columnList(table.columns), marks.join(QStringLiteral(", "))))) {
        *error = QStringLiteral("%1 cannot be written (%2)").arg(table.table, driverText(write.lastError()));
        return std::nullopt;
    }
    int rows = 0;
    while (read.next()) {
        // Values are bound in the SELECT's column order, which is also the INSERT's column order.
        for (qsizetype i = 0; i < table.columns.size(); ++i)
            write.addBindValue(read.value(int(i)));
        if (!write.exec()) {
            *error = QStringLiteral("row %1 of %2 cannot be written (%3)")
                         .arg(rows + 1)
                         .arg(table.table, driverText(write.lastError()));
            return std::nullopt;
        }
        ++rows;
    }
    // next() returns false both at the end and on a read error; only lastError() tells them apart,
    // so a read broken midway is not taken for a complete table.
    if (read.lastError().isValid()) {
        *error = QStringLiteral("%1 cannot be read (%2)").arg(table.table, driverText(read.lastError()));
        return std::nullopt;
    }
    return rows;
}

// Removes what a failed copy made, so that the same copy can be tried again.
void removeTarget(const QString &to)
{
    QString ignored;
    // A location that cannot be read leaves nothing this code can find to remove.
    const std::optional<DatabaseLocation> location = DatabaseLocation::parse(to, &ignored);
    if (!location)
        return;
    if (!location->isServer()) {
        // A file target is simply deleted; copy() closes its target connection before calling
        // this.
        QFile::remove(to);
        return;
    }
    // The server database itself stays; only the practice's tables, the preview history and the
    // function named below are dropped, each statement's result ignored.
    std::optional<Database> target = Database::open(to, QStringLiteral("copy-db cleanup"), &ignored);
    if (!target)
        return;
    QSqlQuery drop(target->connection());
    for (const TableLayout *layout : allLayouts())
        drop.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(layout->table)));
    drop.exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(quoted(PreviewHistory::tableName())));
    drop.exec(QStringLiteral("DROP FUNCTION IF EXISTS \"PreviewHistory kept as written\"()"));
}

}  // namespace

bool DatabaseCopy::copy(const QString &from, const QString &to, TableCounts *counts, QString *error)
{
    QString problem;
    std::optional<Database> source = Database::open(from, QStringLiteral("copy-db source"), &problem);
    if (!source) {
        *error = problem;
        return false;
    }
    if (source->location().text() == DatabaseLocation::parse(to, nullptr).value_or(DatabaseLocation()).text()) {
        *error = QStringLiteral("The source and the target are the same database.");
        return false;
    }
    // The target is made here, empty; a target that already exists or holds the tables is refused.
    if (!Database::create(to, &problem, false)) {
        *error = problem;
        return false;
    }
    std::optional<Database> target = Database::open(to, QStringLiteral("copy-db target"), &problem);
    if (!target) {
        removeTarget(to);
        *error = problem;
        return false;
    }

    QList<CopiedTable> tables;
    // Every layout table is read in the order of the source dialect's row key, so the target
    // receives rows in the source's order.
    const QString sourceOrder = source->dialect().rowKey();
    for (const TableLayout *layout : allLayouts())
        tables << CopiedTable{layout->table, layout->fieldNames(), sourceOrder};
    QSqlError failure;
    QSqlDatabase sourceDb = source->connection();
    // nullopt means the check itself failed, which aborts the copy; false means the source has no
    // history and only the layout tables are copied.
    const std::optional<bool> hasHistory = source->dialect().hasTable(sourceDb, PreviewHistory::tableName(), &failure);
    if (!hasHistory) {
        // The target connection is closed before its file is removed or its tables dropped.
        target.reset();
        removeTarget(to);
        *error = QStringLiteral("The preview history of %1 cannot be read: %2.").arg(from, driverText(failure));
        return false;
    }
    if (*hasHistory)
        tables << CopiedTable{PreviewHistory::tableName(), historyColumns(), quoted(QStringLiteral("ID"))};

    TableCounts copied;
    // Shared exit for failures inside the transaction: roll back, close the target, remove it, and
    // wrap the reason as "Nothing was copied to ...".
    const auto abandon = [&](const QString &what) {
        target->rollbackWrite();
        target.reset();
        removeTarget(to);
        *error = QStringLiteral("Nothing was copied to %1: %2.").arg(to, what);
        return false;
    };
    // The write lock is taken before any row is inserted, so the busy wait applies from the start.
    if (!target->beginWrite())
        return abandon(target->error());
    QSqlDatabase targetDb = target->connection();
    for (const CopiedTable &table : tables) {
        const std::optional<int> rows = copyRows(sourceDb, targetDb, table, &problem);
        if (!rows)
            return abandon(problem);
        copied << qMakePair(table.table, *rows);
    }
    if (*hasHistory) {
        // Inserting explicit IDs can leave the target's id sequence behind them; the dialect gives
        // a statement that makes new IDs follow the copied ones, or an empty string when none is
        // needed.
        const QString follow = target->dialect().followIds(PreviewHistory::tableName());
        QSqlQuery query(targetDb);
        if (!follow.isEmpty() && !query.exec(follow))
            return abandon(
                QStringLiteral("the preview history's next id cannot be set (%1)").arg(driverText(query.lastError())));
    }
    // commitWrite() has already rolled back a failed commit, so only the connection and the target
    // remain to be dealt with.
    if (!target->commitWrite()) {
        problem = target->error();
        target.reset();
        removeTarget(to);
        *error = QStringLiteral("Nothing was copied to %1: %2").arg(to, problem);
        return false;
    }

    // Counted again on both sides, after the commit: what the target holds now is the copy.
    for (const auto &[table, rows] : copied) {
        const std::optional<int> inSource = countRows(sourceDb, table, &problem);
        // The target is counted only when the source count succeeded, so problem holds whichever
        // count failed.
        const std::optional<int> inTarget = inSource ? countRows(targetDb, table, &problem) : std::nullopt;
        if (!inSource || !inTarget) {
            *error = QStringLiteral("The copy to %1 could not be checked: %2.").arg(to, problem);
            return false;
        }
        // Both sides must equal the inserted count: 12 rows inserted with 13 in the source fails
        // here.
        if (*inSource != rows || *inTarget != rows) {
            *error = QStringLiteral("The copy to %1 does not match: %2 holds %3 rows in %4, the copy %5 of %6 "
                                    "copied.")
                         .arg(to, from)
                         .arg(*inSource)
                         .arg(table)
                         .arg(*inTarget)
                         .arg(rows);
            return false;
        }
    }
    // counts is filled only when every table has been copied and checked.
    if (counts)
        *counts = copied;
    return true;
}

}  // namespace practice
