#pragma once

#include "PageInputs.h"
#include "PreviewOutcome.h"

namespace practice {
class Database;
}

namespace chemo {

// The chemotherapy page's Preview Report without the page: checks what the page shows, computes
// the record, stores it in the single NeoProtocols row in one transaction and reads the row back.
// The window and the command line both run this.
class ChemoPreview {
public:
    explicit ChemoPreview(practice::Database &database) : m_database(database) {}

    // On success the program-wide CurrentReportCode names the protocol's sheet. A refusal or a
    // failed write leaves the stored row and CurrentReportCode as they were.
    PreviewOutcome run(const PageInputs &page);

private:
    practice::Database &m_database;
};

}  // namespace chemo
