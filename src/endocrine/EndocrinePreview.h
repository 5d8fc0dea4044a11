#pragma once

#include "EndocrineInputs.h"
#include "EndocrineOutcome.h"
#include "EndocrineRecord.h"
#include "practice/PreviewHistory.h"

#include <functional>

namespace practice {
class Database;
}

namespace endocrine {

// The endocrine page's Preview Report without the page: checks what the page shows, asks its
// warnings, and stores the record in the single Protocols row, reading it back in the same
// transaction. The window and the command line both run this.
class EndocrinePreview {
public:
    // Answers one warning: true goes on (OK), false stops (Cancel).
    using Confirm = std::function<bool(const PreviewWarning &warning)>;

    // `stamp` names who previews, where; by default now, this machine and this user.
    EndocrinePreview(practice::Database &database, Confirm confirm,
                     const practice::PreviewStamp &stamp = practice::PreviewStamp::current())
        : m_database(database), m_confirm(std::move(confirm)), m_stamp(stamp)
    {
    }

    // On success the program-wide CurrentReportCode names the test's sheet.
    EndocrineOutcome run(const PageInputs &page);

private:
    practice::Database &m_database;
    Confirm m_confirm;
    practice::PreviewStamp m_stamp;
};

}  // namespace endocrine
