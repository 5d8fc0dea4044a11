#pragma once

// The file formats Save Report offers and how the chosen name and format become the file that is
// written.

#include <QString>
#include <QStringList>

namespace reports {

class ExportFileChoice {
public:
    // "PDF document (*.pdf)", "PNG image (*.png)", "Plain text (*.txt)", in that order.
    static QStringList nameFilters();
    // The extension (without the dot) a name filter stands for; empty for an unknown filter.
    static QString extensionOfFilter(const QString &nameFilter);
    // The name filter of a file's extension; the PDF filter when the extension is not offered.
    static QString filterOfFile(const QString &fileName);

    // The file to write for the name the user typed and the filter chosen: a name that already
    // ends in one of the offered extensions is kept (the typed extension wins); any other name
    // gets the chosen filter's extension added, so "Rex" or "Rex.2026" saved as PDF becomes
    // "Rex.pdf" or "Rex.2026.pdf". Empty when the name is empty.
    static QString resolve(const QString &typedName, const QString &nameFilter);

    // A file name for the sheet: patient name and sheet name, with characters that are not
    // allowed in file names replaced.
    static QString suggestedBaseName(const QString &patientName, const QString &templateName);
};

}  // namespace reports
