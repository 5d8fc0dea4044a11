/*
 * Reads template JSON strictly: each reader returns false with a message that starts with the
 * location text, and nothing falls back quietly on a bad value. A TemplateReader wraps one JSON
 * object. keysIn and checkOptions refuse keys that are not listed and check each option that is
 * present against its OptionSpec, recursing into Object members. The typed getters read single
 * keys and use their fallbacks only for absent ones. Paragraph values pass from parseParagraphs to
 * parseParagraph, then to parseRuns and parseRun, and each level hands its font down as the
 * default for the next. parseFont reads font notation and fontNotation writes it back.
 */
#include "reports/engine/TemplateReader.h"

#include <QJsonArray>
#include <cmath>

namespace reports {

namespace {

// Families parseFont accepts; matching is case-insensitive, and the stored family takes this
// list's spelling, so "arial" becomes "Arial".
const QStringList kKnownFamilies{QStringLiteral("Times New Roman"), QStringLiteral("Arial"),
                                 QStringLiteral("Liberation Serif"), QStringLiteral("Liberation Sans")};

// Writes the message only when the caller passed an error pointer, and always returns false so
// callers can write `return fail(...)`.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

bool isWholeNumber(const QJsonValue &v)
{
    if (!v.isDouble())
        return false;
    const double d = v.toDouble();
    // Only integral doubles within ±1e7 pass, which keeps the later static_cast<int> in range: 3.0
    // passes, 3.5 and 2e8 fail, and the text "1560" fails because it is not a double.
    return d == std::floor(d) && std::fabs(d) <= 1e7;
}

// A plain string takes `font`. In object form run->font is preset to `font` so an absent "font"
// key keeps it, while "text" is required.
bool parseRun(const QJsonValue &v, const Font &font, const QString &where, Run *run, QString *error)
{
    if (v.isString()) {
        *run = Run{v.toString(), font};
        return true;
    }
    if (!v.isObject())
        return fail(error, QStringLiteral("%1: a run is a text or {\"text\", \"font\"}").arg(where));
    const TemplateReader r(v.toObject(), where);
    run->font = font;
    return r.keysIn({QStringLiteral("text"), QStringLiteral("font")}, error) &&
           r.text(QStringLiteral("text"), true, &run->text, error) &&
           r.font(QStringLiteral("font"), font, &run->font, error);
}

bool parseRuns(const QJsonArray &runs, const Font &font, const QString &where, Paragraph *paragraph, QString *error)
{
    for (const QJsonValue &runValue : runs) {
        Run run;
        if (!parseRun(runValue, font, where, &run, error))
            return false;
        // Dropping empty runs means [""] gives a paragraph with no runs, which is then as high as
        // its emptyLineFont.
        if (!run.text.isEmpty())
            paragraph->runs << run;
    }
    return true;
}

bool parseParagraph(const QJsonValue &v, const Font &base, const QString &where, Paragraph *paragraph, QString *error)
{
    // Both fields are reset so a reused Paragraph keeps nothing from an earlier parse; only the
    // object form below replaces emptyLineFont.
    paragraph->runs.clear();
    paragraph->emptyLineFont = base;
    if (v.isString()) {
        if (!v.toString().isEmpty())
            paragraph->runs << Run{v.toString(), base};
        return true;
    }
    if (v.isArray())
        return parseRuns(v.toArray(), base, where, paragraph, error);
    if (!v.isObject())
        return fail(error, QStringLiteral("%1: a paragraph is a text, an array of runs, {\"runs\", \"font\"} or "
                                          "{\"text\", \"font\"}")
                               .arg(where));
    const TemplateReader r(v.toObject(), where);
    Font font;
    if (!r.keysIn({QStringLiteral("runs"), QStringLiteral("text"), QStringLiteral("font")}, error) ||
        !r.font(QStringLiteral("font"), base, &font, error))
        return false;
    paragraph->emptyLineFont = font;
    // Equal answers mean both keys or neither are present, and both cases fail.
    if (r.has(QStringLiteral("runs")) == r.has(QStringLiteral("text")))
        return fail(error, QStringLiteral("%1: a paragraph object needs either \"runs\" or \"text\"").arg(where));
    if (r.has(QStringLiteral("runs"))) {
        const QJsonValue runs = r.json().value(QStringLiteral("runs"));
        if (!runs.isArray())
            return fail(error, QStringLiteral("%1: \"runs\" must be an array").arg(where));
        return parseRuns(runs.toArray(), font, where, paragraph, error);
    }
    QString text;
    if (!r.text(QStringLiteral("text"), true, &text, error))
        return false;
    if (!text.isEmpty())
        paragraph->runs << Run{text, font};
    return true;
}

// Wording for wrongType() in checkValue; the final return is reached only for a value outside the
// enum.
QString typeName(OptionType type)
{
    switch (type) {
    case OptionType::Text: return QStringLiteral("a text");
    case OptionType::Integer: return QStringLiteral("a whole number");
    case OptionType::Boolean: return QStringLiteral("true or false");
    case OptionType::Font: return QStringLiteral("a font such as \"10 bold\"");
    case OptionType::Paragraphs: return QStringLiteral("paragraphs");
    case OptionType::TextRows: return QStringLiteral("an array of rows of texts");
    case OptionType::IntegerList: return QStringLiteral("an array of whole numbers");
    case OptionType::Object: return QStringLiteral("an object");
    }
    return QString();
}

}  // namespace

TemplateReader::TemplateReader(const QJsonObject &json, const QString &where) : m_json(json), m_where(where) {}

bool TemplateReader::keysIn(const QStringList &allowed, QString *error) const
{
    for (auto it = m_json.begin(); it != m_json.end(); ++it) {
        // "comment" is accepted on every object, whatever `allowed` holds, and its value is never
        // checked.
        if (it.key() == QLatin1String("comment") || allowed.contains(it.key()))
            continue;
        return fail(error, QStringLiteral("%1: unknown key \"%2\"").arg(m_where, it.key()));
    }
    return true;
}

bool TemplateReader::checkOptions(const QList<OptionSpec> &specs, const QStringList &extraKeys, QString *error) const
{
    // Keys are checked first, so an unknown key is reported before any type error; absent options
    // are skipped here and left to the readers' fallbacks.
    QStringList allowed = extraKeys;
    for (const OptionSpec &spec : specs)
        allowed << spec.key;
    if (!keysIn(allowed, error))
        return false;
    for (const OptionSpec &spec : specs)
        if (m_json.contains(spec.key) && !checkValue(m_json.value(spec.key), spec, m_where, error))
            return false;
    return true;
}

bool TemplateReader::checkValue(const QJsonValue &value, const OptionSpec &spec, const QString &where, QString *error)
{
    // Nested messages stack up, e.g. `item 3: "box": "width" must be a whole number` for a member
    // of an Object option.
    const QString keyWhere = QStringLiteral("%1: \"%2\"").arg(where, spec.key);
    const auto wrongType = [&] {
        return fail(error, QStringLiteral("%1 must be %2").arg(keyWhere, typeName(spec.type)));
    };
    switch (spec.type) {
    case OptionType::Text:
        if (!value.isString())
            return wrongType();
        if (!spec.choices.isEmpty() && !spec.choices.contains(value.toString()))
            return fail(error, QStringLiteral("%1 must be one of %2, not \"%3\"")
                                   .arg(keyWhere, spec.choices.join(QStringLiteral(", ")), value.toString()));
        return true;
    case OptionType::Integer: return isWholeNumber(value) || wrongType();
    case OptionType::Boolean: return value.isBool() || wrongType();
    case OptionType::Font: {
        if (!value.isString())
            return wrongType();
        Font font;
        QString fontError;
        if (!parseFont(value.toString(), &font, &fontError))
            return fail(error, QStringLiteral("%1: %2").arg(keyWhere, fontError));
        return true;
    }
    // Paragraphs are checked by parsing them into a throwaway list with a default Font and
    // discarding the result.
    case OptionType::Paragraphs: {
        QList<Paragraph> paragraphs;
        return parseParagraphs(value, Font(), keyWhere, &paragraphs, error);
    }
    case OptionType::TextRows:
        if (!value.isArray())
            return wrongType();
        for (const QJsonValue &row : value.toArray()) {
            if (!row.isArray())
                return wrongType();
            for (const QJsonValue &cell : row.toArray())
                if (!cell.isString())
                    return wrongType();
        }
        return true;
    case OptionType::IntegerList:
        if (!value.isArray())
            return wrongType();
        for (const QJsonValue &n : value.toArray())
            if (!isWholeNumber(n))
                return wrongType();
        return true;
    case OptionType::Object:
        if (!value.isObject())
            return wrongType();
        // Members become the specs with no extra keys, so nested objects also refuse unknown keys
        // but accept "comment".
        return TemplateReader(value.toObject(), keyWhere).checkOptions(spec.members, {}, error);
    }
    return wrongType();
}

bool TemplateReader::integer(const QString &key, int fallback, int *out, QString *error) const
{
    const QJsonValue v = m_json.value(key);
    // Only a missing key is Undefined; an explicit null is present, is not a double, and fails.
    if (v.isUndefined()) {
        *out = fallback;
        return true;
    }
    if (!isWholeNumber(v))
        return fail(error, QStringLiteral("%1: \"%2\" must be a whole number").arg(m_where, key));
    *out = static_cast<int>(v.toDouble());
    return true;
}

bool TemplateReader::boolean(const QString &key, bool fallback, bool *out, QString *error) const
{
    const QJsonValue v = m_json.value(key);
    if (v.isUndefined()) {
        *out = fallback;
        return true;
    }
    if (!v.isBool())
        return fail(error, QStringLiteral("%1: \"%2\" must be true or false").arg(m_where, key));
    *out = v.toBool();
    return true;
}

bool TemplateReader::text(const QString &key, bool required, QString *out, QString *error) const
{
    const QJsonValue v = m_json.value(key);
    // When the key is optional and absent, `out` is left unchanged instead of being set to a
    // fallback. When it is required and absent, the Undefined value fails the string test with
    // "must be a text".
    if (v.isUndefined() && !required)
        return true;
    if (!v.isString())
        return fail(error, QStringLiteral("%1: \"%2\" must be a text").arg(m_where, key));
    *out = v.toString();
    return true;
}

bool TemplateReader::choice(const QString &key, const QStringList &choices, QString *out, QString *error) const
{
    // An absent key leaves `out` unchanged. Otherwise a temporary Text spec checks the value
    // against `choices` before text() copies it.
    if (!m_json.contains(key))
        return true;
    return checkValue(m_json.value(key), OptionSpec{key, OptionType::Text, choices, {}}, m_where, error) &&
           text(key, true, out, error);
}

bool TemplateReader::font(const QString &key, const Font &fallback, Font *out, QString *error) const
{
    if (!m_json.contains(key)) {
        *out = fallback;
        return true;
    }
    QString notation;
    // parseFont writes `out` only on success, so a failed notation leaves it unchanged.
    if (!text(key, true, &notation, error))
        return false;
    QString fontError;
    if (!parseFont(notation, out, &fontError))
        return fail(error, QStringLiteral("%1: \"%2\": %3").arg(m_where, key, fontError));
    return true;
}

bool TemplateReader::paragraphs(const QString &key, const Font &base, QList<Paragraph> *out, QString *error) const
{
    // An absent key reaches parseParagraphs as Undefined and fails with "paragraphs are missing",
    // so unlike the other getters this one has no fallback.
    return parseParagraphs(m_json.value(key), base, QStringLiteral("%1: \"%2\"").arg(m_where, key), out, error);
}

int TemplateReader::integerOr(const QString &key, int fallback) const
{
    const QJsonValue v = m_json.value(key);
    // Any value that is not whole, including a wrong type, silently gives `fallback`; that is why
    // these getters are meant only after checkOptions().
    return isWholeNumber(v) ? static_cast<int>(v.toDouble()) : fallback;
}

QString TemplateReader::textOr(const QString &key, const QString &fallback) const
{
    const QJsonValue v = m_json.value(key);
    return v.isString() ? v.toString() : fallback;
}

bool TemplateReader::parseParagraphs(const QJsonValue &value, const Font &base, const QString &where,
                                     QList<Paragraph> *out, QString *error)
{
    // Cleared first, so on failure `out` holds only the paragraphs parsed before the bad one.
    out->clear();
    if (value.isUndefined())
        return fail(error, QStringLiteral("%1: paragraphs are missing").arg(where));
    // An array is always a list of paragraphs: ["a","b"] gives two paragraphs, while [["a","b"]]
    // gives one paragraph with two runs.
    if (!value.isArray()) {
        Paragraph paragraph;
        if (!parseParagraph(value, base, where, &paragraph, error))
            return false;
        *out << paragraph;
        return true;
    }
    int index = 0;
    for (const QJsonValue &item : value.toArray()) {
        Paragraph paragraph;
        // The index counts from 1, so the second item's messages start with "…, paragraph 2".
        if (!parseParagraph(item, base, QStringLiteral("%1, paragraph %2").arg(where).arg(++index), &paragraph, error))
            return false;
        *out << paragraph;
    }
    return true;
}

// Words are split on spaces and may come in any order. A number sets the size, and a second number
// or a non-positive size fails. "regular" is accepted and changes nothing. Every other word is
// kept, in order, as part of the family: "Liberation 12 Sans bold" gives family Liberation Sans,
// size 12, bold.
bool TemplateReader::parseFont(const QString &notation, Font *font, QString *error)
{
    Font result;
    QStringList familyWords;
    bool sized = false;
    for (const QString &word : notation.split(u' ', Qt::SkipEmptyParts)) {
        bool isNumber = false;
        const double size = word.toDouble(&isNumber);
        if (isNumber) {
            if (sized || size <= 0)
                return fail(error, QStringLiteral("font \"%1\": one positive size is needed").arg(notation));
            result.pointSize = size;
            sized = true;
        } else if (word.compare(QLatin1String("bold"), Qt::CaseInsensitive) == 0) {
            result.bold = true;
        } else if (word.compare(QLatin1String("italic"), Qt::CaseInsensitive) == 0) {
            result.italic = true;
        } else if (word.compare(QLatin1String("underline"), Qt::CaseInsensitive) == 0) {
            result.underline = true;
        } else if (word.compare(QLatin1String("regular"), Qt::CaseInsensitive) == 0) {
        } else {
            familyWords << word;
        }
    }
    // With no family words, the family stays at a default-constructed Font's value.
    if (!familyWords.isEmpty()) {
        const QString family = familyWords.join(u' ');
        bool known = false;
        for (const QString &k : kKnownFamilies)
            if (k.compare(family, Qt::CaseInsensitive) == 0) {
                result.family = k;
                known = true;
            }
        if (!known)
            return fail(error, QStringLiteral("font \"%1\": unknown word or family \"%2\"").arg(notation, family));
    }
    // A size is mandatory, so "bold" alone fails even though each of its words is valid.
    if (!sized)
        return fail(error, QStringLiteral("font \"%1\": no size").arg(notation));
    *font = result;
    return true;
}

QString TemplateReader::fontNotation(const Font &font)
{
    QStringList words;
    // The family is left out when it equals the default, which parseFont keeps when no family
    // words are given; "Arial 10 bold" is written back as "Arial 10 bold".
    if (font.family != Font().family)
        words << font.family;
    words << QString::number(font.pointSize);
    if (font.bold)
        words << QStringLiteral("bold");
    if (font.italic)
        words << QStringLiteral("italic");
    if (font.underline)
        words << QStringLiteral("underline");
    return words.join(u' ');
}

}  // namespace reports
