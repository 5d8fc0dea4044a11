/*
 * Turns the flow items of one chemotherapy sheet section into positioned report objects and
 * registers each computed line as a named formula in the template. vocabulary() maps each item
 * kind to one add method through a handler, and its start() makes the builder that those handlers
 * cast back to. Placement moves down the section like a cursor: startGroup() opens a heading or
 * grid group below the previous group, and placeLine() gives each following line its top and
 * advances m_lineTop. A narrow heading leaves a row open so the next line may sit beside it.
 * finish() comes last and sets the section height from the lowest object.
 */
#include "reports/sheets/chemo/ChemoFlowBuilder.h"

#include "reports/engine/TemplateReader.h"
#include "reports/sheets/chemo/ChemoTexts.h"

#include "practice/TableLayout.h"

#include <QHash>
#include <QJsonArray>
#include <QRegularExpression>
#include <QStringList>
#include <algorithm>

namespace reports {

namespace {

using Style = ChemoSheetStyle;

// These are in the same units as Style's columns and line steps: kTopPadding is where the first
// group starts, and finish() adds kBottomPadding below the lowest object.
constexpr int kTopPadding = 120;
constexpr int kBottomPadding = 120;
constexpr int kLineBoxHeight = 300;     // a single 12 pt line
constexpr int kHeadingBoxHeight = 360;  // a 14 pt heading
constexpr int kLineGap = 60;            // below a multi-line text before the next line
constexpr int kDaysInWeek = 7;

// Sets the message only when the caller passed an error pointer, and always returns false so that
// callers can write return fail(...).
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

// For each paragraph, takes the tallest of its empty-line font and every run's font, then sums
// them, so an empty paragraph still counts one line of its empty-line font.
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

// Maps the template's align words to Align; any other text, including an empty value or "default",
// gives Align::Default.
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

ChemoFlowBuilder::ChemoFlowBuilder(Section &section, Template &tmpl) : m_section(section), m_template(tmpl)
{
    // The first line starts below the top padding even when no heading has opened a group.
    m_lineTop = kTopPadding;
}

// m_objectCount is shared by all kinds, so in a section named "Dose" a text followed by a heading
// gets the names "Dose_Text1" and "Dose_Heading2".
QString ChemoFlowBuilder::nextName(const QString &kind)
{
    // Formula fields carry their formula's name; every other object is named by its section,
    // kind and place, so a laid-out sheet shows where each piece came from.
    return QStringLiteral("%1_%2%3").arg(m_section.name, kind).arg(++m_objectCount);
}

// The duplicate check and the append both go through m_template, so a formula name must be unique
// across the whole template and not just this section.
bool ChemoFlowBuilder::defineFormula(const QString &name, const QString &expression, QString *error)
{
    if (name.isEmpty())
        return fail(error, QStringLiteral("a formula line needs a name"));
    if (m_template.formula(name))
        return fail(error, QStringLiteral("formula \"%1\" is defined twice").arg(name));
    m_template.formulas.append(FormulaDef{name, expression});
    return true;
}

int ChemoFlowBuilder::startGroup()
{
    // The first group starts at the top padding; each later group starts kGroupGap below the
    // lowest point of the previous one.
    const int top = m_started ? m_groupBottom + Style::kGroupGap : kTopPadding;
    m_started = true;
    // Opening a group closes any heading row, so the group's first line is never placed beside an
    // earlier heading.
    m_rowOpen = false;
    // Keeps m_groupBottom at least at the new top, so a group with nothing below it still ends at
    // its own top.
    m_groupBottom = std::max(m_groupBottom, top);
    m_lineTop = top;
    return top;
}

// Returns m_lineTop, pushed down only when an open heading row would overlap the line, then
// advances m_lineTop by height plus gapAfter, but never by less than kLineStep. For example, top
// 120, height 300 and gap 60 give a next top of 480 unless kLineStep is larger.
int ChemoFlowBuilder::placeLine(Column column, int height, int gapAfter)
{
    int top = m_lineTop;
    if (m_rowOpen) {
        // Beside the heading only where it does not run into the heading's text.
        if (column.left < m_rowRight)
            top = std::max(top, m_rowTextBottom + 30);
        // The row takes at most one line; every later line goes below it.
        m_rowOpen = false;
    }
    m_started = true;
    // m_groupBottom grows to cover this line; the next startGroup() and finish() measure from it.
    m_groupBottom = std::max(m_groupBottom, top + height);
    m_lineTop = top + std::max(Style::kLineStep, height + gapAfter);
    return top;
}

// Starts from `fallback`, lets "at" swap in one of four preset columns, then lets "left" and
// "width" each override one value; for example, "at": "legend" with "width": 900 keeps kLegend's
// left edge but is 900 wide.
ChemoFlowBuilder::Column ChemoFlowBuilder::columnFromItem(const TemplateReader &item, Column fallback) const
{
    Column column = fallback;
    const QString at = item.textOr(QStringLiteral("at"));
    if (at == QLatin1String("aim"))
        column = Style::kAimText;
    else if (at == QLatin1String("line"))
        column = Style::kDoseLine;
    else if (at == QLatin1String("legend"))
        column = Style::kLegend;
    else if (at == QLatin1String("body"))
        column = Style::kBody;
    column.left = item.integerOr(QStringLiteral("left"), column.left);
    column.width = item.integerOr(QStringLiteral("width"), column.width);
    return column;
}

// Places one right-aligned line in the dose-line column, marked keepWithNext like a heading.
bool ChemoFlowBuilder::addSubheading(const QString &text, QString *error)
{
    if (text.isEmpty())
        return fail(error, QStringLiteral("a sub-heading needs its text"));
    ReportObject object;
    object.name = nextName(QStringLiteral("SubHeading"));
    object.left = Style::kDoseLine.left;
    object.width = Style::kDoseLine.width;
    object.height = kLineBoxHeight;
    object.top = placeLine(Style::kDoseLine, kLineBoxHeight, kLineGap);
    object.align = Align::Right;
    object.content = TextObject{{Paragraph{{Run{text, Style::subHeadingFont()}}, Style::subHeadingFont()}}};
    object.keepWithNext = true;
    m_section.objects.append(object);
    return true;
}

// The default formula name is "Weight", and "name" replaces it; Style supplies the expression, and
// the line goes in the aim column.
bool ChemoFlowBuilder::addWeight(const TemplateReader &item, QString *error)
{
    const QString name = item.textOr(QStringLiteral("name"), QStringLiteral("Weight"));
    return addFormulaLine(name, Style::weightExpression(), Style::kAimText, item, error);
}

// Both the name (the item's value) and "expression" are required; the column comes from "at",
// "left" and "width", with the body column as the default.
bool ChemoFlowBuilder::addFormula(const QString &name, const TemplateReader &item, QString *error)
{
    const QString expression = item.textOr(QStringLiteral("expression"));
    if (name.isEmpty() || expression.isEmpty())
        return fail(error, QStringLiteral("a formula line needs a name and an \"expression\""));
    return addFormulaLine(name, expression, columnFromItem(item, Style::kBody), item, error);
}

bool ChemoFlowBuilder::addSharedText(const QString &kind, const QString &drug, const TemplateReader &item,
                                     QString *error)
{
    // A failure while loading the shared texts is reported on every item that uses them, and no
    // empty text is placed.
    if (!ChemoTexts::loadError().isEmpty())
        return fail(error, ChemoTexts::loadError());
    QJsonValue paragraphs;
    Column column = Style::kBody;
    // `kind` is the item's key: clientCare and closing are fixed texts, and any other kind
    // (drugNote here) looks up the note for `drug`.
    if (kind == QLatin1String("clientCare")) {
        paragraphs = ChemoTexts::clientCareIntroduction();
    } else if (kind == QLatin1String("closing")) {
        paragraphs = ChemoTexts::closingLine();
        column = Style::kClosing;
    } else {
        paragraphs = ChemoTexts::drugNote(drug);
    }
    // An unknown drug gives an undefined value and fails the item.
    if (paragraphs.isUndefined())
        return fail(error, QStringLiteral("no shared text for \"%1\" %2").arg(kind, drug));
    const bool closing = kind == QLatin1String("closing");
    if (closing) {
        // The closing line never stands alone on the last page: the text before it goes too.
        for (auto it = m_section.objects.rbegin(); it != m_section.objects.rend(); ++it)
            if (it->isText()) {
                // Only the nearest earlier text object is marked; non-text objects placed after it
                // are passed over.
                it->keepWithNext = true;
                break;
            }
    }
    // Drug notes are boxed and named "DrugNote"; all three shared texts leave kBlockGap below them
    // instead of kLineGap.
    if (!addText(paragraphs, column, item, error, kind == QLatin1String("drugNote"), Style::kBlockGap))
        return false;
    // addText has just appended its object, so last() is the text placed for this item.
    ReportObject &added = m_section.objects.last();
    // Every shared text except the closing line is marked keepTogether.
    added.keepTogether = !closing;
    if (kind == QLatin1String("drugNote"))
        added.continuedTitle = drug + QStringLiteral(" (continued)");
    return true;
}

bool ChemoFlowBuilder::addHeading(const QString &text, const TemplateReader &item, bool wide, QString *error)
{
    if (text.isEmpty())
        return fail(error, QStringLiteral("a heading needs its text"));
    // A heading always opens a new group, placed kGroupGap below the previous one.
    const int top = startGroup();

    // The icon and the heading text share the group's top; the text sits kHeadingTextOffset lower.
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
    // A wide heading always takes kWideHeading's width and ignores "width"; the vocabulary gives
    // wideHeading no options anyway.
    heading.width = wide ? Style::kWideHeading.width : item.integerOr(QStringLiteral("width"), Style::kHeading.width);
    heading.height = kHeadingBoxHeight;
    heading.align = alignFrom(item.textOr(QStringLiteral("align")));
    heading.content = TextObject{{Paragraph{{Run{text, Style::headingFont()}}, Style::headingFont()}}};
    heading.keepWithNext = true;
    m_section.objects.append(heading);

    // Assigned rather than taking the maximum: startGroup() already set it to at least `top`, and
    // the group ends at the lower of the icon's bottom and the text's bottom.
    m_groupBottom = std::max(top + Style::kHeadingIconHeight, heading.top + heading.height);
    // These two values record the heading text's box, so placeLine() can test whether a line on
    // the row would run into it.
    m_rowTextBottom = heading.top + heading.height;
    m_rowRight = heading.left + heading.width;
    // A wide heading sends its lines below the whole group; a narrow one opens its row and puts
    // the first line kRowTextOffset below the group top, beside the heading.
    if (wide) {
        m_rowOpen = false;
        m_lineTop = m_groupBottom + Style::kHeadingTextOffset;
    } else {
        m_rowOpen = true;
        m_lineTop = top + Style::kRowTextOffset;
    }
    return true;
}

bool ChemoFlowBuilder::addText(const QJsonValue &value, Column column, const TemplateReader &item, QString *error,
                               bool boxed, int gapAfter)
{
    Font base = Style::bodyFont();
    // The item's "font" refines the body font; a bad font spec fails the item with the reader's
    // error.
    if (!item.font(QStringLiteral("font"), base, &base, error))
        return false;
    QList<Paragraph> paragraphs;
    if (!TemplateReader::parseParagraphs(value, base, item.where(), &paragraphs, error))
        return false;
    // An empty paragraph list is refused, so every text object has something to lay out.
    if (paragraphs.isEmpty())
        return fail(error, QStringLiteral("a text needs at least one paragraph"));

    ReportObject object;
    object.name = nextName(boxed ? QStringLiteral("DrugNote") : QStringLiteral("Text"));
    object.left = column.left;
    object.width = column.width;
    // A box needs a little room inside its border.
    object.height = std::max(kLineBoxHeight, nominalHeight(paragraphs) + (boxed ? 60 : 0));
    // The height is only a starting size that canGrow lets stretch. For example, with lines
    // summing to 250, an unboxed text starts at 300 and a boxed one at 310.
    object.canGrow = true;
    object.align = alignFrom(item.textOr(QStringLiteral("align")));
    if (boxed)
        object.borders = Borders{BorderStyle::Single, BorderStyle::Single, BorderStyle::Single, BorderStyle::Single};
    // A negative gapAfter means the default kLineGap; addSharedText passes kBlockGap instead.
    object.top = placeLine(column, object.height, gapAfter < 0 ? kLineGap : gapAfter);
    object.content = TextObject{paragraphs};
    m_section.objects.append(object);
    return true;
}

bool ChemoFlowBuilder::addFormulaLine(const QString &name, const QString &expression, Column column,
                                      const TemplateReader &item, QString *error)
{
    // The font is checked before the formula is defined, so a bad "font" adds no formula.
    Font font = Style::bodyFont();
    if (!item.font(QStringLiteral("font"), font, &font, error))
        return false;
    // The formula is registered before anything is placed, and the field below prints it by the
    // same name.
    if (!defineFormula(name, expression, error))
        return false;

    int top = 0;
    // With a label, the label takes the line's slot in the pair-label column and the field moves
    // to the pair-line column at the same top; without one, the field takes the given column.
    if (item.has(QStringLiteral("label"))) {
        const QString label = item.textOr(QStringLiteral("label"));
        Font labelFont = Style::bodyFont();
        if (!item.font(QStringLiteral("labelFont"), labelFont, &labelFont, error))
            return false;
        // placeLine() is called once, with the label's column, so an open heading row is tested
        // against the label's left edge and not the field's.
        top = placeLine(Style::kPairLabel, kLineBoxHeight, kLineGap);
        ReportObject labelObject;
        labelObject.name = nextName(QStringLiteral("Label"));
        labelObject.left = Style::kPairLabel.left;
        labelObject.top = top;
        labelObject.width = Style::kPairLabel.width;
        labelObject.height = kLineBoxHeight;
        labelObject.content = TextObject{{Paragraph{{Run{label, labelFont}}, labelFont}}};
        m_section.objects.append(labelObject);
        column = Style::kPairLine;
    } else {
        top = placeLine(column, kLineBoxHeight, kLineGap);
    }

    ReportObject field;
    // The field is named after its formula rather than through nextName(), so a second line with
    // the same name has already failed in defineFormula().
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

bool ChemoFlowBuilder::addSlotLine(int slot, const TemplateReader &item, const QString &kind, QString *error)
{
    // Slots run from 1 to 5; anything else fails, including a value that toInt() turns into 0.
    if (slot < 1 || slot > 5)
        return fail(error, QStringLiteral("\"%1\" needs a drug slot from 1 to 5").arg(kind));
    const QString digit = QString::number(slot);
    const QString customExpression = item.textOr(QStringLiteral("expression"));

    // A preparation line takes its expression from "expression" or, when that is empty, from
    // "form"; a missing or unknown form fails the item.
    if (kind == QLatin1String("prep")) {
        QString expression = customExpression;
        if (expression.isEmpty()) {
            const QString form = item.textOr(QStringLiteral("form"));
            ChemoSheetStyle::PrepForm prepForm;
            if (form == QLatin1String("tablet"))
                prepForm = ChemoSheetStyle::PrepForm::Tablet;
            else if (form == QLatin1String("injectionA"))
                prepForm = ChemoSheetStyle::PrepForm::InjectionA;
            else if (form == QLatin1String("injectionB"))
                prepForm = ChemoSheetStyle::PrepForm::InjectionB;
            else
                return fail(error, QStringLiteral("preparation %1: unknown form \"%2\"").arg(digit, form));
            expression = Style::prepExpression(slot, prepForm);
        }
        // The default name is "Prep" plus the slot, for example "Prep3".
        const QString name = item.textOr(QStringLiteral("name"), QStringLiteral("Prep") + digit);
        return addFormulaLine(name, expression, Style::kAimText, item, error);
    }

    const QString phase = item.textOr(QStringLiteral("phase"));
    // Dose-rate and required lines always need a phase of "i" or "m", even when "expression" is
    // given.
    if (phase != QLatin1String("i") && phase != QLatin1String("m"))
        return fail(error, QStringLiteral("%1 %2: the phase is \"i\" or \"m\"").arg(kind, digit));
    QString expression = customExpression;
    // "unit" is needed only to build the default expression; a custom "expression" makes it
    // optional.
    if (expression.isEmpty()) {
        if (!item.has(QStringLiteral("unit")))
            return fail(error, QStringLiteral("%1 %2%3 needs its unit").arg(kind, digit, phase));
        const QString unit = item.textOr(QStringLiteral("unit"));
        expression = kind == QLatin1String("doseRate") ? Style::doseRateExpression(slot, phase, unit)
                                                       : Style::requiredExpression(slot, phase, unit);
    }
    // A required line is named after the field it prints.
    const QString defaultName = kind == QLatin1String("doseRate") ? QStringLiteral("DR") + digit + phase
                                                                  : practice::requiredField(slot, phase.at(0));
    const QString name = item.textOr(QStringLiteral("name"), defaultName);
    return addFormulaLine(name, expression, Style::kDoseLine, item, error);
}

bool ChemoFlowBuilder::addGrid(const QJsonValue &rowsValue, const TemplateReader &item, QString *error)
{
    if (!rowsValue.isArray())
        return fail(error, QStringLiteral("a schedule grid needs its rows"));
    // Without these options, the corner and the week column both sit at kGridCorner, and the day
    // columns step by kGridDayStep from kGridFirstDay.
    const int cornerLeft = item.integerOr(QStringLiteral("cornerLeft"), Style::kGridCorner);
    const int weekLeft = item.integerOr(QStringLiteral("weekLeft"), Style::kGridCorner);
    QList<int> dayLefts;
    if (item.has(QStringLiteral("dayLefts"))) {
        for (const QJsonValue &left : item.json().value(QStringLiteral("dayLefts")).toArray())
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
    // Every row is checked and sorted into weeks before any grid object is placed, so a malformed
    // row adds nothing.
    for (const QJsonValue &rowValue : rowsValue.toArray()) {
        QStringList row;
        for (const QJsonValue &cell : rowValue.toArray()) {
            if (!cell.isString())
                return fail(error, QStringLiteral("a schedule cell must be a text"));
            row.append(cell.toString());
        }
        // A separator must follow a week, at most once per week; it sets that week's flag instead
        // of adding a row.
        if (row == QStringList{separator}) {
            if (weeks.isEmpty() || separatedBelow.last())
                return fail(error, QStringLiteral("a \"------\" row must follow a week"));
            separatedBelow.last() = true;
            continue;
        }
        // A week row is its label plus seven day cells, eight in all; row.value(0) gives an empty
        // label in the message for an empty row.
        if (row.size() != kDaysInWeek + 1)
            return fail(error, QStringLiteral("schedule week \"%1\" needs a week and seven days").arg(row.value(0)));
        weeks.append(row);
        separatedBelow.append(false);
    }
    if (weeks.isEmpty())
        return fail(error, QStringLiteral("a schedule grid needs at least one week"));

    // The grid opens a new group the way a heading does, which also closes any heading row.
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

    // The seven day headings are database fields, one for each day offset from 0 to 6, set 60
    // below the corner's top.
    for (int day = 0; day < kDaysInWeek; ++day) {
        ReportObject dayField;
        dayField.name = nextName(QStringLiteral("GridDay"));
        dayField.left = dayLefts.at(day);
        dayField.top = top + 60;
        dayField.width = Style::kGridDayWidth;
        dayField.height = 260;
        dayField.align = Align::Centre;
        dayField.content = FieldObject{FieldSource::DatabaseField, practice::startDayField(day), gridFont};
        m_section.objects.append(dayField);
    }

    // Each week takes two lines; for 3 weeks, each column holds 6 paragraphs and starts 6 line
    // heights tall, growing if needed.
    const int bodyTop = top + Style::kGridBodyOffset;
    const int lineHeight = Style::lineHeight(gridFont);
    const int bodyHeight = int(weeks.size()) * 2 * lineHeight;
    // Column 0 holds the week labels and columns 1 to 7 the days; each column is one text object
    // with the same number of paragraphs, a line and a spacer per week.
    for (int column = 0; column <= kDaysInWeek; ++column) {
        TextObject text;
        for (int week = 0; week < weeks.size(); ++week) {
            const QString cell = weeks.at(week).at(column);
            // An empty cell still gives an empty paragraph, so every column keeps the same
            // paragraph count.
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
        // The grid's outer left edge comes from the week column alone; every column draws its own
        // right edge.
        object.borders.left = column == 0 ? BorderStyle::Single : BorderStyle::None;
        object.borders.right = BorderStyle::Single;
        object.borders.top = BorderStyle::Double;
        object.borders.bottom = BorderStyle::Double;
        object.content = text;
        m_section.objects.append(object);
    }

    // "mark" is optional; a value that is not an object is ignored.
    const QJsonValue mark = item.json().value(QStringLiteral("mark"));
    if (mark.isObject()) {
        // A rule beside a run of weeks, e.g. to set off an optional cycle.
        // Its keys and their types were checked with the item's options.
        const TemplateReader markObject(mark.toObject(), item.where());
        const QString from = markObject.textOr(QStringLiteral("fromWeek"));
        const QString to = markObject.textOr(QStringLiteral("toWeek"));
        int first = -1;
        int last = -1;
        // The whole grid is scanned, so a repeated week label resolves to its last occurrence for
        // both ends.
        for (int week = 0; week < weeks.size(); ++week) {
            if (weeks.at(week).at(0) == from)
                first = week;
            if (weeks.at(week).at(0) == to)
                last = week;
        }
        // Fails when "fromWeek" matches no week, or when "toWeek" matches none or lies above it.
        if (first < 0 || last < first)
            return fail(error, QStringLiteral("a grid mark names weeks the grid does not have"));
        ReportObject rule;
        rule.name = nextName(QStringLiteral("GridMark"));
        rule.left = markObject.integerOr(QStringLiteral("left"), Style::kGridCorner + 90);
        // A zero-width box makes the rule a vertical line at "left", which defaults to kGridCorner
        // + 90.
        rule.width = 0;
        // The rule spans the chosen weeks with their spacers; for weeks at indexes 1 and 2, it
        // starts two lines below bodyTop and is four lines tall.
        rule.top = bodyTop + first * 2 * lineHeight;
        rule.height = (last - first + 1) * 2 * lineHeight;
        LineObject line{markObject.integerOr(QStringLiteral("thickness"), 15)};
        const QString colour = markObject.textOr(QStringLiteral("colour"));
        // An empty colour keeps LineObject's default; any other name must parse, or the item
        // fails.
        if (!colour.isEmpty() && !LineObject::colourFromName(colour, &line.colour))
            return fail(error, QStringLiteral("\"%1\" is not a rule colour (black, red or #RRGGBB)").arg(colour));
        rule.content = line;
        m_section.objects.append(rule);
    }

    // The grid's nominal bottom ends the group, and the next line starts kGroupGap below it rather
    // than beside the grid.
    m_groupBottom = bodyTop + bodyHeight;
    m_lineTop = m_groupBottom + Style::kGroupGap;
    m_rowOpen = false;
    return true;
}

bool ChemoFlowBuilder::addLegend(const QString &code, const TemplateReader &item, QString *error)
{
    // Either "expression" or "of" is required; with "of", the line prints the code and " = ", then
    // the named formula's value and an optional suffix.
    if (code.isEmpty())
        return fail(error, QStringLiteral("a legend line needs its code"));
    QString expression = item.textOr(QStringLiteral("expression"));
    if (expression.isEmpty()) {
        const QString of = item.textOr(QStringLiteral("of"));
        if (of.isEmpty())
            return fail(error, QStringLiteral("legend \"%1\" names no line").arg(code));
        // For example, code "Ci" with "of": "Required1i" joins the literal for "Ci = " with
        // {@Required1i}.
        expression = Style::textLiteral(code + QStringLiteral(" = ")) + QStringLiteral(" + {@") + of + QLatin1Char('}');
        const QString suffix = item.textOr(QStringLiteral("suffix"));
        if (!suffix.isEmpty())
            expression += QStringLiteral(" + ") + Style::textLiteral(suffix);
    }
    Font font = Style::legendFont();
    if (!item.font(QStringLiteral("font"), font, &font, error))
        return false;

    // The code alone does not name a legend line uniquely: two grids of a sheet share codes.
    static const QRegularExpression unsafe(QStringLiteral("[^A-Za-z0-9]"));
    // replace() changes the string it is called on, so it works on a copy; code "C/i" in section
    // "Dose" gives "Legend_Dose_Ci".
    QString code_ = code;
    const QString name = QStringLiteral("Legend_%1_%2").arg(m_section.name, code_.replace(unsafe, QString()));
    // Two legend lines in one section whose codes reduce to the same letters get the same name,
    // and the second one fails here.
    if (!defineFormula(name, expression, error))
        return false;

    // A font of 10 pt or less uses the small step. The gap passed below is step minus height, so
    // placeLine() advances by the larger of kLineStep and step, whatever the height.
    const int step = font.pointSize <= 10 ? Style::kSmallLineStep : Style::kLineStep;
    // The box is at least 260 high, and always 30 taller than the font's line height.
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

void ChemoFlowBuilder::finish()
{
    // A section with no objects gets zero height, with no padding added.
    if (m_section.objects.isEmpty()) {
        m_section.height = 0;
        return;
    }
    // Starts from the group bottom and takes the lowest nominal object bottom; for example, a
    // lowest bottom of 2400 gives a height of 2520.
    int bottom = m_groupBottom;
    for (const ReportObject &object : m_section.objects)
        bottom = std::max(bottom, object.top + object.height);
    m_section.height = bottom + kBottomPadding;
}

}  // namespace reports

namespace reports {

// Builds the "chemo" vocabulary: each kind pairs the type of its value and its allowed options
// with a handler that forwards the item to one add method.
FlowVocabulary ChemoFlowBuilder::vocabulary(const QString &dataSource)
{
    using T = OptionType;
    // Unnamed specs describe an item's own value and named ones describe its options; the word
    // lists match the values the add methods test for.
    const OptionSpec text{QString(), T::Text, {}, {}};
    const OptionSpec number{QString(), T::Integer, {}, {}};
    const OptionSpec flag{QString(), T::Boolean, {}, {}};
    const OptionSpec paragraphs{QString(), T::Paragraphs, {}, {}};
    const OptionSpec align{QStringLiteral("align"), T::Text, {"left", "centre", "right", "default"}, {}};
    const OptionSpec font{QStringLiteral("font"), T::Font, {}, {}};
    const OptionSpec at{QStringLiteral("at"), T::Text, {"body", "aim", "line", "legend"}, {}};
    const OptionSpec left{QStringLiteral("left"), T::Integer, {}, {}};
    const OptionSpec width{QStringLiteral("width"), T::Integer, {}, {}};
    const OptionSpec name{QStringLiteral("name"), T::Text, {}, {}};
    const OptionSpec expression{QStringLiteral("expression"), T::Text, {}, {}};
    const OptionSpec phase{QStringLiteral("phase"), T::Text, {"i", "m"}, {}};
    const OptionSpec unit{QStringLiteral("unit"), T::Text, {}, {}};
    const OptionSpec label{QStringLiteral("label"), T::Text, {}, {}};
    const OptionSpec labelFont{QStringLiteral("labelFont"), T::Font, {}, {}};
    const OptionSpec form{QStringLiteral("form"), T::Text, {"tablet", "injectionA", "injectionB"}, {}};
    // The nested specs list exactly the keys that addGrid reads from the mark object.
    const OptionSpec mark{QStringLiteral("mark"),
                          T::Object,
                          {},
                          {{QStringLiteral("left"), T::Integer, {}, {}},
                           {QStringLiteral("fromWeek"), T::Text, {}, {}},
                           {QStringLiteral("toWeek"), T::Text, {}, {}},
                           {QStringLiteral("thickness"), T::Integer, {}, {}},
                           {QStringLiteral("colour"), T::Text, {}, {}}}};

    // Handlers receive a FlowBuilder and cast it back, which holds for builders made by v.start
    // below.
    const auto self = [](FlowBuilder &builder) -> ChemoFlowBuilder & {
        return static_cast<ChemoFlowBuilder &>(builder);
    };
    // Makes one handler per slot kind; the item's value is the slot number, and `kind` picks prep,
    // dose-rate or required handling.
    const auto slotLine = [self](const QString &kind) {
        return [self, kind](FlowBuilder &b, const FlowItem &item, QString *error) {
            return self(b).addSlotLine(item.value.toInt(), item.options, kind, error);
        };
    };
    // The item's key becomes the kind and its value the drug name for drugNote; for the two flag
    // kinds, toString() of a boolean is empty.
    const auto sharedText = [self](FlowBuilder &b, const FlowItem &item, QString *error) {
        return self(b).addSharedText(item.kind, item.value.toString(), item.options, error);
    };

    FlowVocabulary v;
    v.name = QStringLiteral("chemo");
    v.dataSources = {dataSource};
    // Each section read with this vocabulary gets its own builder over that section and the
    // template.
    v.start = [](Section &section, Template &tmpl) { return std::make_unique<ChemoFlowBuilder>(section, tmpl); };
    v.kinds = {
        {"heading",
         text,
         {width, align},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             return self(b).addHeading(item.value.toString(), item.options, false, error);
         }},
        {"wideHeading",
         text,
         {},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             return self(b).addHeading(item.value.toString(), item.options, true, error);
         }},
        {"aim",
         paragraphs,
         {font, align},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             // Aim text uses addText's defaults: unboxed, with kLineGap below.
             return self(b).addText(item.value, Style::kAimText, item.options, error);
         }},
        {"weight",
         flag,
         {name},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             // The flag's value is not read; any "weight" item places the line.
             return self(b).addWeight(item.options, error);
         }},
        {"prep", number, {form, name, expression}, slotLine(QStringLiteral("prep"))},
        {"doseRate", number, {phase, unit, name, expression, label, labelFont}, slotLine(QStringLiteral("doseRate"))},
        {"required", number, {phase, unit, name, expression, label, labelFont}, slotLine(QStringLiteral("required"))},
        {"subheading",
         text,
         {},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             return self(b).addSubheading(item.value.toString(), error);
         }},
        {"text",
         paragraphs,
         {at, font, left, width, align},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             ChemoFlowBuilder &builder = self(b);
             // The column comes from "at", "left" and "width", with the body column as the
             // default, as for formula lines.
             return builder.addText(item.value, builder.columnFromItem(item.options, Style::kBody), item.options,
                                    error);
         }},
        {"formula",
         text,
         {expression, at, font, left, width},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             return self(b).addFormula(item.value.toString(), item.options, error);
         }},
        {"grid",
         {QString(), T::TextRows, {}, {}},
         {{QStringLiteral("cornerLeft"), T::Integer, {}, {}},
          {QStringLiteral("weekLeft"), T::Integer, {}, {}},
          {QStringLiteral("dayLefts"), T::IntegerList, {}, {}},
          mark},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             return self(b).addGrid(item.value, item.options, error);
         }},
        {"legend",
         text,
         {{QStringLiteral("of"), T::Text, {}, {}}, {QStringLiteral("suffix"), T::Text, {}, {}}, expression, font},
         [self](FlowBuilder &b, const FlowItem &item, QString *error) {
             return self(b).addLegend(item.value.toString(), item.options, error);
         }},
        {"clientCare", flag, {}, sharedText},
        {"drugNote", text, {}, sharedText},
        {"closing", flag, {}, sharedText},
    };
    return v;
}

}  // namespace reports
