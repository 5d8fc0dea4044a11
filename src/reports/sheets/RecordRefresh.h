#pragma once

// What Refresh in a report window shows: the window's own record, never the shared row's. The
// shared row is read again for the practice details (a changed footer shows) and to tell the
// user when it now holds another preview than the window's.

#include "reports/sheets/ReportCatalogue.h"

#include "practice/PreviewHistory.h"

#include <QString>
#include <QVariantMap>
#include <optional>

namespace reports {

struct RefreshedRecord {
    QVariantMap record;  // the window's own record with the practice details read again
    QString notice;      // empty, or what the user must read: the shared row holds another preview
};

class RecordRefresh {
public:
    // Reads the family's stored row and the latest history entry through a connection of its own,
    // named after `owner`. Nothing, with `error` set, when the database cannot be read.
    static std::optional<RefreshedRecord> refresh(ReportFamily family, const QVariantMap &own,
                                                  const QString &databasePath, const QString &owner, QString *error);

    // The pieces, apart from the database.
    static QVariantMap withPracticeDetails(const QVariantMap &own, const QVariantMap &stored);
    // True when `stored` differs from `own` in any field of the record other than the practice
    // details, so it is another preview (or the same patient previewed again with changes).
    static bool holdsAnotherPreview(ReportFamily family, const QVariantMap &own, const QVariantMap &stored);
    // The words for it: which patient and protocol the row now holds and, when the latest history
    // entry is that very record, from which workstation, by whom and when.
    static QString anotherPreviewNotice(ReportFamily family, const QVariantMap &own, const QVariantMap &stored,
                                        const std::optional<practice::PreviewHistoryEntry> &latest);
};

}  // namespace reports
