#pragma once

#include <QString>
#include <optional>

namespace practice {

// Where a practice database is: a file (SQLite), or a database on a PostgreSQL server given as
// postgresql://[user@]host[:port]/dbname[?sslmode=MODE]. A server location never carries a
// password: libpq finds it in the user's ~/.pgpass, PGPASSWORD or PGSERVICE, so that no
// password is ever written into the settings file or shown in a message.
class DatabaseLocation {
public:
    // True when `text` is written as a server URL (whether or not it is a valid one).
    static bool isServerText(const QString &text);

    // Reads a location; nullopt with `error` for a server URL that is not well formed or that
    // holds a password. Any text that is not a server URL is a file path.
    static std::optional<DatabaseLocation> parse(const QString &text, QString *error);

    // A server location from its parts, as the relocation window collects them.
    static DatabaseLocation server(const QString &host, int port, const QString &database, const QString &user,
                                   const QString &sslMode = QString());

    bool isServer() const { return m_server; }
    const QString &filePath() const { return m_filePath; }
    const QString &host() const { return m_host; }
    int port() const { return m_port; }  // 5432 unless given
    const QString &databaseName() const { return m_database; }
    const QString &user() const { return m_user; }  // empty: libpq's default (the login name)
    const QString &sslMode() const { return m_sslMode; }

    // The location as it is stored and shown: the file path, or the URL in its canonical form.
    QString text() const;
    // For messages: "the practice database server HOST:PORT (database NAME)".
    QString serverDescription() const;

    static constexpr int defaultPort = 5432;

private:
    bool m_server = false;
    QString m_filePath;
    QString m_host;
    int m_port = defaultPort;
    QString m_database;
    QString m_user;
    QString m_sslMode;
};

}  // namespace practice
