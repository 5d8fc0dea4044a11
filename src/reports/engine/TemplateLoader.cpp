/*
 * Turns template JSON into a Template and checks it. loadJson parses the root, its formulas and
 * its sections, where each section holds either objects or a flow of items handed to
 * expandFlowSection. It then merges any named furniture resource and finally runs validate.
 * Parsing stops at the first problem, with a message that says where it happened, built from the
 * origin, the section label and the object's name or number. load reads built-in templates from
 * resources and keeps, under a mutex, every one that loaded, while loadFile reads any path and
 * keeps nothing.
 */
#include "reports/engine/TemplateLoader.h"

#include "reports/engine/DataSource.h"
#include "reports/engine/FlowSection.h"
#include "reports/engine/FormulaEngine.h"
#include "reports/engine/TemplateReader.h"
#include "reports/engine/TemplateVocabulary.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMutex>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QSet>
#include <cmath>

namespace reports {

namespace {

using Reader = TemplateReader;

// Matches the five kind names exactly and with case. When nothing matches, `kind` is left
// untouched and the caller reports the text.
bool parseKind(const QString &text, SectionKind *kind)
{
    static const QList<QPair<QString, SectionKind>> kinds{{QStringLiteral("ReportHeader"), SectionKind::ReportHeader},
                                                          {QStringLiteral("PageHeader"), SectionKind::PageHeader},
                                                          {QStringLiteral("Details"), SectionKind::Details},
                                                          {QStringLiteral("ReportFooter"), SectionKind::ReportFooter},
                                                          {QStringLiteral("PageFooter"), SectionKind::PageFooter}};
    for (const auto &k : kinds)
        if (k.first == text) {
            *kind = k.second;
            return true;
        }
    return false;
}

// The reverse of parseKind, used in messages. The empty string after the switch is reached only
// for a value outside the enum.
QString kindName(SectionKind kind)
{
    switch (kind) {
    case SectionKind::ReportHeader: return QStringLiteral("ReportHeader");
    case SectionKind::PageHeader: return QStringLiteral("PageHeader");
    case SectionKind::Details: return QStringLiteral("Details");
    case SectionKind::ReportFooter: return QStringLiteral("ReportFooter");
    case SectionKind::PageFooter: return QStringLiteral("PageFooter");
    }
    return QString();
}

// Details sections are told apart by name and the others by kind alone, the same rule that
// sameSlot uses.
QString sectionLabel(const Section &section)
{
    return section.kind == SectionKind::Details ? QStringLiteral("section Details %1").arg(section.name)
                                                : QStringLiteral("section %1").arg(kindName(section.kind));
}

// Anything but the three exact strings, a non-string included, fails and leaves `style` as it was.
bool parseBorderStyle(const QJsonValue &v, BorderStyle *style)
{
    const QString s = v.toString();
    if (s == QLatin1String("none"))
        *style = BorderStyle::None;
    else if (s == QLatin1String("single"))
        *style = BorderStyle::Single;
    else if (s == QLatin1String("double"))
        *style = BorderStyle::Double;
    else
        return false;
    return true;
}

bool parseBorders(const Reader &r, Borders *borders, QString *error)
{
    // When the key is absent, whatever borders the caller passed in are kept.
    const QJsonValue v = r.json().value(QStringLiteral("borders"));
    if (v.isUndefined())
        return true;
    BorderStyle all;
    if (v.isString()) {
        if (!parseBorderStyle(v, &all)) {
            *error = QStringLiteral("%1: borders must be \"none\", \"single\" or \"double\"").arg(r.where());
            return false;
        }
        // A single string sets all four sides at once.
        borders->left = borders->right = borders->top = borders->bottom = all;
        return true;
    }
    if (!v.isObject()) {
        *error = QStringLiteral("%1: borders must be a style or an object of sides").arg(r.where());
        return false;
    }
    const QJsonObject sides = v.toObject();
    const QList<QPair<QString, BorderStyle *>> sideSlots{{QStringLiteral("left"), &borders->left},
                                                         {QStringLiteral("right"), &borders->right},
                                                         {QStringLiteral("top"), &borders->top},
                                                         {QStringLiteral("bottom"), &borders->bottom}};
    // Sides that the object does not name keep their earlier style. An unknown key fails even
    // after some known sides have already been set.
    for (auto it = sides.begin(); it != sides.end(); ++it) {
        bool known = false;
        for (const auto &slot : sideSlots)
            if (slot.first == it.key()) {
                known = true;
                if (!parseBorderStyle(it.value(), slot.second)) {
                    *error = QStringLiteral("%1: border \"%2\" must be \"none\", \"single\" or "
                                            "\"double\"")
                                 .arg(r.where(), it.key());
                    return false;
                }
            }
        if (!known) {
            *error = QStringLiteral("%1: unknown border side \"%2\"").arg(r.where(), it.key());
            return false;
        }
    }
    return true;
}

bool parseAlign(const Reader &r, Align *align, QString *error)
{
    QString text;
    // An absent align is read as empty and becomes Default.
    if (!r.text(QStringLiteral("align"), false, &text, error))
        return false;
    if (text.isEmpty() || text == QLatin1String("default"))
        *align = Align::Default;
    else if (text == QLatin1String("left"))
        *align = Align::Left;
    else if (text == QLatin1String("centre") || text == QLatin1String("center"))
        *align = Align::Centre;
    else if (text == QLatin1String("right"))
        *align = Align::Right;
    else {
        *error = QStringLiteral("%1: align must be left, centre, right or default").arg(r.where());
        return false;
    }
    return true;
}

bool parseObject(const QJsonObject &json, const QString &sectionWhere, int index, Template &tmpl,
                 QList<ReportObject> *objects, QString *error)
{
    QString name;
    // The name is read first, under a label that uses the object's position, so that every later
    // message can name the object instead of its number.
    if (!Reader(json, QStringLiteral("%1, object %2").arg(sectionWhere).arg(index + 1))
             .text(QStringLiteral("name"), false, &name, error))
        return false;
    const QString where =
        QStringLiteral("%1, object %2").arg(sectionWhere, name.isEmpty() ? QString::number(index + 1) : name);
    const Reader r(json, where);
    QString kind;
    if (!r.text(QStringLiteral("kind"), true, &kind, error))
        return false;
    // Everything is parsed into the local frame. For the plain kinds, nothing is appended to
    // `objects` until every check has passed.
    ReportObject frame;
    ReportObject *object = &frame;
    // These keys are common to every kind. Each kind adds its own keys below, and the full list is
    // checked once at the end.
    QStringList allowed{QStringLiteral("kind"),   QStringLiteral("name"),    QStringLiteral("left"),
                        QStringLiteral("top"),    QStringLiteral("width"),   QStringLiteral("height"),
                        QStringLiteral("align"),  QStringLiteral("canGrow"), QStringLiteral("font"),
                        QStringLiteral("borders")};
    object->name = name;
    Font font;
    // The first failing read sets `error`, and the rest are skipped. left, top, width and height
    // default to 0, and the font is parsed before the kinds that need it.
    if (!r.integer(QStringLiteral("left"), 0, &object->left, error) ||
        !r.integer(QStringLiteral("top"), 0, &object->top, error) ||
        !r.integer(QStringLiteral("width"), 0, &object->width, error) ||
        !r.integer(QStringLiteral("height"), 0, &object->height, error) || !parseAlign(r, &object->align, error) ||
        !r.boolean(QStringLiteral("canGrow"), false, &object->canGrow, error) ||
        !r.font(QStringLiteral("font"), Font(), &font, error) || !parseBorders(r, &object->borders, error))
        return false;

    if (kind == QLatin1String("text") || kind == QLatin1String("field")) {
        allowed << QStringLiteral("shrinkToFit");
        // shrinkToFit defaults to 0, and only a negative value is refused.
        if (!r.integer(QStringLiteral("shrinkToFit"), 0, &object->shrinkToFit, error))
            return false;
        if (object->shrinkToFit < 0) {
            *error = QStringLiteral("%1: shrinkToFit must be a point size above 0").arg(where);
            return false;
        }
    }
    if (kind == QLatin1String("text")) {
        allowed << QStringLiteral("text") << QStringLiteral("paragraphs") << QStringLiteral("tabStop");
        TextObject text;
        // A missing tabStop is 720.
        if (!r.integer(QStringLiteral("tabStop"), 720, &text.tabStop, error))
            return false;
        const bool hasText = json.contains(QStringLiteral("text"));
        const bool hasParagraphs = json.contains(QStringLiteral("paragraphs"));
        // A text object needs exactly one of the two keys: having both or neither fails.
        if (hasText == hasParagraphs) {
            *error = QStringLiteral("%1: a text object needs either \"text\" or \"paragraphs\"").arg(where);
            return false;
        }
        if (hasText) {
            QString all;
            if (!r.text(QStringLiteral("text"), true, &all, error))
                return false;
            // Each line of "text" is parsed as its own paragraph list, and the lists are joined in
            // order. So "a\nb" gives the paragraphs of "a" followed by those of "b".
            for (const QString &line : all.split(u'\n')) {
                QList<Paragraph> one;
                if (!TemplateReader::parseParagraphs(QJsonValue(line), font, QStringLiteral("%1: \"text\"").arg(where),
                                                     &one, error))
                    return false;
                text.paragraphs << one;
            }
        } else {
            const QJsonValue paragraphs = json.value(QStringLiteral("paragraphs"));
            if (!paragraphs.isArray()) {
                *error = QStringLiteral("%1: \"paragraphs\" must be an array").arg(where);
                return false;
            }
            if (!r.paragraphs(QStringLiteral("paragraphs"), font, &text.paragraphs, error))
                return false;
        }
        object->content = text;
    } else if (kind == QLatin1String("field")) {
        allowed << QStringLiteral("field") << QStringLiteral("formula") << QStringLiteral("special");
        FieldObject field;
        field.font = font;
        // Counts how many source keys are present. When several are present, each one overwrites
        // the source, but the count rejects the object anyway.
        int given = 0;
        if (json.contains(QStringLiteral("field"))) {
            ++given;
            field.source = FieldSource::DatabaseField;
            if (!r.text(QStringLiteral("field"), true, &field.name, error))
                return false;
        }
        if (json.contains(QStringLiteral("formula"))) {
            ++given;
            field.source = FieldSource::Formula;
            if (!r.text(QStringLiteral("formula"), true, &field.name, error))
                return false;
        }
        if (json.contains(QStringLiteral("special"))) {
            ++given;
            QString special;
            if (!r.text(QStringLiteral("special"), true, &special, error))
                return false;
            if (special == QLatin1String("PrintDate"))
                field.source = FieldSource::PrintDate;
            else if (special == QLatin1String("PageNumber"))
                field.source = FieldSource::PageNumber;
            else {
                *error = QStringLiteral("%1: special must be \"PrintDate\" or \"PageNumber\"").arg(where);
                return false;
            }
        }
        // With no source key or more than one, the object is refused, so a field always has
        // exactly one source.
        if (given != 1) {
            *error = QStringLiteral("%1: a field object needs exactly one of \"field\", "
                                    "\"formula\" and \"special\"")
                         .arg(where);
            return false;
        }
        object->content = field;
    } else if (kind == QLatin1String("line")) {
        allowed << QStringLiteral("thickness") << QStringLiteral("colour");
        LineObject line;
        // A missing thickness is 15.
        if (!r.integer(QStringLiteral("thickness"), 15, &line.thickness, error))
            return false;
        QString colour;
        if (!r.text(QStringLiteral("colour"), false, &colour, error))
            return false;
        // An empty colour keeps the LineObject's default.
        if (!colour.isEmpty() && !LineObject::colourFromName(colour, &line.colour)) {
            *error = QStringLiteral("%1: \"%2\" is not a rule colour (black, red or #RRGGBB)").arg(where, colour);
            return false;
        }
        object->content = line;
    } else if (kind == QLatin1String("picture")) {
        allowed << QStringLiteral("image");
        PictureObject picture;
        if (!r.text(QStringLiteral("image"), true, &picture.image, error))
            return false;
        object->content = picture;
    } else if (kind == QLatin1String("shape")) {
        // A family's named shape: its options are declared with it and checked here; it
        // stands for the objects it builds from the box.
        QString shapeName;
        // The shape name is read before "shape" is added to the allowed keys, so it is required
        // here.
        if (!r.text(QStringLiteral("shape"), true, &shapeName, error))
            return false;
        const ShapeKind *shape = TemplateVocabulary::instance().shape(shapeName);
        if (!shape) {
            *error = QStringLiteral("%1: \"shape\": unknown shape \"%2\" (%3)")
                         .arg(where, shapeName, TemplateVocabulary::instance().shapeNames().join(QStringLiteral(", ")));
            return false;
        }
        allowed << QStringLiteral("shape");
        // A shape takes neither canGrow nor borders. Removing them from the list makes
        // checkOptions refuse them.
        allowed.removeAll(QStringLiteral("canGrow"));
        allowed.removeAll(QStringLiteral("borders"));
        const Reader shapeReader(json, QStringLiteral("%1 (shape %2)").arg(where, shapeName));
        QString shapeError;
        // checkOptions gets the common keys together with the shape's declared options, and it
        // writes its message straight to `error`.
        if (!shapeReader.checkOptions(shape->options, allowed, error))
            return false;
        // The shape appends the objects it builds to `objects` itself. Its message is prefixed
        // with the shape's location.
        if (!shape->build(frame, font, shapeReader, tmpl, objects, &shapeError)) {
            *error = QStringLiteral("%1: %2").arg(shapeReader.where(), shapeError);
            return false;
        }
        // Returns before keysIn and before the frame is appended, so a shape's frame never becomes
        // an object of its own.
        return true;
    } else {
        *error =
            QStringLiteral("%1: unknown object kind \"%2\" (text, field, line, picture or shape)").arg(where, kind);
        return false;
    }
    // Stray keys are refused only after the content has parsed, so a bad value is reported before
    // an unknown key.
    if (!r.keysIn(allowed, error))
        return false;
    *objects << frame;
    return true;
}

bool parseSection(const QJsonObject &json, const QString &origin, int index, Template &tmpl, Section *section,
                  QString *error)
{
    QString kindText;
    // This first reader labels the section by position, because its kind and name are not known
    // yet.
    const Reader first(json, QStringLiteral("%1: section %2").arg(origin).arg(index + 1));
    if (!first.text(QStringLiteral("kind"), true, &kindText, error))
        return false;
    if (!parseKind(kindText, &section->kind)) {
        *error = QStringLiteral("%1: unknown section kind \"%2\"").arg(first.where(), kindText);
        return false;
    }
    if (!first.text(QStringLiteral("name"), false, &section->name, error))
        return false;
    // From here on, messages use the section label, for example "section Details a".
    const Reader r(json, QStringLiteral("%1: %2").arg(origin, sectionLabel(*section)));
    if (!r.boolean(QStringLiteral("shown"), true, &section->shown, error) ||
        !r.boolean(QStringLiteral("newPageAfter"), false, &section->newPageAfter, error) ||
        !r.integer(QStringLiteral("height"), -1, &section->height, error))
        return false;

    // A section with "items" is laid out by the flow code instead of from objects.
    if (json.contains(QStringLiteral("items"))) {
        if (json.contains(QStringLiteral("objects"))) {
            *error = QStringLiteral("%1: a section has either \"objects\" or \"items\"").arg(r.where());
            return false;
        }
        const int givenHeight = section->height;
        // A missing height becomes 0 for the flow. Afterwards the result is raised to any given
        // height: a given 2000 with items laid out to 1500 gives 2000, while items laid out to
        // 2500 give 2500.
        section->height = std::max(0, givenHeight);
        if (!r.keysIn({QStringLiteral("kind"), QStringLiteral("name"), QStringLiteral("height"),
                       QStringLiteral("shown"), QStringLiteral("newPageAfter"), QStringLiteral("items")},
                      error) ||
            !expandFlowSection(json, r.where(), *section, tmpl, error))
            return false;
        if (givenHeight >= 0 && section->height < givenHeight)
            section->height = givenHeight;
        return true;
    }

    if (!r.keysIn({QStringLiteral("kind"), QStringLiteral("name"), QStringLiteral("height"), QStringLiteral("shown"),
                   QStringLiteral("newPageAfter"), QStringLiteral("objects")},
                  error))
        return false;
    // An absent "objects" gives an empty array, so a section without objects is allowed.
    const QJsonValue objects = json.value(QStringLiteral("objects"));
    if (!objects.isUndefined() && !objects.isArray()) {
        *error = QStringLiteral("%1: \"objects\" must be an array").arg(r.where());
        return false;
    }
    int lowest = 0;
    int i = 0;
    for (const QJsonValue &o : objects.toArray()) {
        if (!o.isObject()) {
            *error = QStringLiteral("%1, object %2: not an object").arg(r.where()).arg(i + 1);
            return false;
        }
        QList<ReportObject> built;
        if (!parseObject(o.toObject(), r.where(), i, tmpl, &built, error))
            return false;
        // One entry may build several objects, as a shape does, and each of them counts toward the
        // lowest bottom.
        for (const ReportObject &object : built) {
            lowest = std::max(lowest, object.top + object.height);
            section->objects << object;
        }
        ++i;
    }
    // When no height is given, the section is as tall as its lowest object, and 0 when it has
    // none.
    if (section->height < 0)
        section->height = lowest;
    return true;
}

bool parseFormulas(const QJsonObject &root, const QString &origin, QList<FormulaDef> *formulas, QString *error)
{
    const QJsonValue v = root.value(QStringLiteral("formulas"));
    if (v.isUndefined())
        return true;
    if (!v.isObject()) {
        *error = QStringLiteral("%1: \"formulas\" must be an object of name: expression").arg(origin);
        return false;
    }
    const QJsonObject object = v.toObject();
    // There is one entry per key, so a single formulas object never names a formula twice. Clashes
    // with other lists are left to validate.
    for (auto it = object.begin(); it != object.end(); ++it) {
        if (!it.value().isString()) {
            *error = QStringLiteral("%1: formula \"%2\" must be a text").arg(origin, it.key());
            return false;
        }
        *formulas << FormulaDef{it.key(), it.value().toString()};
    }
    return true;
}

bool parseSections(const QJsonObject &root, const QString &origin, Template &tmpl, QList<Section> *sections,
                   QString *error)
{
    const QJsonValue v = root.value(QStringLiteral("sections"));
    // "sections" is required: an absent value or any non-array fails.
    if (!v.isArray()) {
        *error = QStringLiteral("%1: \"sections\" must be an array").arg(origin);
        return false;
    }
    int i = 0;
    for (const QJsonValue &s : v.toArray()) {
        if (!s.isObject()) {
            *error = QStringLiteral("%1: section %2 is not an object").arg(origin).arg(i + 1);
            return false;
        }
        Section section;
        if (!parseSection(s.toObject(), origin, i, tmpl, &section, error))
            return false;
        *sections << section;
        ++i;
    }
    return true;
}

// Two sections fill the same place when their kinds match and, for Details, their names match too.
// For example, two PageHeaders always clash, while Details a and Details b never do.
bool sameSlot(const Section &a, const Section &b)
{
    return a.kind == b.kind && (a.kind != SectionKind::Details || a.name == b.name);
}

bool applyOverride(QList<Section> &sections, const QString &objectName, const QJsonValue &value, const QString &where,
                   QString *error)
{
    if (!value.isObject()) {
        *error = QStringLiteral("%1: the override of \"%2\" must be an object").arg(where, objectName);
        return false;
    }
    // Only the first object with this name, searching all sections in order, is changed.
    for (Section &section : sections)
        for (ReportObject &object : section.objects) {
            if (object.name != objectName)
                continue;
            const Reader r(value.toObject(), QStringLiteral("%1, override %2").arg(where, objectName));
            // Each key present overrides its value. An absent key defaults to the object's current
            // value, so that value stays.
            if (!r.keysIn({QStringLiteral("left"), QStringLiteral("top"), QStringLiteral("width"),
                           QStringLiteral("height"), QStringLiteral("align"), QStringLiteral("font")},
                          error) ||
                !r.integer(QStringLiteral("left"), object.left, &object.left, error) ||
                !r.integer(QStringLiteral("top"), object.top, &object.top, error) ||
                !r.integer(QStringLiteral("width"), object.width, &object.width, error) ||
                !r.integer(QStringLiteral("height"), object.height, &object.height, error))
                return false;
            if (r.json().contains(QStringLiteral("align")) && !parseAlign(r, &object.align, error))
                return false;
            if (r.json().contains(QStringLiteral("font"))) {
                // A new font is accepted only for field objects, which hold one of their own.
                if (auto *field = std::get_if<FieldObject>(&object.content)) {
                    if (!r.font(QStringLiteral("font"), field->font, &field->font, error))
                        return false;
                } else {
                    *error = QStringLiteral("%1: only a field's font can be overridden").arg(r.where());
                    return false;
                }
            }
            return true;
        }
    *error = QStringLiteral("%1: the furniture has no object \"%2\"").arg(where, objectName);
    return false;
}

bool addFurniture(const QJsonValue &choice, const QString &origin, Template &tmpl, QString *error)
{
    QString name;
    QJsonObject overrides;
    // The choice is either a plain name or an object with a name and an optional override.
    if (choice.isString()) {
        name = choice.toString();
    } else if (choice.isObject()) {
        const Reader r(choice.toObject(), QStringLiteral("%1: furniture").arg(origin));
        if (!r.keysIn({QStringLiteral("name"), QStringLiteral("override")}, error) ||
            !r.text(QStringLiteral("name"), true, &name, error))
            return false;
        const QJsonValue o = r.json().value(QStringLiteral("override"));
        if (!o.isUndefined() && !o.isObject()) {
            *error = QStringLiteral("%1: furniture \"override\" must be an object").arg(origin);
            return false;
        }
        overrides = o.toObject();
    } else {
        *error = QStringLiteral("%1: \"furniture\" must be a name or {\"name\", \"override\"}").arg(origin);
        return false;
    }
    // The name is matched first, and the open is only tried for names that match, so an unsafe
    // name never reaches the resource path.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_-]+$"));
    // The result is unused: the call only makes sure the vocabulary exists before the furniture's
    // sections are parsed.
    TemplateVocabulary::instance();
    QFile file(QStringLiteral(":/furniture/%1.json").arg(name));
    if (!safe.match(name).hasMatch() || !file.open(QIODevice::ReadOnly)) {
        *error = QStringLiteral("%1: unknown furniture \"%2\"").arg(origin, name);
        return false;
    }
    const QString where = QStringLiteral("furniture %1").arg(name);
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(file.readAll(), &parseError);
    // A parse failure and a document that is not an object are both reported with the parser's
    // message.
    if (!doc.isObject()) {
        *error = QStringLiteral("%1: %2").arg(where, parseError.errorString());
        return false;
    }
    const Reader r(doc.object(), where);
    QString dataSource;
    if (!r.keysIn({QStringLiteral("dataSource"), QStringLiteral("formulas"), QStringLiteral("sections")}, error) ||
        !r.text(QStringLiteral("dataSource"), true, &dataSource, error))
        return false;
    // Furniture is refused unless it was written for the template's own data source.
    if (dataSource != tmpl.dataSource) {
        *error =
            QStringLiteral("%1: furniture \"%2\" is for %3, not %4").arg(origin, name, dataSource, tmpl.dataSource);
        return false;
    }
    QList<FormulaDef> formulas;
    QList<Section> sections;
    // The furniture is parsed into local lists, so its formulas and sections reach the template
    // only after it has parsed in full.
    if (!parseFormulas(doc.object(), where, &formulas, error) ||
        !parseSections(doc.object(), where, tmpl, &sections, error))
        return false;
    // Overrides reach only the furniture's own sections, never the template's.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        if (!applyOverride(sections, it.key(), it.value(), QStringLiteral("%1: furniture").arg(origin), error))
            return false;

    // A template formula of the same name wins. The furniture's formula is added only when the
    // name is still free.
    for (const FormulaDef &f : formulas)
        if (!tmpl.formula(f.name))
            tmpl.formulas << f;
    // In the same way, a template section keeps its slot and the furniture's section for that slot
    // is dropped. The other furniture sections are appended after the template's own.
    for (const Section &s : sections) {
        bool replaced = false;
        for (const Section &own : tmpl.sections)
            replaced = replaced || sameSlot(own, s);
        if (!replaced)
            tmpl.sections << s;
    }
    return true;
}

bool checkObject(const ReportObject &object, const Section &section, const Template &tmpl, const DataSource &source,
                 const QString &where, QString *error)
{
    const QString label =
        QStringLiteral("%1: %2, object %3")
            .arg(where, sectionLabel(section), object.name.isEmpty() ? QStringLiteral("(unnamed)") : object.name);
    // Any negative coordinate or size is refused before the sums below are checked.
    if (object.left < 0 || object.top < 0 || object.width < 0 || object.height < 0) {
        *error = QStringLiteral("%1: negative position or size").arg(label);
        return false;
    }
    // The right edge is left plus width. For example, left 9000 and width 2000 reach x = 11000.
    if (object.left + object.width > kContentWidth) {
        *error = QStringLiteral("%1: reaches x = %2, beyond the content width %3")
                     .arg(label)
                     .arg(object.left + object.width)
                     .arg(kContentWidth);
        return false;
    }
    // The object must end within the section's height, which the parser has already worked out for
    // sections that gave none.
    if (object.top + object.height > section.height) {
        *error = QStringLiteral("%1: its bottom (%2) is below the section's height (%3)")
                     .arg(label)
                     .arg(object.top + object.height)
                     .arg(section.height);
        return false;
    }
    auto checkFont = [&](const Font &font) {
        // Written so that a size that is not a number (the notation reads "nan") is out of range too.
        if (!(font.pointSize >= 4 && font.pointSize <= 96)) {
            *error = QStringLiteral("%1: font size %2 is out of range").arg(label).arg(font.pointSize);
            return false;
        }
        return true;
    };
    if (const auto *text = std::get_if<TextObject>(&object.content)) {
        if (text->tabStop <= 0) {
            *error = QStringLiteral("%1: tabStop must be positive").arg(label);
            return false;
        }
        // Checks each paragraph's font for empty lines and the font of every run.
        for (const Paragraph &p : text->paragraphs) {
            if (!checkFont(p.emptyLineFont))
                return false;
            for (const Run &run : p.runs)
                if (!checkFont(run.font))
                    return false;
        }
    } else if (const auto *field = std::get_if<FieldObject>(&object.content)) {
        if (!checkFont(field->font))
            return false;
        // A database field must exist in the data source, and a formula field must name a formula
        // of this template.
        if (field->source == FieldSource::DatabaseField && !source.field(field->name)) {
            *error = QStringLiteral("%1: %2 has no field \"%3\"").arg(label, source.name(), field->name);
            return false;
        }
        if (field->source == FieldSource::Formula && !tmpl.formula(field->name)) {
            *error = QStringLiteral("%1: no formula is named \"%2\"").arg(label, field->name);
            return false;
        }
    } else if (const auto *line = std::get_if<LineObject>(&object.content)) {
        if (line->thickness <= 0) {
            *error = QStringLiteral("%1: a rule needs a positive thickness").arg(label);
            return false;
        }
    } else if (const auto *picture = std::get_if<PictureObject>(&object.content)) {
        // Only the two picture names listed here are accepted.
        if (picture->image != QLatin1String("logo") && picture->image != QLatin1String("heading")) {
            *error = QStringLiteral("%1: unknown picture \"%2\" (logo or heading)").arg(label, picture->image);
            return false;
        }
    }
    return true;
}

}  // namespace

bool TemplateLoader::parseFont(const QString &notation, Font *font, QString *error)
{
    return TemplateReader::parseFont(notation, font, error);
}

QString TemplateLoader::fontNotation(const Font &font)
{
    return TemplateReader::fontNotation(font);
}

QString TemplateLoader::resourcePath(const QString &templateName)
{
    // Allows only letters, digits and underscores, so no name can lead outside :/templates.
    // Anything else gives an empty path, which load reports as an unknown template.
    static const QRegularExpression safe(QStringLiteral("^[A-Za-z0-9_]+$"));
    if (!safe.match(templateName).hasMatch())
        return QString();
    return QStringLiteral(":/templates/%1.json").arg(templateName);
}

QStringList TemplateLoader::builtInNames()
{
    // The result is unused: the call only makes sure the vocabulary exists.
    TemplateVocabulary::instance();
    QStringList names;
    // Lists each resource file's name without its extension. For example, sheet.json gives sheet.
    for (const QString &file : QDir(QStringLiteral(":/templates")).entryList({QStringLiteral("*.json")}))
        names << QFileInfo(file).completeBaseName();
    return names;
}

bool TemplateLoader::load(const QString &templateName, Template *out, QString *error)
{
    TemplateVocabulary::instance();
    // A built-in template is part of the program and cannot change while it runs: it is read and
    // checked once, and every later layout shares that copy (the containers are shared until
    // written). Only templates that loaded are kept; a refusal is worked out again each time.
    static QMutex lock;
    // Keyed by the requested name, which the name check below makes equal to tmpl.name.
    static QHash<QString, Template> loaded;
    {
        // The lock is held only for the lookup and the insert, not while parsing. Two threads that
        // ask for the same name that is not yet kept may both parse it, and the later insert
        // replaces the earlier one.
        QMutexLocker locker(&lock);
        const auto it = loaded.constFind(templateName);
        if (it != loaded.constEnd()) {
            *out = *it;
            return true;
        }
    }
    const QString path = resourcePath(templateName);
    QFile file(path);
    // The path is empty for names that fail the pattern, and those get the same message as a
    // missing file.
    if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("there is no sheet template named \"%1\"").arg(templateName);
        return false;
    }
    Template tmpl;
    if (!loadJson(file.readAll(), QStringLiteral("template %1").arg(templateName), &tmpl, error))
        return false;
    // The file must call itself by the name it was asked for.
    if (tmpl.name != templateName) {
        if (error)
            *error = QStringLiteral("template %1: the file calls itself \"%2\"").arg(templateName, tmpl.name);
        return false;
    }
    {
        QMutexLocker locker(&lock);
        loaded.insert(templateName, tmpl);
    }
    *out = tmpl;
    return true;
}

bool TemplateLoader::loadFile(const QString &path, Template *out, QString *error)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = QStringLiteral("%1: %2").arg(path, file.errorString());
        return false;
    }
    return loadJson(file.readAll(), path, out, error);
}

bool TemplateLoader::loadJson(const QByteArray &json, const QString &origin, Template *out, QString *error)
{
    QString message;
    // Copies the message only when the caller passed `error`, and returns false.
    auto failed = [&] {
        if (error)
            *error = message;
        return false;
    };
    QJsonParseError parseError;
    const QJsonDocument doc = QJsonDocument::fromJson(json, &parseError);
    // The offset is a byte position in the input.
    if (parseError.error != QJsonParseError::NoError) {
        message = QStringLiteral("%1: not valid JSON at offset %2: %3")
                      .arg(origin)
                      .arg(parseError.offset)
                      .arg(parseError.errorString());
        return failed();
    }
    if (!doc.isObject()) {
        message = QStringLiteral("%1: the template must be a JSON object").arg(origin);
        return failed();
    }
    const QJsonObject root = doc.object();
    const Reader r(root, origin);
    Template tmpl;
    // name and dataSource are required, and the root may hold no keys besides these five.
    if (!r.keysIn({QStringLiteral("name"), QStringLiteral("dataSource"), QStringLiteral("furniture"),
                   QStringLiteral("formulas"), QStringLiteral("sections")},
                  &message) ||
        !r.text(QStringLiteral("name"), true, &tmpl.name, &message) ||
        !r.text(QStringLiteral("dataSource"), true, &tmpl.dataSource, &message))
        return failed();
    // The data source is checked before the sections, so that a wrong name is reported first,
    // together with the names that exist.
    if (!DataSource::find(tmpl.dataSource)) {
        message = QStringLiteral("%1: unknown data source \"%2\" (%3)")
                      .arg(origin, tmpl.dataSource, DataSource::names().join(QStringLiteral(" or ")));
        return failed();
    }
    QList<Section> sections;
    // The sections are parsed into a local list and given to tmpl only after all of them have
    // parsed.
    if (!parseFormulas(root, origin, &tmpl.formulas, &message) ||
        !parseSections(root, origin, tmpl, &sections, &message))
        return failed();
    tmpl.sections = sections;
    // Furniture is merged after the template's own sections, so that its slots can be compared
    // with them.
    if (root.contains(QStringLiteral("furniture")) &&
        !addFurniture(root.value(QStringLiteral("furniture")), origin, tmpl, &message))
        return failed();
    // validate labels its messages with the template's name. The origin is put in front unless the
    // message already starts with it.
    if (!validate(tmpl, &message)) {
        if (!message.startsWith(origin))
            message = QStringLiteral("%1: %2").arg(origin, message);
        return failed();
    }
    *out = tmpl;
    return true;
}

bool TemplateLoader::validate(const Template &tmpl, QString *error)
{
    QString message;
    auto failed = [&] {
        if (error)
            *error = message;
        return false;
    };
    const QString where = QStringLiteral("template %1").arg(tmpl.name);
    const DataSource *source = DataSource::find(tmpl.dataSource);
    if (!source) {
        message = QStringLiteral("%1: unknown data source \"%2\"").arg(where, tmpl.dataSource);
        return failed();
    }
    QSet<QString> formulaNames;
    for (const FormulaDef &f : tmpl.formulas) {
        // An empty name is refused, and so is the second use of any name.
        if (f.name.isEmpty() || formulaNames.contains(f.name)) {
            message = QStringLiteral("%1: formula name \"%2\" is empty or given twice").arg(where, f.name);
            return failed();
        }
        formulaNames.insert(f.name);
    }
    for (int i = 0; i < tmpl.sections.size(); ++i) {
        const Section &s = tmpl.sections.at(i);
        // A Details section needs a name, because its name is what sets it apart from other
        // Details sections.
        if (s.kind == SectionKind::Details && s.name.isEmpty()) {
            message = QStringLiteral("%1: a Details section needs a name (a, b, c …)").arg(where);
            return failed();
        }
        // Each section is compared with all the ones before it, so the later one of a clashing
        // pair is the one reported.
        for (int j = 0; j < i; ++j)
            if (sameSlot(tmpl.sections.at(j), s)) {
                message = QStringLiteral("%1: %2 is given twice").arg(where, sectionLabel(s));
                return failed();
            }
        if (s.height < 0) {
            message = QStringLiteral("%1: %2 has a negative height").arg(where, sectionLabel(s));
            return failed();
        }
        // Objects are checked against their own section's height and the template's data source
        // and formulas.
        for (const ReportObject &object : s.objects)
            if (!checkObject(object, s, tmpl, *source, where, &message))
                return failed();
    }
    // Formula expressions are checked last, against the data source, and every problem found is
    // reported in one message, joined by semicolons.
    FormulaEngine engine(source, tmpl.formulas);
    QStringList problems;
    if (!engine.check(&problems)) {
        message = QStringLiteral("%1: %2").arg(where, problems.join(QStringLiteral("; ")));
        return failed();
    }
    return true;
}

}  // namespace reports
