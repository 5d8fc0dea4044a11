#pragma once

// The text form of a laid-out sheet: every printed text object and field, page by page, then by
// top, then by left; each paragraph of an object on its own line, whole, however the layout
// wrapped it; pages separated by a line holding only a form feed.

#include "reports/engine/Document.h"

#include <QString>

namespace reports {

class TextExport {
public:
    static QString toText(const Document &document);
    // Writes toText() as UTF-8; false with `error` naming the file and the problem.
    static bool write(const Document &document, const QString &file, QString *error);
};

}  // namespace reports
