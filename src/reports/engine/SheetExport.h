#pragma once

// Writing and printing laid-out sheets (the command line and the report windows use these).

#include "reports/engine/Document.h"

#include <QString>
#include <QStringList>

class QPrinter;

namespace reports {

// Writes `document` to `file`, the format chosen by the extension (ignoring case):
//   .pdf  one PDF page per sheet page, on the paper of the document's page setup;
//   .png  one image per page at 150 dpi: NAME.png, NAME-2.png, NAME-3.png …; continuation
//         pages that an earlier, longer export to the same name left behind (NAME-4.png after
//         a three-page sheet) are removed when this program wrote them, so the set on disk is
//         one sheet; other files are never touched;
//   .txt  the text export (TextExport.h).
// Returns false with `error` naming the file and the problem (unknown extension, not writable).
bool exportDocument(const Document &document, const QString &file, QString *error);

// The files a .png export of `pageCount` pages writes.
QStringList pngPageFiles(const QString &file, int pageCount);

// Prints every page on `printer` (its page size is set from the document). False when the
// printer cannot be started.
bool printDocument(const Document &document, QPrinter *printer);

}  // namespace reports
