#pragma once

// Lays a template out against one record into pages (see Document.h).
//
// Page 1 starts with the Report Header, then the Page Header; every page starts with the Page
// Header and keeps room for its Page Footer at the bottom. The Details sections follow in letter
// order, then the Report Footer, each directly below the previous one. A hidden section takes
// no room. A section that does not fit in the rest of a page starts on the next one; a section
// taller than a whole page is split between text lines. Can-grow objects extend to show all
// their lines and push the objects below them down, and their section with them.
//
// Text is measured with fonts sized in twips at a fixed resolution, hinting off, so a line
// breaks at the same word on the screen, the printer and in every file.

#include "reports/engine/Document.h"
#include "reports/engine/PageSetup.h"
#include "reports/engine/ReportModel.h"

#include <QDate>
#include <QVariantMap>

namespace reports {

class LayoutEngine {
public:
    explicit LayoutEngine(const PageSetup &pageSetup = PageSetup::systemDefault());

    // The date printed by PrintDate fields; today unless set.
    void setPrintDate(const QDate &date) { m_printDate = date; }
    QDate printDate() const;

    // Lays `tmpl` out against `record` (field name -> value; a missing name reads as null).
    // Returns false with `error` set when a formula cannot be evaluated for this record or the
    // page cannot hold the page header and footer.
    bool layout(const Template &tmpl, const QVariantMap &record, Document *out, QString *error) const;

    // How a PrintDate field shows a date: the locale's short numeric date with a four-digit year
    // (dd/MM/yyyy where the locale's short date names the month).
    static QString printDateText(const QDate &date, const QLocale &locale = QLocale());

private:
    PageSetup m_pageSetup;
    QDate m_printDate;
};

}  // namespace reports
