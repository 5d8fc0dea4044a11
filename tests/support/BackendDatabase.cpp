/*
 * Gives tests one fresh practice database per backend. For SQLite it wraps a TempDatabase file.
 * For PostgreSQL it creates a uniquely named database on the test server and drops it in the
 * destructor. runDirect opens a short-lived raw connection for the create, drop and exec
 * statements, so nothing stays registered with QSqlDatabase between calls. A missing server
 * becomes a skip reason, or an error when the run demands one.
 */
#include "BackendDatabase.h"

#include "practice/Database.h"
#include "practice/DatabaseLocation.h"

#include <QAtomicInt>
#include <QCoreApplication>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Shared by connection names and server database names, so every call gets a fresh number;
// fetchAndAddRelaxed keeps numbers distinct even if tests create databases from several threads.
QAtomicInt databaseCounter;

// Runs `statements` on a direct connection to `location`; the driver's message, or empty.
QString runDirect(const practice::DatabaseLocation &location, const QStringList &statements)
{
    // QSqlDatabase keeps connections in a registry keyed by name, so each call registers its own
    // name and removes it again at the end.
    const QString name = QStringLiteral("BackendDatabase-raw#%1").arg(databaseCounter.fetchAndAddRelaxed(1));
    QString problem;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(location.isServer() ? QStringLiteral("QPSQL") : QStringLiteral("QSQLITE"), name);
        if (location.isServer()) {
            db.setHostName(location.host());
            db.setPort(location.port());
            db.setDatabaseName(location.databaseName());
            db.setUserName(location.user());
        } else {
            db.setDatabaseName(location.filePath());
        }
        if (!db.open()) {
            problem = db.lastError().text();
        } else {
            QSqlQuery query(db);
            for (const QString &statement : statements) {
                // Statements run in order and the first failure stops the rest; its driver text is
                // what the caller gets, and empty means all succeeded.
                if (!query.exec(statement)) {
                    problem = query.lastError().text();
                    break;
                }
            }
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return problem;
}

}  // namespace

QStringList BackendDatabase::backends()
{
    return {QStringLiteral("sqlite"), QStringLiteral("postgresql")};
}

QString BackendDatabase::serverUrl(QString *reason)
{
    const QString url = qEnvironmentVariable("VORLAN_TEST_PG_URL");
    // reason is only written when a pointer is given; the URL is still returned when the driver is
    // missing, so callers check the driver themselves, as the constructor does.
    if (url.isEmpty() && reason)
        *reason = QStringLiteral("no PostgreSQL test server: VORLAN_TEST_PG_URL is not set (scripts/test.sh starts one "
                                 "through scripts/with-test-postgres.sh)");
    else if (url.isEmpty() == false && !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")) && reason)
        *reason = QStringLiteral("Qt's PostgreSQL driver is not installed (libqt6sql6-psql)");
    return url;
}

BackendDatabase::BackendDatabase(const QString &backend, Content content) : m_backend(backend)
{
    // Any backend name other than "postgresql" gets a SQLite file; Content::Empty deletes the
    // created file, so the location names a file that does not yet exist.
    if (backend != QLatin1String("postgresql")) {
        m_file = std::make_unique<TempDatabase>();
        m_location = m_file->path();
        m_valid = m_file->isValid();
        m_error = m_file->error();
        if (content == Content::Empty && m_valid)
            QFile::remove(m_location);
        return;
    }
    m_server = true;
    QString reason;
    const QString url = serverUrl(&reason);
    const bool required = qEnvironmentVariable("VORLAN_TEST_PG_REQUIRED") == QLatin1String("1");
    // A required server turns the missing-server reason into an error, so the macro fails the test
    // instead of skipping it.
    if (url.isEmpty() || !QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        if (required)
            m_error = reason + QStringLiteral(", but this run requires it");
        else
            m_skipReason = reason;
        return;
    }
    const std::optional<practice::DatabaseLocation> server = practice::DatabaseLocation::parse(url, &m_error);
    if (!server)
        return;
    // Process id plus counter keeps parallel test processes apart, for example vorlan_t_4242_3.
    m_serverDatabase = QStringLiteral("vorlan_t_%1_%2")
                           .arg(QCoreApplication::applicationPid())
                           .arg(databaseCounter.fetchAndAddRelaxed(1));
    // Dropping first clears a database left by an earlier crashed run with the same name.
    m_error = runDirect(*server, {QStringLiteral("DROP DATABASE IF EXISTS %1").arg(m_serverDatabase),
                                  QStringLiteral("CREATE DATABASE %1").arg(m_serverDatabase)});
    if (!m_error.isEmpty()) {
        // Clearing the name keeps the destructor from dropping a database this object never
        // created.
        m_serverDatabase.clear();
        return;
    }
    m_location = practice::DatabaseLocation::server(server->host(), server->port(), m_serverDatabase, server->user(),
                                                    server->sslMode())
                     .text();
    m_valid = content == Content::Empty || practice::Database::create(m_location, &m_error);
}

BackendDatabase::~BackendDatabase()
{
    if (m_serverDatabase.isEmpty())
        return;
    // The URL is read again from the environment; WITH (FORCE) drops it even if a connection is
    // still open.
    const std::optional<practice::DatabaseLocation> server = practice::DatabaseLocation::parse(serverUrl(), nullptr);
    if (server)
        runDirect(*server, {QStringLiteral("DROP DATABASE IF EXISTS %1 WITH (FORCE)").arg(m_serverDatabase)});
}

bool BackendDatabase::exec(const QString &sql) const
{
    if (m_file)
        return m_file->exec(sql);
    const std::optional<practice::DatabaseLocation> location = practice::DatabaseLocation::parse(m_location, nullptr);
    // Each statement on the server opens a fresh direct connection, so nothing is held open
    // between calls.
    return location && runDirect(*location, {sql}).isEmpty();
}
