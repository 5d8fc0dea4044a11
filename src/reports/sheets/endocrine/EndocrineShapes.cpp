/*
 * Defines the named shapes of the endocrine sheets and adds them to a template vocabulary. Each
 * shape lists its options and a build function that turns a placed frame and those options into
 * report objects. The formula shapes also add a formula to the template under a free name and
 * place a field showing it. The formulas read the data source's own fields through the {.Name}
 * form, and any suffix text is appended as a quoted literal.
 */
#include "reports/sheets/endocrine/EndocrineShapes.h"

#include "reports/engine/TemplateVocabulary.h"

#include <algorithm>

namespace reports {

namespace {

// Icons are 570 x 510 twips, a little taller than their heading, so they stand slightly above it.
constexpr int kIconWidth = 570;
constexpr int kIconHeight = 510;
// The icon's top is set this far above the frame's top, but never above zero for a frame at the
// very top.
constexpr int kIconRise = 60;

// The lines built on a formula may grow downward like a field when their text wraps.
OptionSpec canGrow()
{
    return {QStringLiteral("canGrow"), OptionType::Boolean, {}, {}};
}

// The frame's name, position and size are kept; only the content is replaced, with one paragraph
// holding one run in the given font.
ReportObject textObject(const ReportObject &frame, const QString &text, const Font &font)
{
    ReportObject object = frame;
    object.content = TextObject{{Paragraph{{Run{text, font}}, font}}};
    return object;
}

// A formula name not yet in the template, `baseName` itself if it is free.
QString freeFormulaName(const QString &baseName, const Template &tmpl)
{
    QString name = baseName;
    // Tries baseName, then baseName_2, baseName_3 and so on: with "Weight" and "Weight_2" already
    // defined, the loop stops at "Weight_3".
    for (int n = 2; tmpl.formula(name); ++n)
        name = QStringLiteral("%1_%2").arg(baseName).arg(n);
    return name;
}

// Places a field showing a new formula of the template, under a name not yet used in it.
ReportObject formulaField(const ReportObject &frame, const Font &font, const QString &baseName,
                          const QString &expression, Template &tmpl)
{
    const QString name = freeFormulaName(baseName, tmpl);
    // The formula is added before the field that names it, so each call adds one formula to the
    // template even when the frame already has a name.
    tmpl.formulas << FormulaDef{name, expression};
    ReportObject object = frame;
    // An unnamed frame takes the formula's name as its object name; a named frame keeps its own.
    if (object.name.isEmpty())
        object.name = name;
    FieldObject field;
    field.source = FieldSource::Formula;
    field.name = name;
    field.font = font;
    object.content = field;
    return object;
}

QString quoted(const QString &text)
{
    QString escaped = text;
    // A double quote is written twice inside the literal, so say "x" becomes "say ""x""".
    escaped.replace(u'"', QStringLiteral("\"\""));
    return u'"' + escaped + u'"';
}

QString withSuffix(const QString &expression, const QString &suffix)
{
    // An empty suffix leaves the expression unchanged; a suffix of " ml" turns E into E + " ml".
    return suffix.isEmpty() ? expression : expression + QStringLiteral(" + ") + quoted(suffix);
}

ShapeKind heading()
{
    ShapeKind shape;
    shape.name = QStringLiteral("heading");
    shape.options = {{QStringLiteral("text"), OptionType::Text, {}, {}},
                     {QStringLiteral("iconLeft"), OptionType::Integer, {}, {}}};
    shape.build = [](const ReportObject &frame, const Font &font, const TemplateReader &options, Template &,
                     QList<ReportObject> *objects, QString *error) {
        const QString text = options.textOr(QStringLiteral("text"));
        if (text.isEmpty()) {
            *error = QStringLiteral("\"text\" is needed");
            return false;
        }
        ReportObject icon;
        // The icon is named after the frame plus "Icon"; an unnamed frame gives an unnamed icon.
        icon.name = frame.name.isEmpty() ? QString() : frame.name + QStringLiteral("Icon");
        icon.left = options.integerOr(QStringLiteral("iconLeft"), 240);
        icon.top = std::max(0, frame.top - kIconRise);
        icon.width = kIconWidth;
        icon.height = kIconHeight;
        icon.content = PictureObject{QStringLiteral("heading")};
        *objects << textObject(frame, text, font) << icon;
        return true;
    };
    return shape;
}

ShapeKind weight()
{
    ShapeKind shape;
    shape.name = QStringLiteral("weight");
    shape.options = {{QStringLiteral("suffix"), OptionType::Text, {}, {}}, canGrow()};
    shape.build = [](const ReportObject &frame, const Font &font, const TemplateReader &options, Template &tmpl,
                     QList<ReportObject> *objects, QString *) {
        *objects << formulaField(frame, font, QStringLiteral("Weight"),
                                 withSuffix(QStringLiteral("ToText({.Weight}) + \" \" + {.WtUnits}"),
                                            options.textOr(QStringLiteral("suffix"))),
                                 tmpl);
        return true;
    };
    return shape;
}

ShapeKind preparation()
{
    ShapeKind shape;
    shape.name = QStringLiteral("preparation");
    shape.options = {{QStringLiteral("suffix"), OptionType::Text, {}, {}}, canGrow()};
    shape.build = [](const ReportObject &frame, const Font &font, const TemplateReader &options, Template &tmpl,
                     QList<ReportObject> *objects, QString *) {
        *objects << formulaField(
            frame, font, QStringLiteral("Prepn"),
            withSuffix(QStringLiteral("ToText({.Prep})"), options.textOr(QStringLiteral("suffix"))), tmpl);
        return true;
    };
    return shape;
}

ShapeKind required()
{
    ShapeKind shape;
    shape.name = QStringLiteral("required");
    shape.options = {{QStringLiteral("suffix"), OptionType::Text, {}, {}},
                     {QStringLiteral("cap"), OptionType::Text, {}, {}},
                     canGrow()};
    shape.build = [](const ReportObject &frame, const Font &font, const TemplateReader &options, Template &tmpl,
                     QList<ReportObject> *objects, QString *) {
        // The name picked here is already free, so the second check inside formulaField returns it
        // unchanged.
        const QString name = freeFormulaName(QStringLiteral("Required"), tmpl);
        QString expression = withSuffix(EndocrineShapes::amountText(QStringLiteral("{.Required}")),
                                        options.textOr(QStringLiteral("suffix")));
        // With a cap, the text reads the amount, the suffix, the amount of 5 / {.Prep}, then the
        // cap text; both amounts go through AmountText.
        if (options.has(QStringLiteral("cap")))
            expression = withSuffix(expression + QStringLiteral(" + ") +
                                        EndocrineShapes::amountText(QStringLiteral("(5 / {.Prep})")),
                                    options.textOr(QStringLiteral("cap")));
        *objects << formulaField(frame, font, name, expression, tmpl);
        return true;
    };
    return shape;
}

ShapeKind step()
{
    ShapeKind shape;
    shape.name = QStringLiteral("step");
    shape.options = {{QStringLiteral("seconds"), OptionType::Integer, {}, {}},
                     {QStringLiteral("text"), OptionType::Text, {}, {}},
                     canGrow()};
    shape.build = [](const ReportObject &frame, const Font &font, const TemplateReader &options, Template &tmpl,
                     QList<ReportObject> *objects, QString *error) {
        const int seconds = options.integerOr(QStringLiteral("seconds"), 0);
        // Zero, the default, adds nothing to the start time; a negative count is refused rather
        // than moving the time backward.
        if (seconds < 0) {
            *error = QStringLiteral("\"seconds\" cannot be negative");
            return false;
        }
        QString time = QStringLiteral("Time({.StartHr}, {.StartMin}, 0)");
        // The seconds are added to the Time value: seconds 90 gives Time({.StartHr}, {.StartMin},
        // 0) + 90.
        if (seconds > 0)
            time += QStringLiteral(" + %1").arg(seconds);
        const QString expression =
            withSuffix(QStringLiteral("ToText(%1)").arg(time), options.textOr(QStringLiteral("text")));
        *objects << formulaField(frame, font, QStringLiteral("T=%1s").arg(seconds), expression, tmpl);
        return true;
    };
    return shape;
}

}  // namespace

QString EndocrineShapes::amountText(const QString &expression)
{
    // This only wraps the expression; the rounding rule itself belongs to AmountText in the
    // formula language.
    return QStringLiteral("AmountText(%1)").arg(expression);
}

void EndocrineShapes::install(TemplateVocabulary &vocabulary)
{
    // Each call builds fresh ShapeKind values, so installing twice hands the vocabulary the same
    // five names twice.
    for (const ShapeKind &shape : {heading(), weight(), preparation(), required(), step()})
        vocabulary.addShape(shape);
}

}  // namespace reports
