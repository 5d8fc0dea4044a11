#pragma once

// Reading fonts and paragraphs in flow items and in the shared chemotherapy texts, in the same
// notation as positioned objects of a template file (TemplateLoader.h):
//
// Font: a size in points and any of "bold", "italic", "underline": "12", "14 bold underline".
//
// Paragraphs: one paragraph or an array of them; a paragraph is
//   "plain text"                                  ("" is an empty line)
//   [RUN, ...]
//   {"runs": [RUN, ...], "font": FONT}            FONT for its plain runs and its empty line
//   {"text": "...", "font": FONT}                 one run in its own font
// and a RUN is "text" (in the paragraph's font) or {"text": "...", "font": FONT}.
// An empty line is as high as its paragraph's font.

#include "reports/engine/ReportModel.h"

#include <QJsonValue>
#include <QList>
#include <QString>

namespace reports {

class FlowText {
public:
    static bool parseFont(const QString &notation, Font *font, QString *error);
    // `base` is the font of plain text that names none.
    static bool parseParagraphs(const QJsonValue &value, const Font &base, QList<Paragraph> *out, QString *error);
    static QString plainText(const Paragraph &paragraph);
};

}  // namespace reports
