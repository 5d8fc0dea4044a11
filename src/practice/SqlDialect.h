#pragma once

#include "TableLayout.h"

#include <QHash>
#include <QSet>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <optional>

namespace practice {

// What differs between the embedded SQLite file and a PostgreSQL server, and nothing else: every
// statement that is not plain standard SQL comes from here, so the rest of the database module
// reads and writes both the same way.
class SqlDialect {
public:
    enum class Kind { Sqlite, PostgreSql };

    static const SqlDialect &sqlite();
    static const SqlDialect &postgreSql();
    // By the connection's driver.
    static const SqlDialect &of(const QSqlDatabase &db);

    Kind kind() const { return m_kind; }
    bool isServer() const { return m_kind == Kind::PostgreSql; }
    QString driverName() const;

    // A column type for a declared field. Numbers are 64-bit floating point on both: PostgreSQL's
    // REAL is 4 bytes and would round every stored amount.
    QString columnType(FieldType type) const;
    QString createTable(const TableLayout &layout) const;

    // The expression that orders a table's rows as they were inserted and names one row. SQLite
    // has its rowid; on the server every table carries an explicit key column, placed last so that
    // the declared fields keep their positions.
    QString rowKey() const;
    // The name of that extra column, which is never part of a record; empty for SQLite.
    QString keyColumn() const;

    // The statements that start a write transaction holding the one write lock of the database
    // from its start, waiting at most `waitMs` for another workstation's write to finish.
    QStringList beginWrite(int waitMs) const;

    // The preview history's table and the rules that keep its entries as written.
    QStringList historyTableStatements(const QString &table) const;
    // Appended to the history's INSERT so that it hands back the new id; empty for SQLite.
    QString returningId() const;
    // After rows were copied in with their own ids: the statement that makes the next id follow
    // the highest one; empty where the database does that itself.
    QString followIds(const QString &table) const;

    // Every table of the current schema with its columns, read by one statement; nullopt with
    // `failure` set when it cannot be read.
    std::optional<QHash<QString, QSet<QString>>> columns(QSqlDatabase &db, QSqlError *failure) const;
    // Whether one table exists; nullopt with `failure` set when that cannot be read.
    std::optional<bool> hasTable(QSqlDatabase &db, const QString &table, QSqlError *failure) const;

private:
    explicit SqlDialect(Kind kind) : m_kind(kind) {}
    Kind m_kind;
};

}  // namespace practice
