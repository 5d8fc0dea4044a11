#pragma once

// The one strict reader of template files: every object, item, option and paragraph of a
// template, its furniture and its shared texts is read through it. A key it is not told about, a
// value of another type ("width": "1560" written as text), a value outside its choices or a
// font word it does not know fails with a message naming where it is and the key; nothing is
// read with a quiet fallback, because on a dose sheet an ignored option changes what is printed.
//
// Paragraphs: one paragraph or an array of them; a paragraph is
//   "plain text"                                  ("" is an empty line)
//   [RUN, ...]
//   {"runs": [RUN, ...], "font": FONT}            FONT for its plain runs and its empty line
//   {"text": "...", "font": FONT}                 one run in its own font
// and a RUN is "text" (in the paragraph's font) or {"text": "...", "font": FONT}. Runs with
// empty text are dropped; an empty line is as high as its paragraph's font.
//
// FONT: size in points and any of "bold", "italic", "underline", "regular"; other words name the
// family (default Times New Roman): "12", "14 bold underline", "Arial 10".

#include "reports/engine/ReportModel.h"

#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

// The declared type of one option of a flow item or a named shape.
enum class OptionType {
    Text,         // a text; with `choices`, one of them
    Integer,      // a whole number
    Boolean,      // true or false
    Font,         // font notation
    Paragraphs,   // paragraphs as above
    TextRows,     // an array of arrays of texts (a schedule grid)
    IntegerList,  // an array of whole numbers
    Object,       // an object whose keys are `members`
};

struct OptionSpec {
    QString key;
    OptionType type = OptionType::Text;
    QStringList choices;        // Text only: the values allowed; empty for any text
    QList<OptionSpec> members;  // Object only
};

class TemplateReader {
public:
    // `where` starts every message: "template MCT: section Details a, item 3".
    TemplateReader(const QJsonObject &json, const QString &where);

    const QJsonObject &json() const { return m_json; }
    const QString &where() const { return m_where; }
    bool has(const QString &key) const { return m_json.contains(key); }

    // Refuses any key but `allowed` (and "comment", allowed and ignored everywhere).
    bool keysIn(const QStringList &allowed, QString *error) const;
    // keysIn() for the keys of `specs` plus `extraKeys`, then each present option's type.
    bool checkOptions(const QList<OptionSpec> &specs, const QStringList &extraKeys, QString *error) const;

    // Each leaves `out` at `fallback` when the key is absent and fails on a value of another type.
    bool integer(const QString &key, int fallback, int *out, QString *error) const;
    bool boolean(const QString &key, bool fallback, bool *out, QString *error) const;
    bool text(const QString &key, bool required, QString *out, QString *error) const;
    bool choice(const QString &key, const QStringList &choices, QString *out, QString *error) const;
    bool font(const QString &key, const Font &fallback, Font *out, QString *error) const;
    bool paragraphs(const QString &key, const Font &base, QList<Paragraph> *out, QString *error) const;

    // For options already checked by checkOptions(): the value, or `fallback` when absent.
    int integerOr(const QString &key, int fallback) const;
    QString textOr(const QString &key, const QString &fallback = QString()) const;

    static bool parseFont(const QString &notation, Font *font, QString *error);
    static QString fontNotation(const Font &font);
    // `value` as one paragraph or an array of them; `where` starts the messages.
    static bool parseParagraphs(const QJsonValue &value, const Font &base, const QString &where, QList<Paragraph> *out,
                                QString *error);
    static bool checkValue(const QJsonValue &value, const OptionSpec &spec, const QString &where, QString *error);

private:
    QJsonObject m_json;
    QString m_where;
};

}  // namespace reports
