/*
 * Creates a practice database file in a temporary folder and points the shared application state
 * at that folder and file, so the code under test finds it. exec runs SQL through the normal open,
 * or through a bare SQLite connection when the file fails its checks.
 */
#include "TempDatabase.h"

#include "practice/Database.h"
#include "shell/AppState.h"

#include <QSqlError>
#include <QSqlQuery>

TempDatabase::TempDatabase()
{
    // m_valid is false when either the folder or the database creation fails; the application
    // state is set either way.
    m_valid = m_dir.isValid() && practice::Database::create(path(), &m_error);
    shell::AppState::instance().databaseFolder = folder();
    shell::AppState::instance().databasePath = path();
}

QString TempDatabase::path() const
{
    return m_dir.path() + QStringLiteral("/Vorlan.mdb");
}

QString TempDatabase::folder() const
{
    return m_dir.path() + QLatin1Char('/');
}

bool TempDatabase::exec(const QString &sql) const
{
    QString error;
    auto db = practice::Database::open(path(), QStringLiteral("TempDatabase"), &error);
    if (!db) {
        // A deliberately broken file cannot be opened through the checks; go around them.
        const QString name = QStringLiteral("TempDatabase-raw");
        bool ok = false;
        {
            QSqlDatabase raw = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
            raw.setDatabaseName(path());
            ok = raw.open() && QSqlQuery(raw).exec(sql);
            raw.close();
        }
        QSqlDatabase::removeDatabase(name);
        return ok;
    }
    QSqlQuery query(db->connection());
    return query.exec(sql);
}
