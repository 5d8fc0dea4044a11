#pragma once

// A calculator page's Print button: the confirmation where the summary asks for one, the checks
// with their messages and focus, then the composed summary to the printer.

#include "SummaryText.h"

#include <QString>
#include <QStringList>

class QWidget;

namespace calculators {

struct SummaryPrintRequest {
    SummaryKind kind;
    QString name;            // the name box as it stands
    QString interpretation;  // the interpretation on the page, as calculated
    QStringList bodyLines;   // the summary's body for the boxes and options as they stand
    QString recalculated;    // the interpretation the boxes and options give now (empty: none)
    QString glucose;         // the insulinoma page's two boxes, which must not be empty
    QString insulin;
};

class SummaryPrintProcedure {
public:
    // True when the summary went to the printer or to a PDF file.
    static bool run(QWidget *page, const SummaryPrintRequest &request);
};

}  // namespace calculators
