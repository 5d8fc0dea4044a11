/*
 * Runs a preview as a fixed sequence: the page text check, then ChemoRecord::compose, then each
 * warning in turn, and finally a single PreviewStore::store call. Any refusal, cancelled warning
 * or failed store returns early, before CurrentReportCode is touched.
 */
#include "ChemoPreview.h"

#include "ChemoRecord.h"
#include "PageTextCheck.h"
#include "practice/Database.h"
#include "practice/PreviewStore.h"
#include "practice/TableLayout.h"
#include "shell/AppState.h"

namespace chemo {

PreviewOutcome ChemoPreview::run(const PageInputs &page, const WarningAnswer &answer)
{
    if (std::optional<PreviewOutcome> refused = PageTextCheck::refusal(page))
        return *refused;
    auto composed = ChemoRecord::compose(page);
    if (auto *refused = std::get_if<PreviewOutcome>(&composed))
        return *refused;
    const ComposedRecord &record = std::get<ComposedRecord>(composed);

    QStringList accepted;
    for (const ChemoWarning &warning : ChemoWarnings::of(page, record)) {
        if (!answer(warning)) {
            PreviewOutcome cancelled;
            cancelled.status = PreviewOutcome::Status::Cancelled;
            cancelled.message = warning.message;
            cancelled.focusControl = warning.focusControl;
            // The cancelled outcome lists only the warnings already accepted, not the one that
            // stopped the preview.
            cancelled.warnings = accepted;
            return cancelled;
        }
        accepted << warning.message;
    }

    // The row is written, read back and entered in the history under one write lock: the sheet
    // shows exactly what this preview stored, whatever other workstations preview meanwhile.
    PreviewOutcome outcome;
    const std::optional<practice::StoredPreview> stored = practice::PreviewStore::store(
        m_database, practice::PreviewFamily::chemotherapy(), record.code, record.values, m_stamp);
    if (!stored) {
        outcome.status = PreviewOutcome::Status::DatabaseFailed;
        // When the database is busy, its own error is shown as it stands; any other failure gets
        // the storing context put in front of it.
        outcome.message = m_database.busy()
                              ? m_database.error()
                              : QStringLiteral("The protocol record could not be stored: %1").arg(m_database.error());
        return outcome;
    }
    // This is set only after a successful store, so it always names the sheet of the record just
    // stored.
    shell::AppState::instance().currentReportCode = record.code;
    outcome.status = PreviewOutcome::Status::Stored;
    outcome.code = record.code;
    outcome.record = stored->record;
    outcome.historyId = stored->historyId;
    outcome.warnings = accepted;
    return outcome;
}

}  // namespace chemo
