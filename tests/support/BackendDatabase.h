#pragma once

#include "TempDatabase.h"

#include <QString>
#include <QStringList>
#include <memory>

// A fresh practice database on one backend, for tests that run on both: "sqlite", a file in a
// temporary folder (as TempDatabase), or "postgresql", a new database of its own on the test
// server that scripts/with-test-postgres.sh names in VORLAN_TEST_PG_URL, dropped at the end.
// Without that server the PostgreSQL case is skipped with the reason, unless the run requires
// one (VORLAN_TEST_PG_REQUIRED=1), when it fails.
class BackendDatabase {
public:
    enum class Content { Starting, Empty };
    explicit BackendDatabase(const QString &backend, Content content = Content::Starting);
    ~BackendDatabase();
    BackendDatabase(const BackendDatabase &) = delete;
    BackendDatabase &operator=(const BackendDatabase &) = delete;

    static QStringList backends();  // {"sqlite", "postgresql"}
    // The test server's URL, or empty with `reason` saying why there is none.
    static QString serverUrl(QString *reason = nullptr);

    bool isServer() const { return m_server; }
    bool skipped() const { return !m_skipReason.isEmpty(); }
    QString skipReason() const { return m_skipReason; }
    bool isValid() const { return m_valid; }
    QString error() const { return m_error; }
    // A file path or a postgresql:// location, as the program takes it.
    QString location() const { return m_location; }

    // Runs one statement directly, around the program's checks (to set up an unusual database).
    bool exec(const QString &sql) const;

private:
    QString m_backend;
    bool m_server = false;
    std::unique_ptr<TempDatabase> m_file;
    QString m_serverDatabase;
    QString m_location;
    QString m_skipReason;
    QString m_error;
    bool m_valid = false;
};

// Declares `name`, a BackendDatabase on `backend`, and skips or fails the test function as the
// run asks when it cannot be had.
#define VORLAN_BACKEND_DATABASE(name, backend, ...)                                                                    \
    BackendDatabase name(backend __VA_OPT__(, ) __VA_ARGS__);                                                          \
    if (name.skipped())                                                                                                \
        QSKIP(qPrintable(name.skipReason()));                                                                          \
    QVERIFY2(name.isValid(), qPrintable(name.error()))

// Adds a "backend" column and one row per backend to a data function without other columns.
#define VORLAN_BACKEND_ROWS()                                                                                          \
    QTest::addColumn<QString>("backend");                                                                              \
    for (const QString &backendName : BackendDatabase::backends())                                                     \
    QTest::newRow(qPrintable(backendName)) << backendName
