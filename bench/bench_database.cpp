// Times storing one preview (the row written, read back and entered in the history, in one write
// transaction) on each backend: the SQLite file in a temporary folder, and, when
// VORLAN_TEST_PG_URL names a server database (scripts/with-test-postgres.sh), a fresh database on
// that server. Reported as the median and the slowest of RUNS previews.
//   scripts/with-test-postgres.sh build/bench/vorlan_db_bench [RUNS]

#include "practice/Database.h"
#include "practice/DatabaseLocation.h"
#include "practice/PreviewStore.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

namespace {

// Opens the database at `location`, stores `runs` previews and prints the median and slowest
// times. It returns 3 at the first failure to open or store, skipping the remaining runs, and 0
// otherwise.
int measure(const char *backend, const QString &location, int runs)
{
    QString error;
    auto db = practice::Database::open(location, QStringLiteral("bench"), &error);
    if (!db) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    QList<double> times;
    for (int i = 0; i < runs; ++i) {
        // The values vary with i so that the rows differ: the weight cycles through 10 to 39, and
        // Required1i through 0.0 to 1.6 in steps of 0.1.
        const practice::FieldValues values{{"AnName", QStringLiteral("Patient %1").arg(i)},
                                           {"ProtoName", "Mast Cell Tumour - Dog"},
                                           {"Weight", 10.0 + i % 30},
                                           {"Drug1", "Vinblastine"},
                                           {"Required1i", 0.1 * (i % 17)}};
        QElapsedTimer timer;
        // Only the store call is timed; building the values is not.
        timer.start();
        if (!practice::PreviewStore::store(*db, practice::PreviewFamily::chemotherapy(), "MCT", values)) {
            std::fprintf(stderr, "%s: %s\n", backend, qPrintable(db->error()));
            return 3;
        }
        times << timer.nsecsElapsed() / 1e6;
    }
    // After sorting, index size/2 is the median for an odd count, or the upper middle for an even
    // one (4 runs give index 2), and last() is the slowest. main never passes fewer than 1 run, so
    // the list is not empty.
    std::sort(times.begin(), times.end());
    std::printf("%-12s one preview stored: median %7.2f ms   slowest %7.2f ms   (%d runs)\n", backend,
                times[times.size() / 2], times.last(), runs);
    // Flushed so this line appears before the next backend's output or errors.
    std::fflush(stdout);
    return 0;
}

// A database of its own on the test server, dropped afterwards.
bool runOnServer(const QString &url, int runs, int *status)
{
    // A location that fails to parse, or is not a server, returns false, and main then counts it
    // as status 3.
    const auto server = practice::DatabaseLocation::parse(url, nullptr);
    if (!server || !server->isServer())
        return false;
    // The process id in the name keeps two runs against the same server from sharing a database.
    const QString name = QStringLiteral("vorlan_bench_%1").arg(QCoreApplication::applicationPid());
    // Each statement uses a new named connection to the database that the URL names, never to the
    // benchmark database. PostgreSQL cannot drop a database from a connection to that same
    // database.
    const auto admin = [&](const QString &sql) {
        bool ok = false;
        {
            QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("bench-admin"));
            db.setHostName(server->host());
            db.setPort(server->port());
            db.setDatabaseName(server->databaseName());
            db.setUserName(server->user());
            ok = db.open() && QSqlQuery(db).exec(sql);
            if (!ok)
                std::fprintf(stderr, "%s\n", qPrintable(db.lastError().text()));
            db.close();
        }
        // The inner block has already destroyed `db`, so no handle to the connection is still in
        // use when it is removed.
        QSqlDatabase::removeDatabase(QStringLiteral("bench-admin"));
        return ok;
    };
    // If the creation fails, nothing exists to drop, and the caller turns false into status 3.
    if (!admin(QStringLiteral("CREATE DATABASE %1").arg(name)))
        return false;
    const QString location =
        practice::DatabaseLocation::server(server->host(), server->port(), name, server->user()).text();
    QString error;
    if (!practice::Database::create(location, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        *status = 3;
    } else {
        *status = measure("postgresql", location, runs);
    }
    // The database is dropped whether or not measuring succeeded. WITH (FORCE) also ends any
    // connections still open to it. A failed drop is only printed, and true is still returned.
    admin(QStringLiteral("DROP DATABASE %1 WITH (FORCE)").arg(name));
    return true;
}

}  // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    // A count that is not a number or is below 1 becomes 1: "abc" gives 0, which is raised to 1.
    const int runs = argc > 1 ? std::max(1, QString(argv[1]).toInt()) : 200;
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("Vorlan.mdb"));
    QString error;
    if (!practice::Database::create(file, &error)) {
        std::fprintf(stderr, "%s\n", qPrintable(error));
        return 3;
    }
    // SQLite is measured first. Its status is kept apart from the server's, so a failure of either
    // is returned, with the SQLite one preferred.
    int status = measure("sqlite", file, runs);
    const QString url = qEnvironmentVariable("VORLAN_TEST_PG_URL");
    int serverStatus = 0;
    if (url.isEmpty())
        std::printf("postgresql   not measured: VORLAN_TEST_PG_URL is not set\n");
    else if (!runOnServer(url, runs, &serverStatus))
        serverStatus = 3;
    return status ? status : serverStatus;
}
