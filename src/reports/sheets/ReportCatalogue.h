#pragma once

// Which sheet and which window caption belong to a protocol code, and where each family's record
// lives: lookups in the family table (SheetFamily.h).

#include "reports/sheets/SheetFamily.h"

#include <QList>
#include <QString>
#include <optional>

namespace practice {
struct TableLayout;
}

namespace reports {

class ReportCatalogue {
public:
    // The family's code table, in lookup order.
    static const QList<CatalogueEntry> &entries(ReportFamily family);

    // Exact comparison, case included; the first entry that matches wins. Nothing for an empty
    // or unknown code: the program has no sheet for it.
    static std::optional<CatalogueEntry> find(ReportFamily family, const QString &code);

    // The family whose table holds `code` (the tables share no code).
    static std::optional<ReportFamily> familyOf(const QString &code);

    // The single-row table that the family's preview writes and its sheets read.
    static const practice::TableLayout &layout(ReportFamily family);
    static QString tableName(ReportFamily family);       // "NeoProtocols" / "Protocols"
    static QString dataSourceName(ReportFamily family);  // "ProtoNeoDataHolders" / "ProtoTestDataHolders"

    // The report window of the family: its object name and its caption before a sheet is shown.
    static QString windowName(ReportFamily family);  // "frmProtoNeoRep" / "frmProtoTestsRep"
    static QString initialCaption(ReportFamily family);
};

}  // namespace reports
