#pragma once

#include "Database.h"
#include "PreviewHistory.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace practice {

// What a stored preview hands on: exactly the record this preview wrote, as read back inside its
// own transaction, and the history entry made of it.
struct StoredPreview {
    QVariantMap record;
    qint64 historyId = 0;
    PreviewStamp stamp;
};

// The one way a preview of either family stores its record. Inside one write transaction that
// holds the write lock from its start: overwrite the family's single row, read it back, append
// the history entry. No other workstation can write between the three steps, so the record read
// back is this preview's and no one else's. Either all of it is stored or nothing is.
class PreviewStore {
public:
    // Nothing on failure, with database.error() set (database.busy() when another workstation
    // held the database past the wait).
    static std::optional<StoredPreview> store(Database &database, const PreviewFamily &family, const QString &code,
                                              const FieldValues &values,
                                              const PreviewStamp &stamp = PreviewStamp::current());
};

}  // namespace practice
