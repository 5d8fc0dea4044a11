/*
 * Forwards each catalogue question to the family's row in SheetFamily::all(): code lookups, the
 * family of a code, and the family's table, data source and window names.
 */
#include "reports/sheets/ReportCatalogue.h"

#include "practice/TableLayout.h"

namespace reports {

const QList<CatalogueEntry> &ReportCatalogue::entries(ReportFamily family)
{
    return SheetFamily::of(family).codes;
}

std::optional<CatalogueEntry> ReportCatalogue::find(ReportFamily family, const QString &code)
{
    return SheetFamily::of(family).find(code);
}

std::optional<ReportFamily> ReportCatalogue::familyOf(const QString &code)
{
    const SheetFamily *family = SheetFamily::ofCode(code);
    // A code no family's table holds gives nothing rather than a default family.
    return family ? std::optional<ReportFamily>(family->key) : std::nullopt;
}

const practice::TableLayout &ReportCatalogue::layout(ReportFamily family)
{
    return SheetFamily::of(family).table();
}

QString ReportCatalogue::tableName(ReportFamily family)
{
    // The table name comes from the layout returned by the family's record, not from a separate
    // setting.
    return layout(family).table;
}

QString ReportCatalogue::dataSourceName(ReportFamily family)
{
    return SheetFamily::of(family).dataSource;
}

QString ReportCatalogue::windowName(ReportFamily family)
{
    return SheetFamily::of(family).windowName;
}

QString ReportCatalogue::initialCaption(ReportFamily family)
{
    return SheetFamily::of(family).initialCaption;
}

}  // namespace reports
