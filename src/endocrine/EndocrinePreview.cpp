#include "EndocrinePreview.h"

#include "practice/PreviewStore.h"
#include "shell/AppState.h"

namespace endocrine {

EndocrineOutcome EndocrinePreview::run(const PageInputs &page)
{
    EndocrineOutcome outcome;
    auto composed = EndocrineRecord::compose(page);
    if (const auto *refused = std::get_if<Refusal>(&composed)) {
        outcome.status = EndocrineOutcome::Status::Refused;
        outcome.message = refused->message;
        outcome.focusControl = refused->focusControl;
        return outcome;
    }
    const Composition &composition = std::get<Composition>(composed);

    for (const PreviewWarning &warning : composition.warnings) {
        if (!m_confirm || !m_confirm(warning)) {
            outcome.status = EndocrineOutcome::Status::Cancelled;
            outcome.focusControl = warning.focusControl;
            return outcome;
        }
    }

    // A test that is not for this species stores nothing: writing this patient's specifics
    // beside the previous patient's test and amount would make one record of two patients.
    if (composition.barred()) {
        outcome.status = EndocrineOutcome::Status::Barred;
        outcome.message = composition.barredMessage;
        outcome.icon = composition.barredIcon;
        return outcome;
    }

    // The row is written, read back and entered in the history under one write lock: the sheet
    // shows exactly what this preview stored, whatever other workstations preview meanwhile.
    const std::optional<practice::StoredPreview> stored = practice::PreviewStore::store(
        m_database, practice::PreviewFamily::endocrine(), composition.code, composition.values, m_stamp);
    if (!stored) {
        outcome.status = EndocrineOutcome::Status::DatabaseFailed;
        outcome.message = m_database.busy()
                              ? m_database.error()
                              : QStringLiteral("The test record could not be stored: %1").arg(m_database.error());
        return outcome;
    }
    shell::AppState::instance().currentReportCode = composition.code;
    outcome.status = EndocrineOutcome::Status::Stored;
    outcome.icon = shell::MsgIcon::None;
    outcome.code = composition.code;
    outcome.record = stored->record;
    return outcome;
}

}  // namespace endocrine
