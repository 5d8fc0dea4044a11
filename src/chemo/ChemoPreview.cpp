#include "ChemoPreview.h"

#include "ChemoRecord.h"
#include "PageTextCheck.h"
#include "practice/Database.h"
#include "practice/TableLayout.h"
#include "shell/AppState.h"

namespace chemo {

PreviewOutcome ChemoPreview::run(const PageInputs &page)
{
    if (std::optional<PreviewOutcome> refused = PageTextCheck::refusal(page))
        return *refused;
    auto composed = ChemoRecord::compose(page);
    if (auto *refused = std::get_if<PreviewOutcome>(&composed))
        return *refused;
    const ComposedRecord &record = std::get<ComposedRecord>(composed);

    PreviewOutcome outcome;
    const practice::TableLayout &layout = practice::neoProtocolsLayout();
    if (!m_database.writeSingleRow(layout, record.values)) {
        outcome.status = PreviewOutcome::Status::DatabaseFailed;
        outcome.message = QStringLiteral("The protocol record could not be stored: %1").arg(m_database.error());
        return outcome;
    }
    shell::AppState::instance().currentReportCode = record.code;

    // The sheet shows what the database holds, not what the page meant to write.
    const std::optional<QVariantMap> stored = m_database.readSingleRow(layout);
    if (!stored) {
        outcome.status = PreviewOutcome::Status::DatabaseFailed;
        outcome.message =
            QStringLiteral("The protocol record was stored but could not be read back: %1").arg(m_database.error());
        return outcome;
    }
    outcome.status = PreviewOutcome::Status::Stored;
    outcome.code = record.code;
    outcome.record = *stored;
    return outcome;
}

}  // namespace chemo
