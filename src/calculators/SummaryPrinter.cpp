/*
 * Lays out a composed summary through the report engine and sends it to a printer. When printing
 * fails, it offers a PDF file instead and reports each failure in a message box. print lays out
 * once and reuses the same document for the printer and the PDF. The two hooks held in
 * function-local statics replace the printer send and the file dialog; when a hook is empty, the
 * real path is used.
 */
#include "SummaryPrinter.h"

#include "reports/engine/PageSetup.h"
#include "reports/engine/SheetExport.h"
#include "reports/sheets/summaries/SummarySheet.h"
#include "shell/AppState.h"
#include "shell/Messages.h"

#include <QApplication>
#include <QCursor>
#include <QDir>
#include <QFileDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QStandardPaths>

namespace calculators {

namespace {

// A function-local static is built on first use, so setting a hook before any print is fine. The
// hook stays set for the rest of the run until it is set again.
SummaryPrinter::SendToPrinter &sendHook()
{
    static SummaryPrinter::SendToPrinter hook;
    return hook;
}

SummaryPrinter::ChoosePdfFile &chooseHook()
{
    static SummaryPrinter::ChoosePdfFile hook;
    return hook;
}

QString choosePdfFile(QWidget *parent, const QString &suggestedName)
{
    // The dialog starts in the user's documents folder with the suggested name plus ".pdf". An
    // empty return means the dialog was cancelled.
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileDialog::getSaveFileName(parent, QStringLiteral("Save the summary as a PDF file"),
                                        QDir(folder).filePath(suggestedName + QStringLiteral(".pdf")),
                                        QStringLiteral("PDF document (*.pdf)"));
}

// The hourglass while the summary is laid out and handed over; back to normal on every path.
class BusyPointer {
public:
    BusyPointer() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyPointer() { QApplication::restoreOverrideCursor(); }
    BusyPointer(const BusyPointer &) = delete;
    BusyPointer &operator=(const BusyPointer &) = delete;
};

shell::MsgAnswer ask(QWidget *parent, const QString &text, shell::MsgIcon icon, shell::MsgButtons buttons)
{
    return shell::Messages::show(parent, text, icon, buttons, shell::AppInfo::messageTitle());
}

}  // namespace

void SummaryPrinter::setSendToPrinter(SendToPrinter send)
{
    sendHook() = std::move(send);
}

void SummaryPrinter::setChoosePdfFile(ChoosePdfFile choose)
{
    chooseHook() = std::move(choose);
}

// problem must point to a string, since it is written on both failure paths. A printer that exists
// but is not valid gets the same message as one that fails while printing.
bool SummaryPrinter::sendToDefaultPrinter(const reports::Document &document, QString *problem)
{
    const QPrinterInfo info = QPrinterInfo::defaultPrinter();
    if (info.isNull()) {
        *problem = QStringLiteral("No printer is installed.");
        return false;
    }
    QPrinter printer(info, QPrinter::HighResolution);
    if (!printer.isValid() || !reports::printDocument(document, &printer)) {
        *problem = QStringLiteral("The printer \"%1\" could not print it.").arg(info.printerName());
        return false;
    }
    return true;
}

SummaryPrinter::Outcome SummaryPrinter::print(QWidget *parent, const QString &text, const QString &suggestedName)
{
    QString problem;
    std::optional<reports::Document> document;
    bool printed = false;
    {
        BusyPointer busy;
        document = reports::SummarySheet::layout(text, reports::PageSetup::systemDefault(), &problem);
        if (document) {
            const SendToPrinter &send = sendHook();
            printed = send ? send(*document, &problem) : sendToDefaultPrinter(*document, &problem);
        }
    }
    // A layout failure ends here without offering a PDF, because there is no document to save.
    if (!document) {
        ask(parent, QStringLiteral("The summary could not be laid out for printing: %1").arg(problem),
            shell::MsgIcon::Critical, shell::MsgButtons::Ok);
        return Outcome::NotPrinted;
    }
    if (printed)
        return Outcome::Printed;

    // problem holds the reason from whichever send ran, the hook or the default printer, and is
    // shown inside the offer.
    const QString offer = QStringLiteral("The summary was not printed. %1\n\nWould you like to save it as a PDF "
                                         "file instead?")
                              .arg(problem);
    if (ask(parent, offer, shell::MsgIcon::Exclamation, shell::MsgButtons::YesNo) != shell::MsgAnswer::Yes)
        return Outcome::NotPrinted;
    const ChoosePdfFile &choose = chooseHook();
    QString file = choose ? choose(parent, suggestedName) : choosePdfFile(parent, suggestedName);
    if (file.isEmpty())
        return Outcome::NotPrinted;
    // The file is a PDF whatever the name typed ends in.
    if (!file.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive))
        file += QStringLiteral(".pdf");
    QString error;
    bool saved = false;
    {
        BusyPointer busy;
        saved = reports::exportDocument(*document, file, &error);
    }
    if (!saved) {
        ask(parent, QStringLiteral("The summary was not saved. %1").arg(error), shell::MsgIcon::Critical,
            shell::MsgButtons::Ok);
        return Outcome::NotPrinted;
    }
    return Outcome::SavedAsPdf;
}

}  // namespace calculators
