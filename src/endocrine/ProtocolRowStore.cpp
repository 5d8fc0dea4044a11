/*
 * Stores one preview's field values into the first row of the Protocols table and returns that row
 * as it was read back inside the same transaction. The values are checked against the layout
 * before a transaction opens. After that, every failure goes through one helper that rolls back
 * and words the error, so the previous record stays as it was. A table with no row is an error;
 * nothing is inserted.
 */
#include "ProtocolRowStore.h"

#include "practice/TableLayout.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace endocrine {

namespace {

// The driver's text trimmed, and empty when there is no detail to add.
QString driverText(const QSqlError &error)
{
    return error.text().trimmed();
}

}  // namespace

std::optional<QVariantMap> storeProtocolRow(practice::Database &database, const practice::FieldValues &values,
                                            QString *error)
{
    const practice::TableLayout &layout = practice::protocolsLayout();
    // A non-empty problem stops here, before a transaction is opened or anything is written.
    const QString problem = practice::Database::checkValues(layout, values);
    if (!problem.isEmpty()) {
        *error = QStringLiteral("The test record was not stored, because %1.").arg(problem);
        return std::nullopt;
    }
    const QString table = practice::quoted(layout.table);
    QSqlDatabase db = database.connection();
    if (!db.transaction()) {
        *error = QStringLiteral("The test record could not be stored: the database %1 cannot start writing (%2).")
                     .arg(database.path(), driverText(db.lastError()));
        return std::nullopt;
    }
    // Every failure after the transaction starts must roll back. This lambda rolls back, sets the
    // error and returns nullopt, so each failure site can return its result directly. An empty
    // driver text leaves out the parentheses.
    auto failed = [&](const QString &what, const QSqlError &sqlError) -> std::optional<QVariantMap> {
        db.rollback();
        const QString detail = driverText(sqlError);
        *error = QStringLiteral("The test record could not be stored: %1%2. The previous record is unchanged.")
                     .arg(what, detail.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(detail));
        return std::nullopt;
    };

    QSqlQuery find(db);
    // The row with the lowest rowid is the one written and read back.
    if (!find.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(table)))
        return failed(QStringLiteral("the table Protocols cannot be read"), find.lastError());
    if (!find.next())
        return failed(QStringLiteral("the table Protocols has no row"), QSqlError());
    const qlonglong rowid = find.value(0).toLongLong();
    // Ends the select before the same connection writes.
    find.finish();

    // Column names are quoted and values bound by position. The bind order below must match these
    // assignments, with rowid bound last for the WHERE.
    QStringList assignments;
    for (const auto &entry : values)
        assignments << practice::quoted(entry.first) + QStringLiteral(" = ?");
    QSqlQuery update(db);
    update.prepare(
        QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?").arg(table, assignments.join(QStringLiteral(", "))));
    for (const auto &entry : values)
        update.addBindValue(entry.second);
    update.addBindValue(rowid);
    if (!update.exec())
        return failed(QStringLiteral("the row of Protocols could not be written"), update.lastError());

    QSqlQuery read(db);
    read.prepare(QStringLiteral("SELECT * FROM %1 WHERE rowid = ?").arg(table));
    read.addBindValue(rowid);
    if (!read.exec() || !read.next())
        return failed(QStringLiteral("the row of Protocols could not be read back"), read.lastError());
    QVariantMap row;
    const QSqlRecord record = read.record();
    // Every column of the row goes to the caller keyed by its name, not only the fields written.
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), read.value(i));
    read.finish();

    // A failed commit also goes through the rollback path.
    if (!db.commit())
        return failed(QStringLiteral("the changes could not be saved"), db.lastError());
    return row;
}

}  // namespace endocrine
