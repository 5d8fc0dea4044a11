/*
 * Opens, creates and writes the practice database, which is either a SQLite file shared by several
 * workstations or a PostgreSQL server database. open checks the location, opens a uniquely named
 * Qt connection and verifies every declared table and column; create refuses to write over
 * existing data and builds the schema in one transaction. Writes run as beginWrite, then
 * updateSingleRow for each row, then commitWrite. Every failure goes through fail or failWith,
 * which set m_error and m_busy and tell a busy database, a lost server connection and a refused
 * statement apart. A lost server connection sets m_lost, so the next beginWrite reconnects before
 * writing.
 */
#include "Database.h"

#include "PreviewHistory.h"
#include "SqlDialect.h"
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

// Numbers every connection name so that no two connections share a Qt connection name, since
// adding a connection under an existing name replaces the old one.
QAtomicInt connectionCounter;
// A process-wide busy timeout. It is read when a SQLite connection is opened, by every beginWrite
// and by busyMessage, so changing it also changes the seconds the user is told.
QAtomicInt busyTimeoutMs(int(Database::defaultBusyTimeout.count()));

// Checks that every declared table and column is present; returns what is missing. Everything is
// read by one statement, so a database locked by another workstation's write either waits and
// reads or fails with a busy error that the caller tells apart; it never looks like a table
// without columns.
QString schemaProblem(QSqlDatabase &db, QSqlError *failure)
{
    // Reads all tables with their column names in one go; an empty result means the read failed
    // and failure holds why.
    const auto columns = SqlDialect::of(db).columns(db, failure);
    if (!columns)
        return failure->text();
    // Stops at the first missing table or field. Tables and columns beyond the declared ones are
    // not reported.
    for (const TableLayout *layout : allLayouts()) {
        const auto table = columns->constFind(layout->table);
        if (table == columns->constEnd())
            return QStringLiteral("the table %1 is missing").arg(layout->table);
        for (const FieldDef &def : layout->fields)
            if (!table->contains(def.name))
                return QStringLiteral("the field \"%1\" of the table %2 is missing").arg(def.name, layout->table);
    }
    return QString();
}

// Prefers the driver's own words and falls back to Qt's combined text when the driver gave none.
QString driverText(const QSqlError &error)
{
    QString text = error.databaseText().trimmed();
    if (text.isEmpty())
        text = error.text().trimmed();
    return text;
}

}  // namespace

// The moved-from object's connection name is cleared, so its destructor leaves alone the
// connection this object now owns.
Database::Database(Database &&other) noexcept
    : m_location(std::move(other.m_location)), m_path(std::move(other.m_path)),
      m_connectionName(std::move(other.m_connectionName)), m_error(std::move(other.m_error)), m_busy(other.m_busy),
      m_lost(other.m_lost)
{
    other.m_connectionName.clear();
}

// Implemented as destroy-then-rebuild: this object's own connection is closed and removed first,
// then the other's state is taken over.
Database &Database::operator=(Database &&other) noexcept
{
    if (this != &other) {
        this->~Database();
        new (this) Database(std::move(other));
    }
    return *this;
}

// A moved-from or never-opened object has no connection name and nothing to release.
Database::~Database()
{
    if (m_connectionName.isEmpty())
        return;
    {
        // The handle lives in its own scope so that it is gone before removeDatabase, which Qt
        // warns about while copies of the connection still exist.
        QSqlDatabase db = QSqlDatabase::database(m_connectionName, false);
        if (db.isOpen())
            db.close();
    }
    QSqlDatabase::removeDatabase(m_connectionName);
}

namespace {

// What the user reads when the server cannot be reached: which server, and, for a write, that
// nothing was stored and that trying again is the way on.
QString serverUnreachableMessage(const DatabaseLocation &location, const QSqlError &error, bool writing)
{
    // libpq's own words run over several indented lines and end in their own punctuation.
    QString reason = driverText(error).simplified();
    // Drops trailing periods and question marks so the sentence's own full stop is not doubled;
    // for example, "Connection refused?" becomes "Connection refused".
    while (reason.endsWith(QLatin1Char('.')) || reason.endsWith(QLatin1Char('?')))
        reason.chop(1);
    QString text = QStringLiteral("The practice database server %1:%2 (database %3) cannot be reached: %4.")
                       .arg(location.host())
                       .arg(location.port())
                       .arg(location.databaseName(), reason);
    if (writing)
        text += QStringLiteral(" Nothing was stored. What was typed stays on the page; please try again when the "
                               "server is back.");
    return text;
}

// The server's address and options for a new connection; the password, if any, is libpq's to
// find (~/.pgpass, PGPASSWORD, PGSERVICE).
void configureServerConnection(QSqlDatabase &db, const DatabaseLocation &location)
{
    db.setHostName(location.host());
    db.setPort(location.port());
    db.setDatabaseName(location.databaseName());
    if (!location.user().isEmpty())
        db.setUserName(location.user());
    // Qt's PostgreSQL driver takes its options as one string with the entries separated by
    // semicolons.
    QStringList options{QStringLiteral("connect_timeout=%1").arg(Database::serverConnectTimeoutSeconds),
                        QStringLiteral("application_name=vorlan")};
    if (!location.sslMode().isEmpty())
        options << QStringLiteral("sslmode=") + location.sslMode();
    db.setConnectOptions(options.join(QLatin1Char(';')));
}

QString serverDriverMissing()
{
    return QStringLiteral("this workstation has no PostgreSQL driver for Qt (the package libqt6sql6-psql)");
}

}  // namespace

std::optional<Database> Database::open(const QString &path, const QString &owner, QString *error)
{
    // Wraps a reason in the standard sentence naming the path. A malformed location, a server that
    // cannot be reached and a busy database get their own complete messages instead.
    auto report = [&](const QString &what) {
        if (error)
            *error = QStringLiteral("The practice database %1 cannot be used: %2.").arg(path, what);
        return std::nullopt;
    };
    if (path.isEmpty())
        return report(QStringLiteral("no database file is set"));
    QString locationProblem;
    const std::optional<DatabaseLocation> location = DatabaseLocation::parse(path, &locationProblem);
    if (!location) {
        if (error)
            *error = locationProblem;
        return std::nullopt;
    }
    // A server location only needs the driver to be present; a file must already exist, be a
    // regular file and be readable before a connection is made.
    if (location->isServer()) {
        if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")))
            return report(serverDriverMissing());
    } else {
        const QFileInfo info(path);
        if (!info.exists())
            return report(QStringLiteral("the file does not exist"));
        if (!info.isFile())
            return report(QStringLiteral("it is not a file"));
        if (!info.isReadable())
            return report(QStringLiteral("the file cannot be read"));
    }

    Database database;
    database.m_location = *location;
    database.m_path = location->text();
    // For example, owner "check" and counter 7 give "check#7".
    database.m_connectionName = QStringLiteral("%1#%2").arg(owner).arg(connectionCounter.fetchAndAddRelaxed(1));
    const SqlDialect &dialect = location->isServer() ? SqlDialect::postgreSql() : SqlDialect::sqlite();
    QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), database.m_connectionName);
    if (location->isServer()) {
        configureServerConnection(db, *location);
    } else {
        db.setDatabaseName(path);
        // Several workstations share the file: wait a while for another one's write to finish.
        db.setConnectOptions(QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(busyTimeoutMs.loadRelaxed()));
    }
    // A busy error is checked first, so a locked file or server is reported as busy rather than
    // unreachable.
    if (!db.open()) {
        if (isBusyError(db.lastError()))
            return report(busyMessage());
        if (location->isServer()) {
            if (error)
                *error = serverUnreachableMessage(*location, db.lastError(), false);
            return std::nullopt;
        }
        return report(driverText(db.lastError()));
    }
    QSqlError failure;
    // The schema is checked on the open connection; a busy failure during this read is reported as
    // busy instead of as "not a Vorlan database".
    const QString problem = schemaProblem(db, &failure);
    if (isBusyError(failure)) {
        if (error)
            *error = busyMessage();
        return std::nullopt;
    }
    if (!problem.isEmpty())
        return report(QStringLiteral("it is not a Vorlan database (%1)").arg(problem));
    // Moving clears the local object's connection name, so its destructor leaves the connection
    // open for the returned object.
    return std::optional<Database>(std::move(database));
}

namespace {

// Creates the tables and the starting content inside one transaction; the driver's message, or
// an empty string. On the server the history's table is made here too, so that a role with only
// the rights to read and write rows can store previews.
QString createSchema(QSqlDatabase &db, bool withStartingContent)
{
    const SqlDialect &dialect = SqlDialect::of(db);
    QSqlQuery query(db);
    // Every statement, the starting content included, runs inside this transaction, so a failure
    // leaves nothing behind.
    if (!query.exec(QStringLiteral("BEGIN")))
        return driverText(query.lastError());
    QString problem;
    for (const TableLayout *layout : allLayouts()) {
        if (!query.exec(dialect.createTable(*layout))) {
            problem = driverText(query.lastError());
            break;
        }
    }
    if (problem.isEmpty() && withStartingContent)
        problem = insertStartingContent(db);
    // The history table is made on any server, and in a SQLite file only when no starting content
    // is inserted.
    if (problem.isEmpty() && (dialect.isServer() || !withStartingContent)) {
        QSqlError failure;
        if (!PreviewHistory::ensureTable(db, &failure))
            problem = driverText(failure);
    }
    if (problem.isEmpty() && !query.exec(QStringLiteral("COMMIT")))
        problem = driverText(query.lastError());
    // Rolls back after any failure, a failed COMMIT included, using a fresh query on the same
    // connection.
    if (!problem.isEmpty())
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
    return problem;
}

}  // namespace

bool Database::create(const QString &path, QString *error, bool withStartingContent)
{
    QString locationProblem;
    const std::optional<DatabaseLocation> location = DatabaseLocation::parse(path, &locationProblem);
    if (!location) {
        if (error)
            *error = locationProblem;
        return false;
    }
    // A file path must not exist yet: SQLite creates the file when it is opened, which is why a
    // failed creation can delete it afterwards.
    if (!location->isServer() && QFileInfo::exists(path)) {
        if (error)
            *error =
                QStringLiteral("%1 already exists; a new database is never written over an existing file.").arg(path);
        return false;
    }
    if (location->isServer() && !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        if (error)
            *error = QStringLiteral("The practice database %1 could not be created: %2.")
                         .arg(location->text(), serverDriverMissing());
        return false;
    }
    // Uses the "create#" prefix with the shared counter, so this temporary connection never
    // clashes with the names used by open.
    const QString name = QStringLiteral("create#%1").arg(connectionCounter.fetchAndAddRelaxed(1));
    QString problem;
    bool refused = false;
    {
        const SqlDialect &dialect = location->isServer() ? SqlDialect::postgreSql() : SqlDialect::sqlite();
        QSqlDatabase db = QSqlDatabase::addDatabase(dialect.driverName(), name);
        if (location->isServer())
            configureServerConnection(db, *location);
        else
            db.setDatabaseName(path);
        if (!db.open()) {
            problem = location->isServer() ? serverUnreachableMessage(*location, db.lastError(), false)
                                           : driverText(db.lastError());
            // refused marks messages that are already complete sentences; they go to the caller
            // unwrapped.
            refused = location->isServer();
        } else {
            // A server database is made by its administrator and handed over empty; one that
            // already holds a practice's tables is never written over.
            QSqlError failure;
            const auto columns = dialect.columns(db, &failure);
            if (!columns) {
                problem = driverText(failure);
            } else {
                QStringList present;
                for (const TableLayout *layout : allLayouts())
                    if (columns->contains(layout->table))
                        present << layout->table;
                // The history table also counts as existing content.
                if (columns->contains(PreviewHistory::tableName()))
                    present << PreviewHistory::tableName();
                if (!present.isEmpty()) {
                    problem = QStringLiteral("%1 already holds the tables %2; a new database is never written over "
                                             "an existing one.")
                                  .arg(location->text(), present.join(QStringLiteral(", ")));
                    refused = true;
                } else {
                    problem = createSchema(db, withStartingContent);
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    if (!problem.isEmpty()) {
        // The file did not exist before this call, so removing it only undoes what this call made.
        if (!location->isServer())
            QFile::remove(path);
        if (error)
            *error = refused ? problem
                             : QStringLiteral("The practice database %1 could not be created: %2.")
                                   .arg(location->text(), problem);
        return false;
    }
    return true;
}

bool Database::isVorlanDatabase(const QString &path, QString *error)
{
    // Opens a throwaway connection named after "check", which is closed and removed when the
    // temporary result is destroyed.
    return open(path, QStringLiteral("check"), error).has_value();
}

void Database::setBusyTimeout(std::chrono::milliseconds timeout)
{
    // Existing SQLite connections keep the timeout they were opened with; only new connections and
    // the statements of the next beginWrite use the new value.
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
    // An invalid error, meaning no error at all, is never busy.
    if (!error.isValid())
        return false;
    // PostgreSQL: a lock not granted within lock_timeout; a deadlock or serialisation conflict,
    // which a second try resolves as well.
    const QString state = error.nativeErrorCode();
    if (state == QLatin1String("55P03") || state == QLatin1String("40P01") || state == QLatin1String("40001"))
        return true;
    // SQLITE_BUSY (5) and SQLITE_LOCKED (6), with or without their extended codes.
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok);
    // Extended SQLite codes keep the primary code in the low byte; for example, 261 & 0xff is 5,
    // so it counts as busy.
    if (ok && ((code & 0xff) == 5 || (code & 0xff) == 6))
        return true;
    // When there is no numeric code, the driver's message text decides.
    const QString text = error.databaseText();
    return text.contains(QLatin1String("database is locked")) || text.contains(QLatin1String("database is busy")) ||
           text.contains(QLatin1String("database table is locked"));
}

QSqlDatabase Database::connection() const
{
    // Passing false looks up the named connection without trying to open it.
    return QSqlDatabase::database(m_connectionName, false);
}

bool Database::fail(const QString &what)
{
    // A plain failure clears the busy flag, so an earlier busy state is not carried over into an
    // unrelated error.
    m_busy = false;
    m_error = QStringLiteral("The practice database %1: %2.").arg(m_path, what);
    return false;
}

bool Database::reportFailure(const QString &what, const QSqlError &error)
{
    // An invalid error means the driver reported nothing, so only the plain description is kept.
    if (error.isValid())
        return failWith(what, error);
    return fail(what);
}

// A busy database gets the one message that tells the user what happened and what to do.
bool Database::failWith(const QString &what, const QSqlError &error)
{
    // The busy check comes before serverLost, because serverLost probes the connection and may
    // close it.
    if (isBusyError(error)) {
        m_busy = true;
        m_error = busyMessage();
        return false;
    }
    // A lost server also sets m_busy: in both cases the user is told to try again, and the write
    // message says nothing was stored.
    if (serverLost()) {
        m_busy = true;
        m_error = serverUnreachableMessage(m_location, error, true);
        return false;
    }
    return fail(QStringLiteral("%1 (%2)").arg(what, driverText(error)));
}

std::optional<QVariantMap> Database::readSingleRow(const TableLayout &layout)
{
    QSqlQuery query(connection());
    const SqlDialect &dialect = this->dialect();
    // Takes the row with the lowest row key as the table's single row.
    if (!query.exec(
            QStringLiteral("SELECT * FROM %1 ORDER BY %2 LIMIT 1").arg(quoted(layout.table), dialect.rowKey()))) {
        failWith(QStringLiteral("the table %1 cannot be read").arg(layout.table), query.lastError());
        return std::nullopt;
    }
    if (!query.next()) {
        fail(QStringLiteral("the table %1 has no row").arg(layout.table));
        return std::nullopt;
    }
    QVariantMap row;
    const QSqlRecord record = query.record();
    // The dialect's key column is left out of the map, unless the dialect names no key column, in
    // which case every column is kept.
    for (int i = 0; i < record.count(); ++i)
        if (record.fieldName(i) != dialect.keyColumn() || dialect.keyColumn().isEmpty())
            row.insert(record.fieldName(i), query.value(i));
    return row;
}

QString Database::checkValues(const TableLayout &layout, const FieldValues &values)
{
    // Checks every value before anything is written and reports only the first problem.
    for (const auto &[name, value] : values) {
        const FieldDef *def = layout.field(name);
        if (!def)
            return QStringLiteral("the table %1 has no field \"%2\"").arg(layout.table, name);
        // A null value is accepted for a field of any type.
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
            // A number must convert to double and must not arrive as a string; the string "12" is
            // refused even though it converts.
            if (!ok || value.typeId() == QMetaType::QString)
                return QStringLiteral("\"%1\" must be a number").arg(name);
        }
    }
    return QString();
}

bool Database::writeSingleRows(const QList<QPair<const TableLayout *, FieldValues>> &writes)
{
    // All batches are validated first, so one bad value refuses the whole write before any
    // transaction starts.
    for (const auto &[layout, values] : writes) {
        const QString problem = checkValues(*layout, values);
        if (!problem.isEmpty())
            return fail(QStringLiteral("nothing was stored, because %1").arg(problem));
    }
    if (!beginWrite())
        return false;
    // Every row is updated in one transaction; the first failure rolls all of them back.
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
    // A connection to a server that went away is opened afresh here, before anything is written:
    // the first write after the server is back goes through.
    if (m_lost && !reconnect())
        return false;
    // Runs the dialect's statements that start a write, which take the busy timeout, and rolls
    // back after any statement fails.
    const auto begin = [this](QSqlError *failure) {
        QSqlQuery query(connection());
        for (const QString &statement : dialect().beginWrite(busyTimeoutMs.loadRelaxed())) {
            if (!query.exec(statement)) {
                *failure = query.lastError();
                rollbackWrite();
                return false;
            }
        }
        return true;
    };
    QSqlError failure;
    if (!begin(&failure)) {
        // The server may have restarted since this connection was opened; one more try on a new
        // connection, as nothing has been written yet.
        if (isBusyError(failure) || !serverLost() || !reconnect() || !begin(&failure))
            return failWith(QStringLiteral("cannot start writing; nothing was stored"), failure);
    }
    // On success, any earlier error and busy state are cleared.
    m_error.clear();
    m_busy = false;
    return true;
}

bool Database::commitWrite()
{
    QSqlQuery commit(connection());
    if (!commit.exec(QStringLiteral("COMMIT"))) {
        const QSqlError error = commit.lastError();
        // The rollback comes before failWith, whose server probe would otherwise run inside the
        // failed transaction.
        rollbackWrite();
        return failWith(QStringLiteral("the changes could not be saved; nothing was stored"), error);
    }
    m_error.clear();
    m_busy = false;
    return true;
}

void Database::rollbackWrite()
{
    // A connection the server ended has nothing left to roll back: the server dropped it all.
    QSqlDatabase db = connection();
    // A closed connection is skipped rather than sent a ROLLBACK.
    if (db.isOpen())
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
}

bool Database::updateSingleRow(const TableLayout &layout, const FieldValues &values)
{
    // Values are checked here as well, so a direct call cannot write unchecked values.
    const QString problem = checkValues(layout, values);
    if (!problem.isEmpty())
        return fail(QStringLiteral("nothing was stored, because %1").arg(problem));
    QSqlDatabase db = connection();
    const QString rowKey = dialect().rowKey();
    QSqlQuery find(db);
    // Finds the key of the lowest-keyed row; the update then targets exactly that row.
    if (!find.exec(QStringLiteral("SELECT %2 FROM %1 ORDER BY %2 LIMIT 1").arg(quoted(layout.table), rowKey)))
        return failWith(QStringLiteral("the table %1 cannot be read; nothing was stored").arg(layout.table),
                        find.lastError());
    if (!find.next())
        return fail(QStringLiteral("the table %1 has no row; nothing was stored").arg(layout.table));
    const qlonglong rowid = find.value(0).toLongLong();
    // Releases the SELECT before the UPDATE runs on the same connection.
    find.finish();
    // With no values, success only confirms that the row exists.
    if (values.isEmpty())
        return true;
    QStringList assignments;
    for (const auto &entry : values)
        assignments << quoted(entry.first) + QStringLiteral(" = ?");
    QSqlQuery update(db);
    // For example, values Name and Weight give UPDATE <table> SET <Name> = ?, <Weight> = ? WHERE
    // <key> = ?, bound in the same order, followed by the row key.
    update.prepare(QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                       .arg(quoted(layout.table), assignments.join(QStringLiteral(", ")), rowKey));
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
    // Failures here use fail, not failWith, so a busy database reads as an ordinary failure.
    QSqlQuery query(connection());
    if (!query.exec(
            QStringLiteral("SELECT %1 FROM %2 ORDER BY %3").arg(quoted("Name"), quoted("Vets"), dialect().rowKey()))) {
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
    // The name is checked against the length limit of the vet table's Name field.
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
    // Deletes a single row with that name, the one with the lowest key, even when the name appears
    // more than once.
    query.prepare(QStringLiteral("DELETE FROM %1 WHERE %3 = (SELECT %3 FROM %1 WHERE %2 = ? ORDER BY %3 LIMIT 1)")
                      .arg(quoted("Vets"), quoted("Name"), dialect().rowKey()));
    query.addBindValue(name);
    if (!query.exec())
        return fail(QStringLiteral("the vet was not deleted (%1)").arg(driverText(query.lastError())));
    // No affected row means the name was not in the list.
    if (query.numRowsAffected() < 1)
        return fail(QStringLiteral("%1 is not in the vet list").arg(name));
    return true;
}

std::optional<QList<Conversion>> Database::conversions()
{
    QSqlQuery query(connection());
    if (!query.exec(QStringLiteral("SELECT * FROM %1 ORDER BY %2").arg(quoted("conversions"), dialect().rowKey()))) {
        fail(QStringLiteral("the conversions cannot be read (%1)").arg(driverText(query.lastError())));
        return std::nullopt;
    }
    QList<Conversion> rows;
    while (query.next()) {
        const QSqlRecord record = query.record();
        // The first three columns are found by name; a fifth column, when the table has more than
        // four, is taken by position and is otherwise a null value.
        rows << Conversion{query.value(record.indexOf("Aspect")).toString(),
                           query.value(record.indexOf("SI")).toString(), query.value(record.indexOf("GV")).toString(),
                           record.count() > 4 ? query.value(4) : QVariant()};
    }
    return rows;
}

const SqlDialect &Database::dialect() const
{
    // The dialect follows the location, so a moved-from or default object gives the SQLite
    // dialect.
    return m_location.isServer() ? SqlDialect::postgreSql() : SqlDialect::sqlite();
}

// After a failure on a server connection: whether the connection itself is gone (the server
// stopped, restarted or the network dropped) rather than the statement refused. A lost connection
// is closed, to be opened afresh by the next write.
bool Database::serverLost()
{
    // A file connection is never treated as lost.
    if (!m_location.isServer())
        return false;
    QSqlDatabase db = connection();
    if (db.isOpen()) {
        // The ROLLBACK comes first because PostgreSQL ignores statements in an aborted
        // transaction, which would make the probe fail on a live connection.
        QSqlQuery(db).exec(QStringLiteral("ROLLBACK"));
        QSqlQuery probe(db);
        if (probe.exec(QStringLiteral("SELECT 1")))
            return false;
        // A connection that fails even the probe is closed, and the next write opens it afresh.
        db.close();
    }
    m_lost = true;
    return true;
}

bool Database::reconnect()
{
    QSqlDatabase db = connection();
    if (db.isOpen())
        db.close();
    // On failure the connection stays marked as lost and busy, with the message for a write that
    // was not stored.
    if (!db.open()) {
        m_lost = true;
        m_busy = true;
        m_error = serverUnreachableMessage(m_location, db.lastError(), true);
        return false;
    }
    m_lost = false;
    return true;
}

}  // namespace practice
