/*
 * Builds the paper geometry in twips: A4 or Letter sizes, a content area of fixed width centred
 * horizontally, and a default paper taken from the default printer or, failing that, from the
 * locale's territory.
 */
#include "reports/engine/PageSetup.h"

#include "reports/engine/ReportModel.h"

#include <QPrinterInfo>

namespace reports {

int PageSetup::leftMargin() const
{
    // With A4's 11906 twips the left edge is (11906 - 11280) / 2 = 313; Letter gives (12240 -
    // 11280) / 2 = 480.
    return (pageWidth - kContentWidth) / 2;
}

QPageSize PageSetup::pageSize() const
{
    return QPageSize(paper == PaperSize::Letter ? QPageSize::Letter : QPageSize::A4);
}

PageSetup PageSetup::forPaper(PaperSize paper)
{
    PageSetup setup;
    setup.paper = paper;
    if (paper == PaperSize::Letter) {
        setup.pageWidth = 12240;   // 8.5 in
        setup.pageHeight = 15840;  // 11 in
    } else {
        setup.pageWidth = 11906;   // 210 mm
        setup.pageHeight = 16838;  // 297 mm
    }
    return setup;
}

PaperSize PageSetup::paperForLocale(const QLocale &locale)
{
    const QLocale::Territory territory = locale.territory();
    return territory == QLocale::UnitedStates || territory == QLocale::Canada ? PaperSize::Letter : PaperSize::A4;
}

PageSetup PageSetup::systemDefault()
{
    const QPrinterInfo printer = QPrinterInfo::defaultPrinter();
    if (!printer.isNull()) {
        const QPageSize::PageSizeId id = printer.defaultPageSize().id();
        if (id == QPageSize::A4)
            return forPaper(PaperSize::A4);
        if (id == QPageSize::Letter)
            return forPaper(PaperSize::Letter);
    }
    // A printer with any other paper, or no default printer at all, falls back to the locale's
    // paper.
    return forPaper(paperForLocale(QLocale()));
}

}  // namespace reports
