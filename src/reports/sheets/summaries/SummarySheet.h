#pragma once

#include "reports/engine/Document.h"
#include "reports/engine/PageSetup.h"

#include <QString>
#include <optional>

namespace reports {

// A calculator's printed summary as a document of the report engine: the whole composed text in
// Times New Roman 10 pt, 600 twips in from the top left of the printable area, each CR LF a new
// line and a line wider than the printable width wrapped between words rather than cut off.
// The record is held only in memory: a summary has no table, code or window behind it.
class SummarySheet {
public:
    static std::optional<Document> layout(const QString &text, const PageSetup &setup, QString *error);
};

}  // namespace reports
