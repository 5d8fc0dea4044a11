#pragma once

// Puts a calculator's printed summary on paper: laid out by the report engine (the summaries
// family), sent to the default printer. With no printer installed, or one that fails, the user
// is told so and offered the summary as a PDF file instead: a summary never vanishes unseen.

#include "reports/engine/Document.h"

#include <QString>
#include <functional>

class QWidget;

namespace calculators {

class SummaryPrinter {
public:
    enum class Outcome { Printed, SavedAsPdf, NotPrinted };

    // Lays out `text` (the composed summary) and prints it; `suggestedName` is the file name the
    // PDF offer starts from.
    static Outcome print(QWidget *parent, const QString &text, const QString &suggestedName);

    // Sends a laid-out document to the default printer; false with the problem in words when
    // there is no printer or it fails.
    using SendToPrinter = std::function<bool(const reports::Document &document, QString *problem)>;
    // Asks for the PDF file to write; an empty name when the user cancels.
    using ChoosePdfFile = std::function<QString(QWidget *parent, const QString &suggestedName)>;
    // Tests replace the printer and the file dialog; an empty function restores the real one.
    static void setSendToPrinter(SendToPrinter send);
    static void setChoosePdfFile(ChoosePdfFile choose);

    static bool sendToDefaultPrinter(const reports::Document &document, QString *problem);
};

}  // namespace calculators
