#include "Database.h"

#include "StartingContent.h"

#include <QAtomicInt>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

namespace practice {

namespace {

QAtomicInt connectionCounter;
QAtomicInt busyTimeoutMs(int(Database::defaultBusyTimeout.count()));

QString sqlType(FieldType type)
{
    switch (type) {
    case FieldType::Text: return QStringLiteral("TEXT");
    case FieldType::Number: return QStringLiteral("REAL");
    case FieldType::Integer: return QStringLiteral("INTEGER");
    }
    return QStringLiteral("TEXT");
}

QString createStatement(const TableLayout &layout)
{
    QStringList columns;
    for (const FieldDef &def : layout.fields) {
        QString column = quoted(def.name) + QLatin1Char(' ') + sqlType(def.type);
        if (def.name == QLatin1String("ID") && def.type == FieldType::Integer)
            column += QStringLiteral(" PRIMARY KEY");
        columns << column;
    }
    return QStringLiteral("CREATE TABLE %1 (%2)").arg(quoted(layout.table), columns.join(QStringLiteral(", ")));
}

// Checks that every declared table and column is present; returns what is missing. Everything is
// read by one statement, so a database locked by another workstation's write either waits and
// reads or fails with a busy error that the caller tells apart; it never looks like a table
// without columns.
QString schemaProblem(QSqlDatabase &db, QSqlError *failure)
{
    QSqlQuery query(db);
    if (!query.exec(QStringLiteral("SELECT m.name, p.name FROM sqlite_master AS m "
                                   "JOIN pragma_table_info(m.name) AS p WHERE m.type = 'table'"))) {
        *failure = query.lastError();
        return query.lastError().text();
    }
    QHash<QString, QSet<QString>> columns;
    while (query.next())
        columns[query.value(0).toString()].insert(query.value(1).toString());
    if (query.lastError().isValid()) {
        *failure = query.lastError();
        return query.lastError().text();
    }
    for (const TableLayout *layout : allLayouts()) {
        const auto table = columns.constFind(layout->table);
        if (table == columns.constEnd())
            return QStringLiteral("the table %1 is missing").arg(layout->table);
        for (const FieldDef &def : layout->fields)
            if (!table->contains(def.name))
                return QStringLiteral("the field \"%1\" of the table %2 is missing").arg(def.name, layout->table);
    }
    return QString();
}

QString driverText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

}  // namespace

Database::Database(Database &&other) noexcept
    : m_path(std::move(other.m_path)), m_connectionName(std::move(other.m_connectionName)),
      m_error(std::move(other.m_error)), m_busy(other.m_busy)
{
    other.m_connectionName.clear();
}

Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        this->~Database();
        new (this) Database(std::move(other));
    }
    return *this;
}

Database::~Database()
{
    if (m_connectionName.isEmpty())
        return;
    {
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

std::optional<Database> Database::open(const QString &path, const QString &owner, QString *error)
{
    auto report = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("The practice database %1 cannot be used: %2.").arg(path, what);
        return std::nullopt;
    };
    if (path.isEmpty())
        return report(QStringLiteral("no database file is set"));
    const QFileInfo info(path);
    if (!info.exists())
        return report(QStringLiteral("the file does not exist"));
    if (!info.isFile())
        return report(QStringLiteral("it is not a file"));
    if (!info.isReadable())
        return report(QStringLiteral("the file cannot be read"));

    Database database;
    database.m_path = path;
    database.m_connectionName = QStringLiteral("%1#%2").arg(owner).arg(connectionCounter.fetchAndAddRelaxed(1));
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), database.m_connectionName);
    db.setDatabaseName(path);
    // Several workstations share the file: wait a while for another one's write to finish.
    db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs.loadRelaxed()));
    if (!db.open()) {
        if (isBusyError(db.lastError()))
            return report(busyMessage());
        return report(driverText(db.lastError()));
    }
    QSqlError failure;
    const QString problem = schemaProblem(db, &failure);
    if (isBusyError(failure)) {
        if (error)
            *error = busyMessage();
        return std::nullopt;
    }
    if (!problem.isEmpty())
        return report(QStringLiteral("it is not a Vorlan database (%1)").arg(problem));
    return std::optional<Database>(std::move(database));
}

bool Database::create(const QString &path, QString *error)
{
    if (QFileInfo::exists(path)) {
        if (error)
            *error =
                QStringLiteral("%1 already exists; a new database is never written over an existing file.").arg(path);
        return false;
    }
    const QString name = QStringLiteral("create#%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QString problem;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(path);
        if (!db.open()) {
            problem = driverText(db.lastError());
        } else {
            QSqlQuery query(db);
            db.transaction();
            for (const TableLayout *layout : allLayouts()) {
                if (!query.exec(createStatement(*layout))) {
                    problem = driverText(query.lastError());
                    break;
                }
            }
            if (problem.isEmpty())
                problem = insertStartingContent(db);
            if (problem.isEmpty() && !db.commit())
                problem = driverText(db.lastError());
            if (!problem.isEmpty())
                db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!problem.isEmpty()) {
        QFile::remove(path);
        if (error)
            *error = QStringLiteral("The practice database %1 could not be created: %2.").arg(path, problem);
        return false;
    }
    return true;
}

bool Database::isVorlanDatabase(const QString &path, QString *error)
{
    return open(path, QStringLiteral("check"), error).has_value();
}

void Database::setBusyTimeout(std::chrono::milliseconds timeout)
{
    busyTimeoutMs.storeRelaxed(int(timeout.count()));
}

std::chrono::milliseconds Database::busyTimeout()
{
    return std::chrono::milliseconds(busyTimeoutMs.loadRelaxed());
}

QString Database::busyMessage()
{
    return QStringLiteral("The practice database is busy: another workstation has been writing to it for "
                          "longer than %1 seconds. Nothing was stored. Please try again in a moment.")
        .arg(busyTimeoutMs.loadRelaxed() / 1000.0);
}

bool Database::isBusyError(const QSqlError &error)
{
    if (!error.isValid())
        return false;
    // SQLITE_BUSY (5) and SQLITE_LOCKED (6), with or without their extended codes.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    if (ok && ((code & 0xff) == 5 || (code & 0xff) == 6))
        return true;
    const QString text = error.databaseText();
    return text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database is busy")) ||
           text.contains(QLatin1String("database table is locked"));
}

QSqlDatabase Database::connection() const
{
    return QSqlDatabase::database(m_connectionName, false);
}

bool Database::fail(const QString &what)
{
    m_busy = false;
    m_error = QStringLiteral("The practice database %1: %2.").arg(m_path, what);
    return false;
}

bool Database::reportFailure(const QString &what, const QSqlError &error)
{
    if (error.isValid())
        return failWith(what, error);
    return fail(what);
}

// A busy database gets the one message that tells the user what happened and what to do.
bool Database::failWith(const QString &what, const QSqlError &error)
{
    if (isBusyError(error)) {
        m_busy = true;
        m_error = busyMessage();
        return false;
    }
    return fail(QStringLiteral("%1 (%2)").arg(what, driverText(error)));
}

std::optional<QVariantMap> Database::readSingleRow(const TableLayout &layout)
{
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid LIMIT 1").arg(quoted(layout.table)))) {
        failWith(QStringLiteral("the table %1 cannot be read").arg(layout.table), query.lastError());
        return std::nullopt;
    }
    if (!query.next()) {
        fail(QStringLiteral("the table %1 has no row").arg(layout.table));
        return std::nullopt;
    }
    QVariantMap row;
    const QSqlRecord record = query.record();
    for (int i = 0; i < record.count(); ++i)
        row.insert(record.fieldName(i), query.value(i));
    return row;
}

QString Database::checkValues(const TableLayout &layout, const FieldValues &values)
{
    for (const auto &[name, value] : values) {
        const FieldDef *def = layout.field(name);
        if (!def)
            return QStringLiteral("the table %1 has no field \"%2\"").arg(layout.table, name);
        if (value.isNull())
            continue;
        if (def->type == FieldType::Text) {
            const int length = value.toString().size();
            if (length > def->maxChars)
                return QStringLiteral("\"%1\" holds at most %2 characters, not %3")
                    .arg(name)
                    .arg(def->maxChars)
                    .arg(length);
        } else {
            bool ok = false;
            value.toDouble(&ok);
            if (!ok || value.typeId() == QMetaType::QString)
                return QStringLiteral("\"%1\" must be a number").arg(name);
        }
    }
    return QString();
}

bool Database::writeSingleRows(const QList<QPair<const TableLayout *, FieldValues>> &writes)
{
    for (const auto &[layout, values] : writes) {
        const QString problem = checkValues(*layout, values);
        if (!problem.isEmpty())
            return fail(QStringLiteral("nothing was stored, because %1").arg(problem));
    }
    if (!beginWrite())
        return false;
    for (const auto &[layout, values] : writes) {
        if (!updateSingleRow(*layout, values)) {
            rollbackWrite();
            return false;
        }
    }
    return commitWrite();
}

bool Database::beginWrite()
{
    QSqlQuery begin(connection());
    if (!begin.exec(QStringLiteral("BEGIN IMMEDIATE")))
        return failWith(QStringLiteral("cannot start writing; nothing was stored"), begin.lastError());
    m_error.clear();
    m_busy = false;
    return true;
}

bool Database::commitWrite()
{
    QSqlQuery commit(connection());
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = commit.lastError();
        rollbackWrite();
        return failWith(QStringLiteral("the changes could not be saved; nothing was stored"), error);
    }
    m_error.clear();
    m_busy = false;
    return true;
}

void Database::rollbackWrite()
{
    QSqlQuery(connection()).exec(QStringLiteral("ROLLBACK"));
}

bool Database::updateSingleRow(const TableLayout &layout, const FieldValues &values)
{
    const QString problem = checkValues(layout, values);
    if (!problem.isEmpty())
        return fail(QStringLiteral("nothing was stored, because %1").arg(problem));
    QSqlDatabase db = connection();
    QSqlQuery find(db);
    if (!find.exec(QStringLiteral("SELECT rowid FROM %1 ORDER BY rowid LIMIT 1").arg(quoted(layout.table))))
        return failWith(QStringLiteral("the table %1 cannot be read; nothing was stored").arg(layout.table),
                        find.lastError());
    if (!find.next())
        return fail(QStringLiteral("the table %1 has no row; nothing was stored").arg(layout.table));
    const qlonglong rowid = find.value(0).toLongLong();
    find.finish();
    if (values.isEmpty())
        return true;
    QStringList assignments;
    for (const auto &entry : values)
        assignments << quoted(entry.first) + QStringLiteral(" = ?");
    QSqlQuery update(db);
    update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE rowid = ?")
                       .arg(quoted(layout.table), assignments.join(QStringLiteral(", "))));
    for (const auto &entry : values)
        update.addBindValue(entry.second);
    update.addBindValue(rowid);
    if (!update.exec())
        return failWith(QStringLiteral("the row of %1 could not be stored; nothing was stored").arg(layout.table),
                        update.lastError());
    return true;
}

bool Database::writeSingleRow(const TableLayout &layout, const FieldValues &values)
{
    return writeSingleRows({{&layout, values}});
}

std::optional<QStringList> Database::vetNames()
{
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("SELECT %1 FROM %2 ORDER BY rowid").arg(quoted("Name"), quoted("Vets")))) {
        fail(QStringLiteral("the vet list cannot be read (%1)").arg(driverText(query.lastError())));
        return std::nullopt;
    }
    QStringList names;
    while (query.next())
        names << query.value(0).toString();
    return names;
}

bool Database::addVet(const QString &name)
{
    const QString problem = checkValues(vetsLayout(), {{QStringLiteral("Name"), name}});
    if (!problem.isEmpty())
        return fail(QStringLiteral("the vet was not added, because %1").arg(problem));
    QSqlQuery query(connection());
    query.prepare(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(quoted("Vets"), quoted("Name")));
    query.addBindValue(name);
    if (!query.exec())
        return fail(QStringLiteral("the vet was not added (%1)").arg(driverText(query.lastError())));
    return true;
}

bool Database::deleteVet(const QString &name)
{
    QSqlQuery query(connection());
    query.prepare(
        QStringLiteral("DELETE FROM %1 WHERE rowid = (SELECT rowid FROM %1 WHERE %2 = ? ORDER BY rowid LIMIT 1)")
            .arg(quoted("Vets"), quoted("Name")));
    query.addBindValue(name);
    if (!query.exec())
        return fail(QStringLiteral("the vet was not deleted (%1)").arg(driverText(query.lastError())));
    if (query.numRowsAffected() < 1)
        return fail(QStringLiteral("%1 is not in the vet list").arg(name));
    return true;
}

std::optional<QList<Conversion>> Database::conversions()
{
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(quoted("conversions")))) {
        fail(QStringLiteral("the conversions cannot be read (%1)").arg(driverText(query.lastError())));
        return std::nullopt;
    }
    QList<Conversion> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        rows << Conversion{query.value(record.indexOf("Aspect")).toString(),
                           query.value(record.indexOf("SI")).toString(), query.value(record.indexOf("GV")).toString(),
                           record.count() > 4 ? query.value(4) : QVariant()};
    }
    return rows;
}

}  // namespace practice
