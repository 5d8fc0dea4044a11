#pragma once

#include "DatabaseLocation.h"
#include "TableLayout.h"

#include <QList>
#include <QPair>
#include <QSqlDatabase>
#include <QSqlError>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantMap>
#include <chrono>
#include <optional>

namespace practice {

// Values to write into a row, in writing order.
using FieldValues = QList<QPair<QString, QVariant>>;

struct Conversion {
    QString aspect;
    QString si;
    QString gravimetric;
    QVariant factor;  // the fifth column, read by position
};

// One named connection to the practice database, owned by one window (or one command) and
// closed when it is destroyed. The database is a file (SQLite) or a database on a PostgreSQL
// server (a postgresql:// location); what differs between the two is in SqlDialect. Opening
// checks that the file exists (or the server answers) and that it is a Vorlan database (all four
// tables present with their declared columns), so a page never half-loads.
// Every failure leaves a message in error() that names the database location and what is wrong.
class SqlDialect;

class Database {
public:
    Database(const Database &) = delete;
    Database &operator=(const Database &) = delete;
    Database(Database &&other) noexcept;
    Database &operator=(Database &&other) noexcept;
    ~Database();

    // Opens `path` (a file path or a server location) under a connection name unique to this instance; `owner` names
    // the window or command, for diagnostics ("frmProtoNeo").
    static std::optional<Database> open(const QString &path, const QString &owner, QString *error);

    // Creates a new database with its starting content: a new file, or the tables in an existing
    // empty server database. Refuses an existing file, or a server database that already holds
    // any of the practice's tables.
    // `withStartingContent` false leaves every table empty, the preview history's included (for a
    // copy of another database).
    static bool create(const QString &path, QString *error, bool withStartingContent = true);

    // Checks without keeping a connection open; used by the relocation command.
    static bool isVorlanDatabase(const QString &path, QString *error);

    // How long a statement waits for another workstation's write to finish before it gives up
    // with the busy message. Ten seconds unless a test shortens it; applies to connections
    // opened afterwards.
    static constexpr std::chrono::milliseconds defaultBusyTimeout{10000};
    static void setBusyTimeout(std::chrono::milliseconds timeout);
    static std::chrono::milliseconds busyTimeout();

    // What the user reads when the database stayed locked by another workstation past the wait.
    static QString busyMessage();
    // True for the driver's "database is busy / locked" errors.
    static bool isBusyError(const QSqlError &error);

    const QString &path() const { return m_path; }
    QSqlDatabase connection() const;
    QString error() const { return m_error; }
    // True when the last failure was the database being unavailable for the moment: another
    // workstation holding it past the wait (error() then holds busyMessage()), or the server
    // gone away (error() names the server and says nothing was stored; the next write connects
    // afresh). error() is then the whole message for the user.
    bool busy() const { return m_busy; }

    // The first (and only) row of Protocols or NeoProtocols, every declared field by name;
    // nullopt with error() set when the row is missing.
    std::optional<QVariantMap> readSingleRow(const TableLayout &layout);

    // Writes the given fields into the single row of `layout`'s table. Each value is checked
    // against the layout first (known field, text not longer than the field, numbers numeric);
    // nothing is written unless every value passes. Written in one transaction.
    bool writeSingleRow(const TableLayout &layout, const FieldValues &values);

    // Several single-row writes in one transaction: all are stored or none.
    bool writeSingleRows(const QList<QPair<const TableLayout *, FieldValues>> &writes);

    // A write transaction that takes the write lock before it reads anything (SQLite's BEGIN
    // IMMEDIATE, an advisory lock on the server), so that the busy wait applies to it: a transaction that reads first
    // and then wants to write cannot wait for another writer and fails at once. Between beginWrite() and commitWrite()
    // no other workstation writes. False with error() set; a failed commit is rolled back.
    bool beginWrite();
    bool commitWrite();
    void rollbackWrite();
    // Sets error() for a failure found outside this class: the busy message for a busy error,
    // otherwise `what` with the driver's text.
    bool reportFailure(const QString &what, const QSqlError &error = QSqlError());
    // Inside a write transaction: checks the values and overwrites the single row with them.
    bool updateSingleRow(const TableLayout &layout, const FieldValues &values);

    // Vets, in the order the table returns them (insertion order).
    std::optional<QStringList> vetNames();
    bool addVet(const QString &name);
    // Deletes the first row whose Name equals `name` exactly; false with error() when none does.
    bool deleteVet(const QString &name);

    std::optional<QList<Conversion>> conversions();

    // Checks values against a layout without touching the database; returns the first problem
    // as a message naming the field and its limit, or an empty string.
    static QString checkValues(const TableLayout &layout, const FieldValues &values);

    const DatabaseLocation &location() const { return m_location; }
    const SqlDialect &dialect() const;

    // How long opening a connection to a server waits for an answer.
    static constexpr int serverConnectTimeoutSeconds = 5;

private:
    Database() = default;
    bool fail(const QString &what);
    bool failWith(const QString &what, const QSqlError &error);
    bool serverLost();
    bool reconnect();

    DatabaseLocation m_location;
    QString m_path;
    QString m_connectionName;
    QString m_error;
    bool m_busy = false;
    bool m_lost = false;
};

}  // namespace practice
