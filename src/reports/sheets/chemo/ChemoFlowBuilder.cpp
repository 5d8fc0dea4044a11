#include "reports/sheets/chemo/FlowSectionBuilder.h"

#include "reports/engine/FlowText.h"
#include "reports/sheets/chemo/ChemoTexts.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace reports {

namespace {

using Style = ChemoSheetStyle;

constexpr int kTopPadding = 120;
constexpr int kBottomPadding = 120;
constexpr int kLineBoxHeight = 300;     // a single 12 pt line
constexpr int kHeadingBoxHeight = 360;  // a 14 pt heading
constexpr int kLineGap = 60;            // below a multi-line text before the next line
constexpr int kDaysInWeek = 7;

const QStringList &kindKeys()
{
    static const QStringList keys{
        QStringLiteral("heading"),    QStringLiteral("wideHeading"), QStringLiteral("aim"),
        QStringLiteral("weight"),     QStringLiteral("prep"),        QStringLiteral("doseRate"),
        QStringLiteral("required"),   QStringLiteral("subheading"),  QStringLiteral("text"),
        QStringLiteral("formula"),    QStringLiteral("grid"),        QStringLiteral("legend"),
        QStringLiteral("clientCare"), QStringLiteral("drugNote"),    QStringLiteral("closing"),
    };
    return keys;
}

bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

int nominalHeight(const QList<Paragraph> &paragraphs)
{
    int height = 0;
    for (const Paragraph &paragraph : paragraphs) {
        int line = Style::lineHeight(paragraph.emptyLineFont);
        for (const Run &run : paragraph.runs)
            line = std::max(line, Style::lineHeight(run.font));
        height += line;
    }
    return height;
}

Align alignFrom(const QString &text)
{
    if (text == QLatin1String("centre"))
        return Align::Centre;
    if (text == QLatin1String("right"))
        return Align::Right;
    if (text == QLatin1String("left"))
        return Align::Left;
    return Align::Default;
}

}  // namespace

FlowSectionBuilder::FlowSectionBuilder(Section &section, Template &tmpl)
    : m_section(section), m_template(tmpl), m_source(tmpl.dataSource)
{
    if (m_source.isEmpty())
        m_source = QStringLiteral("ProtoNeoDataHolders");
    m_lineTop = kTopPadding;
}

QString FlowSectionBuilder::nextName(const QString &kind)
{
    // Formula fields carry their formula's name; every other object is named by its section,
    // kind and place, so a laid-out sheet shows where each piece came from.
    return QStringLiteral("%1_%2%3").arg(m_section.name, kind).arg(++m_objectCount);
}

bool FlowSectionBuilder::defineFormula(const QString &name, const QString &expression, QString *error)
{
    if (name.isEmpty())
        return fail(error, QStringLiteral("a formula line needs a name"));
    if (m_template.formula(name))
        return fail(error, QStringLiteral("formula \"%1\" is defined twice").arg(name));
    m_template.formulas.append(FormulaDef{name, expression});
    return true;
}

int FlowSectionBuilder::startGroup()
{
    const int top = m_started ? m_groupBottom + Style::kGroupGap : kTopPadding;
    m_started = true;
    m_rowOpen = false;
    m_groupBottom = std::max(m_groupBottom, top);
    m_lineTop = top;
    return top;
}

int FlowSectionBuilder::placeLine(Column column, int height, int gapAfter)
{
    int top = m_lineTop;
    if (m_rowOpen) {
        // Beside the heading only where it does not run into the heading's text.
        if (column.left < m_rowRight)
            top = std::max(top, m_rowTextBottom + 30);
        m_rowOpen = false;
    }
    m_started = true;
    m_groupBottom = std::max(m_groupBottom, top + height);
    m_lineTop = top + std::max(Style::kLineStep, height + gapAfter);
    return top;
}

FlowSectionBuilder::Column FlowSectionBuilder::columnFromItem(const QJsonObject &item, Column fallback) const
{
    Column column = fallback;
    const QString at = item.value(QStringLiteral("at")).toString();
    if (at == QLatin1String("aim"))
        column = Style::kAimText;
    else if (at == QLatin1String("line"))
        column = Style::kDoseLine;
    else if (at == QLatin1String("legend"))
        column = Style::kLegend;
    else if (at == QLatin1String("body"))
        column = Style::kBody;
    if (item.contains(QStringLiteral("left")))
        column.left = item.value(QStringLiteral("left")).toInt();
    if (item.contains(QStringLiteral("width")))
        column.width = item.value(QStringLiteral("width")).toInt();
    return column;
}

bool FlowSectionBuilder::addItem(const QJsonObject &item, QString *error)
{
    QString kind;
    for (const QString &key : kindKeys()) {
        if (!item.contains(key))
            continue;
        if (!kind.isEmpty())
            return fail(error, QStringLiteral("an item has both \"%1\" and \"%2\"").arg(kind, key));
        kind = key;
    }
    if (kind.isEmpty())
        return fail(error, QStringLiteral("an item of unknown kind: %1").arg(item.keys().join(u',')));

    // A misspelt option would silently change a sheet; refuse it instead.
    static const QHash<QString, QStringList> options{
        {QStringLiteral("heading"), {QStringLiteral("width"), QStringLiteral("align")}},
        {QStringLiteral("wideHeading"), {}},
        {QStringLiteral("aim"), {QStringLiteral("font"), QStringLiteral("align")}},
        {QStringLiteral("weight"), {QStringLiteral("name")}},
        {QStringLiteral("prep"), {QStringLiteral("form"), QStringLiteral("name"), QStringLiteral("expression")}},
        {QStringLiteral("doseRate"),
         {QStringLiteral("phase"), QStringLiteral("unit"), QStringLiteral("name"), QStringLiteral("expression"),
          QStringLiteral("label"), QStringLiteral("labelFont")}},
        {QStringLiteral("required"),
         {QStringLiteral("phase"), QStringLiteral("unit"), QStringLiteral("name"), QStringLiteral("expression"),
          QStringLiteral("label"), QStringLiteral("labelFont")}},
        {QStringLiteral("subheading"), {}},
        {QStringLiteral("text"),
         {QStringLiteral("at"), QStringLiteral("font"), QStringLiteral("left"), QStringLiteral("width"),
          QStringLiteral("align")}},
        {QStringLiteral("formula"),
         {QStringLiteral("expression"), QStringLiteral("at"), QStringLiteral("font"), QStringLiteral("left"),
          QStringLiteral("width")}},
        {QStringLiteral("grid"),
         {QStringLiteral("cornerLeft"), QStringLiteral("weekLeft"), QStringLiteral("dayLefts"),
          QStringLiteral("mark")}},
        {QStringLiteral("legend"),
         {QStringLiteral("of"), QStringLiteral("suffix"), QStringLiteral("expression"), QStringLiteral("font")}},
        {QStringLiteral("clientCare"), {}},
        {QStringLiteral("drugNote"), {}},
        {QStringLiteral("closing"), {}},
    };
    const QStringList allowed = options.value(kind);
    for (const QString &key : item.keys()) {
        if (key != kind && !allowed.contains(key))
            return fail(error, QStringLiteral("\"%1\" is not an option of a %2 item").arg(key, kind));
    }
    static const QStringList atValues{QStringLiteral("body"), QStringLiteral("aim"), QStringLiteral("line"),
                                      QStringLiteral("legend")};
    if (item.contains(QStringLiteral("at")) && !atValues.contains(item.value(QStringLiteral("at")).toString()))
        return fail(error, QStringLiteral("unknown column \"%1\"").arg(item.value(QStringLiteral("at")).toString()));

    const QJsonValue value = item.value(kind);
    if (kind == QLatin1String("heading"))
        return addHeading(item, false, error);
    if (kind == QLatin1String("wideHeading"))
        return addHeading(item, true, error);
    if (kind == QLatin1String("aim"))
        return addText(value, Style::kAimText, item, error);
    if (kind == QLatin1String("text"))
        return addText(value, columnFromItem(item, Style::kBody), item, error);
    if (kind == QLatin1String("subheading")) {
        if (!value.isString())
            return fail(error, QStringLiteral("a sub-heading needs its text"));
        ReportObject object;
        object.name = nextName(QStringLiteral("SubHeading"));
        object.left = Style::kDoseLine.left;
        object.width = Style::kDoseLine.width;
        object.height = kLineBoxHeight;
        object.top = placeLine(Style::kDoseLine, kLineBoxHeight, kLineGap);
        object.align = Align::Right;
        object.content =
            TextObject{{Paragraph{{Run{value.toString(), Style::subHeadingFont()}}, Style::subHeadingFont()}}};
        m_section.objects.append(object);
        return true;
    }
    if (kind == QLatin1String("weight")) {
        const QString name = item.value(QStringLiteral("name")).toString(QStringLiteral("Weight"));
        return addFormulaLine(name, Style::weightExpression(m_source), Style::kAimText, item, error);
    }
    if (kind == QLatin1String("prep") || kind == QLatin1String("doseRate") || kind == QLatin1String("required"))
        return addSlotLine(item, kind, error);
    if (kind == QLatin1String("formula")) {
        const QString expression = item.value(QStringLiteral("expression")).toString();
        if (!value.isString() || expression.isEmpty())
            return fail(error, QStringLiteral("a formula line needs a name and an expression"));
        return addFormulaLine(value.toString(), expression, columnFromItem(item, Style::kBody), item, error);
    }
    if (kind == QLatin1String("grid"))
        return addGrid(item, error);
    if (kind == QLatin1String("legend"))
        return addLegend(item, error);
    if (kind == QLatin1String("clientCare") || kind == QLatin1String("closing") || kind == QLatin1String("drugNote")) {
        if (!ChemoTexts::loadError().isEmpty())
            return fail(error, ChemoTexts::loadError());
        QJsonValue paragraphs;
        Column column = Style::kBody;
        if (kind == QLatin1String("clientCare")) {
            paragraphs = ChemoTexts::clientCareIntroduction();
        } else if (kind == QLatin1String("closing")) {
            paragraphs = ChemoTexts::closingLine();
            column = Style::kClosing;
        } else {
            paragraphs = ChemoTexts::drugNote(value.toString());
        }
        if (paragraphs.isUndefined())
            return fail(error, QStringLiteral("no shared text for \"%1\" %2")
                                   .arg(kind, value.isString() ? value.toString() : QString()));
        return addText(paragraphs, column, item, error, kind == QLatin1String("drugNote"), Style::kBlockGap);
    }
    return fail(error, QStringLiteral("unhandled item kind %1").arg(kind));
}

bool FlowSectionBuilder::addHeading(const QJsonObject &item, bool wide, QString *error)
{
    const QJsonValue text = item.value(wide ? QStringLiteral("wideHeading") : QStringLiteral("heading"));
    if (!text.isString() || text.toString().isEmpty())
        return fail(error, QStringLiteral("a heading needs its text"));
    const int top = startGroup();

    ReportObject icon;
    icon.name = nextName(QStringLiteral("HeadingIcon"));
    icon.left = Style::kHeadingIcon.left;
    icon.top = top;
    icon.width = Style::kHeadingIcon.width;
    icon.height = Style::kHeadingIconHeight;
    icon.content = PictureObject{QStringLiteral("heading")};
    m_section.objects.append(icon);

    ReportObject heading;
    heading.name = nextName(QStringLiteral("Heading"));
    heading.left = Style::kHeading.left;
    heading.top = top + Style::kHeadingTextOffset;
    heading.width = wide ? Style::kWideHeading.width : item.value(QStringLiteral("width")).toInt(Style::kHeading.width);
    heading.height = kHeadingBoxHeight;
    heading.align = alignFrom(item.value(QStringLiteral("align")).toString());
    heading.content = TextObject{{Paragraph{{Run{text.toString(), Style::headingFont()}}, Style::headingFont()}}};
    m_section.objects.append(heading);

    m_groupBottom = std::max(top + Style::kHeadingIconHeight, heading.top + heading.height);
    m_rowTextBottom = heading.top + heading.height;
    m_rowRight = heading.left + heading.width;
    if (wide) {
        m_rowOpen = false;
        m_lineTop = m_groupBottom + Style::kHeadingTextOffset;
    } else {
        m_rowOpen = true;
        m_lineTop = top + Style::kRowTextOffset;
    }
    return true;
}

bool FlowSectionBuilder::addText(const QJsonValue &value, Column column, const QJsonObject &item, QString *error,
                                 bool boxed, int gapAfter)
{
    Font base = Style::bodyFont();
    if (item.contains(QStringLiteral("font")) &&
        !FlowText::parseFont(item.value(QStringLiteral("font")).toString(), &base, error))
        return false;
    QList<Paragraph> paragraphs;
    if (!FlowText::parseParagraphs(value, base, &paragraphs, error))
        return false;

    ReportObject object;
    object.name = nextName(boxed ? QStringLiteral("DrugNote") : QStringLiteral("Text"));
    object.left = column.left;
    object.width = column.width;
    // A box needs a little room inside its border.
    object.height = std::max(kLineBoxHeight, nominalHeight(paragraphs) + (boxed ? 60 : 0));
    object.canGrow = true;
    object.align = alignFrom(item.value(QStringLiteral("align")).toString());
    if (boxed)
        object.borders = Borders{BorderStyle::Single, BorderStyle::Single, BorderStyle::Single, BorderStyle::Single};
    object.top = placeLine(column, object.height, gapAfter < 0 ? kLineGap : gapAfter);
    object.content = TextObject{paragraphs};
    m_section.objects.append(object);
    return true;
}

bool FlowSectionBuilder::addFormulaLine(const QString &name, const QString &expression, Column column,
                                        const QJsonObject &item, QString *error)
{
    Font font = Style::bodyFont();
    if (item.contains(QStringLiteral("font")) &&
        !FlowText::parseFont(item.value(QStringLiteral("font")).toString(), &font, error))
        return false;
    if (!defineFormula(name, expression, error))
        return false;

    const QJsonValue label = item.value(QStringLiteral("label"));
    int top = 0;
    if (label.isString()) {
        Font labelFont = Style::bodyFont();
        if (item.contains(QStringLiteral("labelFont")) &&
            !FlowText::parseFont(item.value(QStringLiteral("labelFont")).toString(), &labelFont, error))
            return false;
        top = placeLine(Style::kPairLabel, kLineBoxHeight, kLineGap);
        ReportObject labelObject;
        labelObject.name = nextName(QStringLiteral("Label"));
        labelObject.left = Style::kPairLabel.left;
        labelObject.top = top;
        labelObject.width = Style::kPairLabel.width;
        labelObject.height = kLineBoxHeight;
        labelObject.content = TextObject{{Paragraph{{Run{label.toString(), labelFont}}, labelFont}}};
        m_section.objects.append(labelObject);
        column = Style::kPairLine;
    } else {
        top = placeLine(column, kLineBoxHeight, kLineGap);
    }

    ReportObject field;
    field.name = name;
    field.left = column.left;
    field.top = top;
    field.width = column.width;
    field.height = kLineBoxHeight;
    // A long drug name or unit wraps rather than being cut off.
    field.canGrow = true;
    field.content = FieldObject{FieldSource::Formula, name, font};
    m_section.objects.append(field);
    return true;
}

bool FlowSectionBuilder::addSlotLine(const QJsonObject &item, const QString &kind, QString *error)
{
    const int slot = item.value(kind).toInt();
    if (slot < 1 || slot > 5)
        return fail(error, QStringLiteral("\"%1\" needs a drug slot from 1 to 5").arg(kind));
    const QString digit = QString::number(slot);
    const QString customExpression = item.value(QStringLiteral("expression")).toString();

    if (kind == QLatin1String("prep")) {
        QString expression = customExpression;
        if (expression.isEmpty()) {
            const QString form = item.value(QStringLiteral("form")).toString();
            ChemoSheetStyle::PrepForm prepForm;
            if (form == QLatin1String("tablet"))
                prepForm = ChemoSheetStyle::PrepForm::Tablet;
            else if (form == QLatin1String("injectionA"))
                prepForm = ChemoSheetStyle::PrepForm::InjectionA;
            else if (form == QLatin1String("injectionB"))
                prepForm = ChemoSheetStyle::PrepForm::InjectionB;
            else
                return fail(error, QStringLiteral("preparation %1: unknown form \"%2\"").arg(digit, form));
            expression = Style::prepExpression(m_source, slot, prepForm);
        }
        const QString name = item.value(QStringLiteral("name")).toString(QStringLiteral("Prep") + digit);
        return addFormulaLine(name, expression, Style::kAimText, item, error);
    }

    const QString phase = item.value(QStringLiteral("phase")).toString();
    if (phase != QLatin1String("i") && phase != QLatin1String("m"))
        return fail(error, QStringLiteral("%1 %2: the phase is \"i\" or \"m\"").arg(kind, digit));
    QString expression = customExpression;
    if (expression.isEmpty()) {
        if (!item.value(QStringLiteral("unit")).isString())
            return fail(error, QStringLiteral("%1 %2%3 needs its unit").arg(kind, digit, phase));
        const QString unit = item.value(QStringLiteral("unit")).toString();
        expression = kind == QLatin1String("doseRate") ? Style::doseRateExpression(m_source, slot, phase, unit)
                                                       : Style::requiredExpression(m_source, slot, phase, unit);
    }
    const QString defaultName = kind == QLatin1String("doseRate") ? QStringLiteral("DR") + digit + phase
                                                                  : QStringLiteral("Required") + digit + phase;
    const QString name = item.value(QStringLiteral("name")).toString(defaultName);
    return addFormulaLine(name, expression, Style::kDoseLine, item, error);
}

bool FlowSectionBuilder::addGrid(const QJsonObject &item, QString *error)
{
    const QJsonValue rowsValue = item.value(QStringLiteral("grid"));
    if (!rowsValue.isArray())
        return fail(error, QStringLiteral("a schedule grid needs its rows"));
    const int cornerLeft = item.value(QStringLiteral("cornerLeft")).toInt(Style::kGridCorner);
    const int weekLeft = item.value(QStringLiteral("weekLeft")).toInt(Style::kGridCorner);
    QList<int> dayLefts;
    if (item.contains(QStringLiteral("dayLefts"))) {
        for (const QJsonValue &left : item.value(QStringLiteral("dayLefts")).toArray())
            dayLefts.append(left.toInt());
        if (dayLefts.size() != kDaysInWeek)
            return fail(error, QStringLiteral("a schedule grid needs seven day columns"));
    } else {
        for (int day = 0; day < kDaysInWeek; ++day)
            dayLefts.append(Style::kGridFirstDay + day * Style::kGridDayStep);
    }

    // Each week is its line followed by a spacer line; a "------" row replaces the spacer of the
    // week above it.
    const QString separator = QStringLiteral("------");
    QList<QStringList> weeks;
    QList<bool> separatedBelow;
    for (const QJsonValue &rowValue : rowsValue.toArray()) {
        QStringList row;
        for (const QJsonValue &cell : rowValue.toArray()) {
            if (!cell.isString())
                return fail(error, QStringLiteral("a schedule cell must be a text"));
            row.append(cell.toString());
        }
        if (row == QStringList{separator}) {
            if (weeks.isEmpty() || separatedBelow.last())
                return fail(error, QStringLiteral("a \"------\" row must follow a week"));
            separatedBelow.last() = true;
            continue;
        }
        if (row.size() != kDaysInWeek + 1)
            return fail(error, QStringLiteral("schedule week \"%1\" needs a week and seven days").arg(row.value(0)));
        weeks.append(row);
        separatedBelow.append(false);
    }
    if (weeks.isEmpty())
        return fail(error, QStringLiteral("a schedule grid needs at least one week"));

    const int top = startGroup();
    const Font cornerFont = Style::gridCornerFont();
    const Font gridFont = Style::gridFont();

    ReportObject corner;
    corner.name = nextName(QStringLiteral("GridCorner"));
    corner.left = cornerLeft;
    corner.top = top;
    corner.width = Style::kGridWeekWidth;
    corner.height = kHeadingBoxHeight;
    corner.align = Align::Centre;
    corner.content = TextObject{{Paragraph{{Run{QStringLiteral("W\\D "), cornerFont}}, cornerFont}}};
    m_section.objects.append(corner);

    for (int day = 0; day < kDaysInWeek; ++day) {
        ReportObject dayField;
        dayField.name = nextName(QStringLiteral("GridDay"));
        dayField.left = dayLefts.at(day);
        dayField.top = top + 60;
        dayField.width = Style::kGridDayWidth;
        dayField.height = 260;
        dayField.align = Align::Centre;
        dayField.content =
            FieldObject{FieldSource::DatabaseField, QStringLiteral("StartDay") + QString::number(day), gridFont};
        m_section.objects.append(dayField);
    }

    const int bodyTop = top + Style::kGridBodyOffset;
    const int lineHeight = Style::lineHeight(gridFont);
    const int bodyHeight = int(weeks.size()) * 2 * lineHeight;
    for (int column = 0; column <= kDaysInWeek; ++column) {
        TextObject text;
        for (int week = 0; week < weeks.size(); ++week) {
            const QString cell = weeks.at(week).at(column);
            Paragraph line{{}, gridFont};
            if (!cell.isEmpty())
                line.runs.append(Run{cell, gridFont});
            text.paragraphs.append(line);
            Paragraph spacer{{}, gridFont};
            if (separatedBelow.at(week))
                spacer.runs.append(Run{separator, gridFont});
            text.paragraphs.append(spacer);
        }
        ReportObject object;
        object.name = nextName(column == 0 ? QStringLiteral("GridWeeks") : QStringLiteral("GridColumn"));
        object.left = column == 0 ? weekLeft : dayLefts.at(column - 1);
        object.width = column == 0 ? Style::kGridWeekWidth : Style::kGridDayWidth;
        object.top = bodyTop;
        object.height = bodyHeight;
        object.align = Align::Centre;
        object.canGrow = true;
        object.borders.left = column == 0 ? BorderStyle::Single : BorderStyle::None;
        object.borders.right = BorderStyle::Single;
        object.borders.top = BorderStyle::Double;
        object.borders.bottom = BorderStyle::Double;
        object.content = text;
        m_section.objects.append(object);
    }

    const QJsonValue mark = item.value(QStringLiteral("mark"));
    if (mark.isObject()) {
        // A rule beside a run of weeks, e.g. to set off an optional cycle.
        const QJsonObject markObject = mark.toObject();
        static const QStringList markKeys{QStringLiteral("left"), QStringLiteral("fromWeek"), QStringLiteral("toWeek"),
                                          QStringLiteral("thickness")};
        for (const QString &key : markObject.keys()) {
            if (!markKeys.contains(key))
                return fail(error, QStringLiteral("\"%1\" is not an option of a grid mark").arg(key));
        }
        const QString from = markObject.value(QStringLiteral("fromWeek")).toString();
        const QString to = markObject.value(QStringLiteral("toWeek")).toString();
        int first = -1;
        int last = -1;
        for (int week = 0; week < weeks.size(); ++week) {
            if (weeks.at(week).at(0) == from)
                first = week;
            if (weeks.at(week).at(0) == to)
                last = week;
        }
        if (first < 0 || last < first)
            return fail(error, QStringLiteral("a grid mark names weeks the grid does not have"));
        ReportObject rule;
        rule.name = nextName(QStringLiteral("GridMark"));
        rule.left = markObject.value(QStringLiteral("left")).toInt(Style::kGridCorner + 90);
        rule.width = 0;
        rule.top = bodyTop + first * 2 * lineHeight;
        rule.height = (last - first + 1) * 2 * lineHeight;
        rule.content = LineObject{markObject.value(QStringLiteral("thickness")).toInt(15)};
        m_section.objects.append(rule);
    }

    m_groupBottom = bodyTop + bodyHeight;
    m_lineTop = m_groupBottom + Style::kGroupGap;
    m_rowOpen = false;
    return true;
}

bool FlowSectionBuilder::addLegend(const QJsonObject &item, QString *error)
{
    const QString code = item.value(QStringLiteral("legend")).toString();
    if (code.isEmpty())
        return fail(error, QStringLiteral("a legend line needs its code"));
    QString expression = item.value(QStringLiteral("expression")).toString();
    if (expression.isEmpty()) {
        const QString of = item.value(QStringLiteral("of")).toString();
        if (of.isEmpty())
            return fail(error, QStringLiteral("legend \"%1\" names no line").arg(code));
        expression = Style::textLiteral(code + QStringLiteral(" = ")) + QStringLiteral(" + {@") + of + QLatin1Char('}');
        const QString suffix = item.value(QStringLiteral("suffix")).toString();
        if (!suffix.isEmpty())
            expression += QStringLiteral(" + ") + Style::textLiteral(suffix);
    }
    Font font = Style::legendFont();
    if (item.contains(QStringLiteral("font")) &&
        !FlowText::parseFont(item.value(QStringLiteral("font")).toString(), &font, error))
        return false;

    // The code alone does not name a legend line uniquely: two grids of a sheet share codes.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9]"));
    QString code_ = code;
    const QString name = QStringLiteral("Legend_%1_%2").arg(m_section.name, code_.replace(unsafe, QString()));
    if (!defineFormula(name, expression, error))
        return false;

    const int step = font.pointSize <= 10 ? Style::kSmallLineStep : Style::kLineStep;
    const int height = std::max(Style::lineHeight(font) + 30, 260);
    ReportObject field;
    field.name = name;
    field.left = Style::kLegend.left;
    field.width = Style::kLegend.width;
    field.height = height;
    field.canGrow = true;
    field.top = placeLine(Style::kLegend, height, step - height);
    field.content = FieldObject{FieldSource::Formula, name, font};
    m_section.objects.append(field);
    return true;
}

void FlowSectionBuilder::finish()
{
    if (m_section.objects.isEmpty()) {
        m_section.height = 0;
        return;
    }
    int bottom = m_groupBottom;
    for (const ReportObject &object : m_section.objects)
        bottom = std::max(bottom, object.top + object.height);
    m_section.height = bottom + kBottomPadding;
}

}  // namespace reports
