#pragma once

#include "TableLayout.h"

#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <optional>

class QSqlDatabase;
class QSqlError;

namespace practice {

class Database;

// One family of protocol records: the single-row table its preview overwrites and the fields of
// that record the history lists. Chemotherapy writes NeoProtocols, the endocrine tests Protocols.
struct PreviewFamily {
    QString name;  // "chemo" / "endocrine": what the history stores and the command line takes
    const TableLayout *layout = nullptr;
    QString protocolField;  // "ProtoName" / "Test"
    QString patientField;   // "AnName" / "Name"

    static const PreviewFamily &chemotherapy();
    static const PreviewFamily &endocrine();
    static const QList<const PreviewFamily *> &all();
    static const PreviewFamily *named(const QString &name);
};

// Who made a preview, where and when.
struct PreviewStamp {
    QDateTime time;  // UTC
    QString workstation;
    QString user;

    // Now, this machine's host name and the user's login name.
    static PreviewStamp current();
};

// One preview as the history keeps it: the whole record as it was stored and read back.
struct PreviewHistoryEntry {
    qint64 id = 0;
    QString family;
    QString code;
    PreviewStamp stamp;
    QString protocol;
    QString patient;
    QVariant weight;
    QString weightUnits;
    QVariantMap record;

    QString timeText() const;  // ISO 8601, UTC, to the millisecond
};

struct PreviewHistoryFilter {
    QString family;       // empty: both families
    QString patientText;  // empty: every patient; otherwise part of the name, any case
    int limit = 0;        // 0: no limit
};

// The preview history: every stored preview of either family, with one sequence of ids, newest
// last. Entries are appended inside the preview's own write transaction and never change; the
// database refuses an update or a deletion. A database made before the history existed has no
// table until its first preview: reading it then gives no entries.
class PreviewHistory {
public:
    static QString tableName();

    // Inside a write transaction: creates the table if it is missing.
    static bool ensureTable(QSqlDatabase &db, QSqlError *problem);
    // Inside a write transaction: appends one entry; its id, or nothing with `problem` set.
    static std::optional<qint64> append(QSqlDatabase &db, const PreviewFamily &family, const QString &code,
                                        const QVariantMap &record, const PreviewStamp &stamp, QSqlError *problem);

    // Newest first.
    static std::optional<QList<PreviewHistoryEntry>> entries(Database &database, const PreviewHistoryFilter &filter,
                                                             QString *error);
    // Nothing with an empty `error` when there is no such entry.
    static std::optional<PreviewHistoryEntry> entry(Database &database, qint64 id, QString *error);
    static std::optional<PreviewHistoryEntry> latest(Database &database, const QString &family, QString *error);
};

}  // namespace practice
