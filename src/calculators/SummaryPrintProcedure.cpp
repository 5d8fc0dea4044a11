/*
 * Runs a calculator page's Print button. It asks for confirmation where the summary kind wants
 * one, then applies the missing-value and stale-interpretation checks, showing a message and
 * moving focus on a refusal. Only then does it compose the summary and hand it to SummaryPrinter
 * with a suggested file name. Any refusal or a "No" ends it with false before anything is laid
 * out.
 */
#include "SummaryPrintProcedure.h"

#include "SummaryPrinter.h"

#include "reports/viewer/ExportFileChoice.h"
#include "shell/AppState.h"
#include "shell/Messages.h"

#include <QDate>
#include <QWidget>

namespace calculators {

bool SummaryPrintProcedure::run(QWidget *page, const SummaryPrintRequest &request)
{
    const QString title = shell::AppInfo::messageTitle();
    if (SummaryText::asksConfirmation(request.kind) &&
        shell::Messages::show(page, QStringLiteral("Are you sure you want to print this report?"),
                              shell::MsgIcon::Question, shell::MsgButtons::YesNo, title) != shell::MsgAnswer::Yes)
        return false;
    // The stale check runs only when the first checks pass. An empty name or interpretation is
    // therefore reported as missing rather than as changed.
    std::optional<SummaryText::PrintRefusal> refusal = SummaryText::checkBeforePrinting(
        request.kind, request.name, request.interpretation, request.glucose, request.insulin);
    if (!refusal)
        refusal = SummaryText::checkStillCurrent(request.kind, request.interpretation, request.recalculated);
    if (refusal) {
        shell::Messages::show(page, refusal->message, shell::MsgIcon::Critical, shell::MsgButtons::Ok, title);
        // The focus target is looked up by object name among the page's children. A name with no
        // matching widget leaves focus where it was.
        if (auto *control = page->findChild<QWidget *>(refusal->focusControl))
            control->setFocus(Qt::OtherFocusReason);
        return false;
    }
    // The date is read once, so the summary's heading and the suggested file name cannot disagree
    // across midnight.
    const QDate today = QDate::currentDate();
    const QString text = SummaryText::compose(request.kind, request.name, today, request.bodyLines);
    const QString fileName = reports::ExportFileChoice::suggestedBaseName(
        request.name, SummaryText::fileName(request.kind) + QLatin1Char(' ') + today.toString(Qt::ISODate));
    return SummaryPrinter::print(page, text, fileName) != SummaryPrinter::Outcome::NotPrinted;
}

}  // namespace calculators
