#pragma once

#include "ChemoWarnings.h"
#include "PageInputs.h"
#include "PreviewOutcome.h"
#include "practice/PreviewHistory.h"

#include <functional>

namespace practice {
class Database;
}

namespace chemo {

// The chemotherapy page's Preview Report without the page: checks what the page shows, computes
// the record, stores it in the single NeoProtocols row, reads the row back and enters it in the
// preview history, all in one write transaction. The window and the command line both run this.
class ChemoPreview {
public:
    // `stamp` names who previews, where; by default now, this machine and this user.
    explicit ChemoPreview(practice::Database &database,
                          const practice::PreviewStamp &stamp = practice::PreviewStamp::current())
        : m_database(database), m_stamp(stamp)
    {
    }

    // Asked for each warning (ChemoWarnings) in turn after the checks pass and before anything
    // is stored: true goes on (OK), false stops the preview (Cancel).
    using WarningAnswer = std::function<bool(const ChemoWarning &)>;
    static bool goOn(const ChemoWarning &) { return true; }

    // On success the program-wide CurrentReportCode names the protocol's sheet. A refusal, a
    // warning answered with Cancel or a failed write (the busy database included) leaves the
    // stored row, the history and CurrentReportCode as they were.
    PreviewOutcome run(const PageInputs &page, const WarningAnswer &answer = goOn);

private:
    practice::Database &m_database;
    practice::PreviewStamp m_stamp;
};

}  // namespace chemo
