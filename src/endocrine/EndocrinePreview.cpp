#include "EndocrinePreview.h"

#include "ProtocolRowStore.h"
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

    QString error;
    const std::optional<QVariantMap> stored = storeProtocolRow(m_database, composition.values, &error);
    if (!stored) {
        outcome.status = EndocrineOutcome::Status::DatabaseFailed;
        outcome.message = error;
        return outcome;
    }
    shell::AppState::instance().currentReportCode = composition.code;
    outcome.status = EndocrineOutcome::Status::Stored;
    outcome.icon = shell::MsgIcon::None;
    outcome.code = composition.code;
    outcome.record = *stored;
    return outcome;
}

}  // namespace endocrine
