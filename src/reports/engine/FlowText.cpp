/*
 * Reads flow-item text from JSON into Paragraph and Run values: a value becomes one paragraph or a
 * list of them, each paragraph a list of runs whose fonts start from a base font and may be
 * overridden by a "font" key. Font notation is parsed by TemplateLoader, so flow items and
 * positioned objects share one syntax. Each parser stops at the first malformed value and leaves
 * its message in `error`.
 */
#include "reports/engine/FlowText.h"

#include "reports/engine/TemplateLoader.h"

#include <QJsonArray>
#include <QJsonObject>

namespace reports {

namespace {

bool setError(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// Starts from `base`, so a missing "font" key keeps the inherited font; a present one must be a
// string.
bool fontOf(const QJsonObject &object, const Font &base, Font *font, QString *error)
{
    *font = base;
    if (!object.contains(QStringLiteral("font")))
        return true;
    const QJsonValue value = object.value(QStringLiteral("font"));
    if (!value.isString())
        return setError(error, QStringLiteral("a font is written as text, e.g. \"10 bold\""));
    return FlowText::parseFont(value.toString(), font, error);
}

bool parseRun(const QJsonValue &value, const Font &base, Run *run, QString *error)
{
    if (value.isString()) {
        *run = Run{value.toString(), base};
        return true;
    }
    if (!value.isObject() || !value.toObject().value(QStringLiteral("text")).isString())
        return setError(error, QStringLiteral("a run is a text or {\"text\": …, \"font\": …}"));
    run->text = value.toObject().value(QStringLiteral("text")).toString();
    return fontOf(value.toObject(), base, &run->font, error);
}

bool parseRuns(const QJsonArray &runs, const Font &font, Paragraph *paragraph, QString *error)
{
    for (const QJsonValue &runValue : runs) {
        Run run;
        if (!parseRun(runValue, font, &run, error))
            return false;
        // Runs with empty text are dropped, so ["", "a"] yields one run.
        if (!run.text.isEmpty())
            paragraph->runs.append(run);
    }
    return true;
}

bool parseParagraph(const QJsonValue &value, const Font &base, Paragraph *paragraph, QString *error)
{
    // Cleared and reset first, so the same Paragraph can be reused; an empty string leaves no runs
    // and becomes an empty line as high as `base`.
    paragraph->runs.clear();
    paragraph->emptyLineFont = base;
    if (value.isString()) {
        if (!value.toString().isEmpty())
            paragraph->runs.append(Run{value.toString(), base});
        return true;
    }
    if (value.isArray())
        return parseRuns(value.toArray(), base, paragraph, error);
    if (!value.isObject())
        return setError(error, QStringLiteral("a paragraph is a text, a list of runs or an object"));
    const QJsonObject object = value.toObject();
    Font font;
    if (!fontOf(object, base, &font, error))
        return false;
    paragraph->emptyLineFont = font;
    // "runs" wins when an object has both "runs" and "text"; the object's font becomes the base
    // for the plain runs in the list.
    if (object.contains(QStringLiteral("runs"))) {
        if (!object.value(QStringLiteral("runs")).isArray())
            return setError(error, QStringLiteral("\"runs\" must be a list"));
        return parseRuns(object.value(QStringLiteral("runs")).toArray(), font, paragraph, error);
    }
    if (!object.value(QStringLiteral("text")).isString())
        return setError(error, QStringLiteral("a paragraph object needs \"runs\" or \"text\""));
    const QString text = object.value(QStringLiteral("text")).toString();
    if (!text.isEmpty())
        paragraph->runs.append(Run{text, font});
    return true;
}

}  // namespace

bool FlowText::parseFont(const QString &notation, Font *font, QString *error)
{
    return TemplateLoader::parseFont(notation, font, error);
}

bool FlowText::parseParagraphs(const QJsonValue &value, const Font &base, QList<Paragraph> *out, QString *error)
{
    out->clear();
    // An outer array is always a list of paragraphs: ["a", "b"] is two paragraphs, while [["a",
    // "b"]] is one paragraph of two runs. On failure `out` keeps the paragraphs read so far.
    if (value.isArray()) {
        for (const QJsonValue &item : value.toArray()) {
            Paragraph paragraph;
            if (!parseParagraph(item, base, &paragraph, error))
                return false;
            out->append(paragraph);
        }
        if (out->isEmpty())
            return setError(error, QStringLiteral("a text needs at least one paragraph"));
        return true;
    }
    Paragraph paragraph;
    if (!parseParagraph(value, base, &paragraph, error))
        return false;
    out->append(paragraph);
    return true;
}

QString FlowText::plainText(const Paragraph &paragraph)
{
    QString text;
    // Runs are joined with nothing between them; a paragraph with no runs gives an empty string.
    for (const Run &run : paragraph.runs)
        text += run.text;
    return text;
}

}  // namespace reports
