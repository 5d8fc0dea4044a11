/*
 * Turns the text a user stores into a DatabaseLocation and back. parse() takes any text without a
 * postgres scheme as a file path unchanged and checks a server URL piece by piece. server() builds
 * a location from separate fields, and text() writes the canonical form, which parse() reads back
 * into the same location.
 */
#include "DatabaseLocation.h"

#include <QStringList>
#include <QUrl>
#include <QUrlQuery>

namespace practice {

namespace {

const QStringList &sslModes()
{
    // The sslmode values libpq accepts; any other is refused when parsing.
    static const QStringList modes{"disable", "allow", "prefer", "require", "verify-ca", "verify-full"};
    return modes;
}

}  // namespace

bool DatabaseLocation::isServerText(const QString &text)
{
    // Both scheme spellings, in any letter case, count as a server; text() always writes
    // "postgresql".
    return text.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive) ||
           text.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}

std::optional<DatabaseLocation> DatabaseLocation::parse(const QString &text, QString *error)
{
    DatabaseLocation location;
    if (!isServerText(text)) {
        location.m_filePath = text;
        return location;
    }
    auto refuse = [&](const QString &what) -> std::optional<DatabaseLocation> {
        if (error)
            *error = QStringLiteral("The database server location is not usable: %1. It is written "
                                    "postgresql://[user@]host[:port]/database[?sslmode=MODE].")
                         .arg(what);
        return std::nullopt;
    };
    // StrictMode makes QUrl reject malformed percent-encodings and disallowed characters instead
    // of correcting them.
    const QUrl url(text, QUrl::StrictMode);
    if (!url.isValid())
        return refuse(QStringLiteral("it is not a well-formed address"));
    // The URL is never repeated in this message: it may hold the very password it refuses.
    if (!url.password().isEmpty())
        return refuse(QStringLiteral("it holds a password; passwords belong in ~/.pgpass or PGPASSWORD, never "
                                     "in a location that is stored or shown"));
    if (url.host().isEmpty())
        return refuse(QStringLiteral("it names no server"));
    // The path without its leading "/": "/practice" gives "practice", while "/" and "/a/b" name no
    // usable database.
    const QString database = url.path().mid(1);
    if (database.isEmpty() || database.contains(QLatin1Char('/')))
        return refuse(QStringLiteral("it names no database (the part after the server and a \"/\")"));
    const QUrlQuery query(url);
    // sslmode is the only setting accepted; if it is given twice, the later value is kept.
    for (const auto &[key, value] : query.queryItems(QUrl::FullyDecoded)) {
        if (key != QLatin1String("sslmode"))
            return refuse(QStringLiteral("\"%1\" is not a setting the program knows (only sslmode is)").arg(key));
        if (!sslModes().contains(value))
            return refuse(QStringLiteral("sslmode is one of %1").arg(sslModes().join(QStringLiteral(", "))));
        location.m_sslMode = value;
    }
    // port() is -1 when no port is written and 0 only for an explicit ":0"; the absent case takes
    // defaultPort below.
    if (url.port() == 0)
        return refuse(QStringLiteral("port 0 is no port"));
    location.m_server = true;
    location.m_host = url.host();
    location.m_port = url.port(defaultPort);
    location.m_database = database;
    location.m_user = url.userName();
    return location;
}

DatabaseLocation DatabaseLocation::server(const QString &host, int port, const QString &database, const QString &user,
                                          const QString &sslMode)
{
    DatabaseLocation location;
    location.m_server = true;
    location.m_host = host.trimmed();
    // Zero or a negative port means none was given, so 5432 is used.
    location.m_port = port > 0 ? port : defaultPort;
    location.m_database = database.trimmed();
    location.m_user = user.trimmed();
    location.m_sslMode = sslMode;
    return location;
}

QString DatabaseLocation::text() const
{
    if (!m_server)
        return m_filePath;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(m_host);
    if (m_port != defaultPort)
        url.setPort(m_port);
    if (!m_user.isEmpty())
        url.setUserName(m_user);
    url.setPath(QLatin1Char('/') + m_database);
    if (!m_sslMode.isEmpty())
        url.setQuery(QStringLiteral("sslmode=") + m_sslMode);
    return url.toString();
}

QString DatabaseLocation::serverDescription() const
{
    return QStringLiteral("the practice database server %1:%2 (database %3)").arg(m_host).arg(m_port).arg(m_database);
}

}  // namespace practice
