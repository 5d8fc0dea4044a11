/*
 * Stores one preview: checks the values against the family's layout, then in one write transaction
 * overwrites the family's single row, reads it back and appends the history entry made from that
 * read-back record. A failure after the transaction starts rolls it back, so the row and the
 * history are never changed one without the other.
 */
#include "PreviewStore.h"

#include <QSqlError>

namespace practice {

std::optional<StoredPreview> PreviewStore::store(Database &database, const PreviewFamily &family, const QString &code,
                                                 const FieldValues &values, const PreviewStamp &stamp)
{
    // Checked before the transaction opens, so values that break the layout never take the write
    // lock.
    const QString problem = Database::checkValues(*family.layout, values);
    if (!problem.isEmpty()) {
        database.reportFailure(QStringLiteral("nothing was stored, because %1").arg(problem));
        return std::nullopt;
    }
    if (!database.beginWrite())
        return std::nullopt;
    const auto abandon = [&database]() -> std::optional<StoredPreview> {
        database.rollbackWrite();
        return std::nullopt;
    };
    if (!database.updateSingleRow(*family.layout, values))
        return abandon();
    std::optional<QVariantMap> stored = database.readSingleRow(*family.layout);
    if (!stored)
        return abandon();
    QSqlDatabase db = database.connection();
    QSqlError historyError;
    std::optional<qint64> id;
    // If the table cannot be ensured, `id` stays empty and the same rollback and message follow as
    // for a failed append.
    if (PreviewHistory::ensureTable(db, &historyError))
        id = PreviewHistory::append(db, family, code, *stored, stamp, &historyError);
    if (!id) {
        database.rollbackWrite();
        database.reportFailure(QStringLiteral("the preview history could not be written; nothing was stored"),
                               historyError);
        return std::nullopt;
    }
    if (!database.commitWrite())
        return std::nullopt;
    return StoredPreview{*stored, *id, stamp};
}

}  // namespace practice
