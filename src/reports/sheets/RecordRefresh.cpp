/*
 * Builds what a report window shows on Refresh from its own record and the family's shared stored
 * row. refresh() opens the database, reads the row, copies only the practice detail fields into
 * the window's record, and, when the row differs elsewhere, builds a notice naming what the row
 * now holds. The notice says which workstation made that preview only when the latest preview
 * history entry matches the stored row. withPracticeDetails(), holdsAnotherPreview() and
 * anotherPreviewNotice() need no database and are used by refresh() in that order.
 */
#include "reports/sheets/RecordRefresh.h"

#include "reports/sheets/SheetFamily.h"

#include "practice/Database.h"
#include "practice/TableLayout.h"

#include <QCoreApplication>

namespace reports {

namespace {

QString tr(const char *text)
{
    return QCoreApplication::translate("reports::RecordRefresh", text);
}

// The family's preview names: its history name and the fields holding the patient and the
// protocol.
const practice::PreviewFamily &previewFamily(ReportFamily family)
{
    return SheetFamily::of(family).record();
}

bool sameValue(const practice::FieldDef &def, const QVariant &a, const QVariant &b)
{
    if (def.type == practice::FieldType::Text)
        return a.toString() == b.toString();
    if (a.isNull() || b.isNull())
        return a.isNull() == b.isNull();
    return a.toDouble() == b.toDouble();
}

}  // namespace

// error is written without a null check when the row cannot be read, so callers must pass a
// string.
std::optional<RefreshedRecord> RecordRefresh::refresh(ReportFamily family, const QVariantMap &own,
                                                      const QString &databasePath, const QString &owner, QString *error)
{
    std::optional<practice::Database> database = practice::Database::open(databasePath, owner, error);
    if (!database)
        return std::nullopt;
    const std::optional<QVariantMap> stored = database->readSingleRow(ReportCatalogue::layout(family));
    if (!stored) {
        *error = database->error();
        return std::nullopt;
    }
    RefreshedRecord refreshed;
    refreshed.record = withPracticeDetails(own, *stored);
    // The history is read only when there is something to tell; its own error is ignored, and a
    // missing entry just leaves latest empty.
    if (holdsAnotherPreview(family, own, *stored)) {
        // Without the history (an unreadable one included) the notice still names the row's
        // patient and protocol; it only cannot say where they came from.
        QString historyError;
        const std::optional<practice::PreviewHistoryEntry> latest =
            practice::PreviewHistory::latest(*database, previewFamily(family).name, &historyError);
        refreshed.notice = anotherPreviewNotice(family, own, *stored, latest);
    }
    return refreshed;
}

QVariantMap RecordRefresh::withPracticeDetails(const QVariantMap &own, const QVariantMap &stored)
{
    // Starts from the window's record; a detail field absent from the stored row keeps the
    // window's value rather than being removed.
    QVariantMap record = own;
    for (const QString &field : practice::practiceDetailFields())
        if (stored.contains(field))
            record.insert(field, stored.value(field));
    return record;
}

bool RecordRefresh::holdsAnotherPreview(ReportFamily family, const QVariantMap &own, const QVariantMap &stored)
{
    const QStringList &details = practice::practiceDetailFields();
    for (const practice::FieldDef &def : ReportCatalogue::layout(family).fields) {
        // Practice detail fields are skipped, so a changed footer alone never counts as another
        // preview.
        if (details.contains(def.name))
            continue;
        // A field missing from either map reads as an invalid QVariant, which sameValue() treats
        // as empty text or as null.
        if (!sameValue(def, own.value(def.name), stored.value(def.name)))
            return true;
    }
    return false;
}

QString RecordRefresh::anotherPreviewNotice(ReportFamily family, const QVariantMap &own, const QVariantMap &stored,
                                            const std::optional<practice::PreviewHistoryEntry> &latest)
{
    const practice::PreviewFamily &names = previewFamily(family);
    const QString ownPatient = own.value(names.patientField).toString();
    const QString ownProtocol = own.value(names.protocolField).toString();
    const QString patient = stored.value(names.patientField).toString();
    const QString protocol = stored.value(names.protocolField).toString();

    QString origin;
    // Reuses holdsAnotherPreview() with the history entry's record in place of the window's, so
    // the origin is given only when that entry is the row's very content.
    if (latest && !holdsAnotherPreview(family, latest->record, stored))
        origin = tr(" It was made on the workstation \"%1\" by \"%2\" at %3.")
                     .arg(latest->stamp.workstation, latest->stamp.user, latest->timeText());
    else
        origin = tr(" The preview history does not say which workstation made it.");

    // The origin text begins with a space and is appended after the sentence's full stop.
    return tr("The practice database now holds another preview: the patient \"%1\" with the protocol \"%2\".%3\n\n"
              "This window keeps showing its own sheet, for the patient \"%4\" with the protocol \"%5\"; only "
              "the practice details have been read again. Preview the other patient on their own to show "
              "their sheet.")
        .arg(patient, protocol, origin, ownPatient, ownProtocol);
}

}  // namespace reports
