#pragma once

// The template model of a printed sheet: sections holding positioned objects, in twips
// (1/1440 inch), relative to the left edge of the content area and the top of their section.
// A template is pure data; LayoutEngine turns it and one record into pages.

#include <QList>
#include <QString>
#include <variant>

namespace reports {

constexpr int kContentWidth = 11280;  // twips: the printable width every sheet is drawn for

enum class SectionKind { ReportHeader, PageHeader, Details, ReportFooter, PageFooter };
enum class Align { Default, Left, Centre, Right };
enum class BorderStyle { None, Single, Double };

struct Font {
    QString family = QStringLiteral("Times New Roman");
    double pointSize = 12;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool operator==(const Font &) const = default;
};

struct Run {
    QString text;  // may hold tab characters
    Font font;
};

// A paragraph ends a line; a paragraph with no runs (or only empty text) is an empty line whose
// height is that of `emptyLineFont`.
struct Paragraph {
    QList<Run> runs;
    Font emptyLineFont;

    QString plainText() const
    {
        QString text;
        for (const Run &run : runs)
            text += run.text;
        return text;
    }
};

struct Borders {
    BorderStyle left = BorderStyle::None;
    BorderStyle right = BorderStyle::None;
    BorderStyle top = BorderStyle::None;
    BorderStyle bottom = BorderStyle::None;
    bool any() const
    {
        return left != BorderStyle::None || right != BorderStyle::None || top != BorderStyle::None ||
               bottom != BorderStyle::None;
    }
};

struct TextObject {
    QList<Paragraph> paragraphs;
    int tabStop = 720;  // distance between tab stops, twips
};

enum class FieldSource { DatabaseField, Formula, PrintDate, PageNumber };

struct FieldObject {
    FieldSource source = FieldSource::DatabaseField;
    QString name;  // database field name or formula name; empty for PrintDate / PageNumber
    Font font;
};

// A straight rule from (left, top) to (right, bottom) of the object box.
struct LineObject {
    int thickness = 15;   // twips
    unsigned colour = 0;  // 0xRRGGBB

    // "black", "red" or "#RRGGBB", as templates name a rule's colour; false for anything else.
    static bool colourFromName(const QString &name, unsigned *colour)
    {
        if (name.compare(QLatin1String("black"), Qt::CaseInsensitive) == 0) {
            *colour = 0x000000;
            return true;
        }
        if (name.compare(QLatin1String("red"), Qt::CaseInsensitive) == 0) {
            *colour = 0xFF0000;
            return true;
        }
        if (name.size() != 7 || name.at(0) != u'#')
            return false;
        bool ok = false;
        const unsigned value = name.mid(1).toUInt(&ok, 16);
        if (ok)
            *colour = value;
        return ok;
    }
};

// Built-in artwork drawn into the object's box: "logo" or "heading".
struct PictureObject {
    QString image;
};

struct ReportObject {
    QString name;
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    Align align = Align::Default;
    bool canGrow = false;
    // Points: a text or field whose paragraph does not fit the width on one line is drawn smaller,
    // down to this size, until each paragraph fits on one. At this size a paragraph that still
    // does not fit wraps when the object can grow, and is otherwise cut at the box's edge (the
    // layout names the object in Document::cutObjects). 0: the text keeps its size.
    int shrinkToFit = 0;
    // Page breaks: a text kept together moves whole to the next page when it fits on one; when it
    // cannot, its continuation starts with `continuedTitle` (the drug's name "(continued)"). A
    // text kept with the next one is never the last thing on a page before it (a heading and
    // what follows, a note and the closing line after it).
    bool keepTogether = false;
    bool keepWithNext = false;
    QString continuedTitle;
    Borders borders;
    std::variant<TextObject, FieldObject, LineObject, PictureObject> content;

    bool isText() const { return std::holds_alternative<TextObject>(content); }
    bool isField() const { return std::holds_alternative<FieldObject>(content); }
    bool isLine() const { return std::holds_alternative<LineObject>(content); }
    bool isPicture() const { return std::holds_alternative<PictureObject>(content); }
};

struct Section {
    SectionKind kind = SectionKind::Details;
    QString name;  // "a" … "e" for Details sub-sections
    int height = 0;
    bool shown = true;
    bool newPageAfter = false;
    QList<ReportObject> objects;
};

struct FormulaDef {
    QString name;
    QString expression;  // in the formula language of FormulaEngine
};

struct Template {
    QString name;        // "CLL_1", "LDDS_Test"
    QString dataSource;  // "ProtoNeoDataHolders" or "ProtoTestDataHolders"
    QList<FormulaDef> formulas;
    QList<Section> sections;  // any order; layout prints them by kind (Details by name)

    const FormulaDef *formula(const QString &name) const
    {
        for (const FormulaDef &f : formulas)
            if (f.name == name)
                return &f;
        return nullptr;
    }
};

}  // namespace reports
