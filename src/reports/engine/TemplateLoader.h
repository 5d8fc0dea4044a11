#pragma once

// Reads sheet templates from JSON: built-in ones from ":/templates/<Name>.json", test fixtures
// from any file. Every template is checked when it is loaded; a template that names a field its
// data source lacks, or a formula it does not define, is refused with a message saying which.
//
// Every key is read through TemplateReader: keys not listed here are refused, so a misspelt key is
// caught instead of being ignored, and a value of another type fails loading; a "comment" key is
// allowed, and ignored, in any object. File format (all lengths in twips):
//
// {
//   "name": "CLL_1",                         required; must match the name it is loaded by
//   "dataSource": "ProtoNeoDataHolders",     a declared data source (TemplateVocabulary)
//   "furniture": "chemo",                    optional: "chemo", "endocrine" or
//                                            "endocrine-repeating" (title block in the Page
//                                            Header), or {"name": "chemo", "override":
//                                            {"Surgery": {"width": 10680}, "PrintDate":
//                                            {"left": 9360, "top": 1260}}} changing left, top,
//                                            width, height, align or font of named objects
//   "formulas": { "Title": "\"Patient: \" + {.AnName}", ... },   {.Field}: the own data source
//   "sections": [
//     { "kind": "Details",                   ReportHeader | PageHeader | Details |
//                                            ReportFooter | PageFooter
//       "name": "a",                         Details are printed in name order
//       "height": 2020,                      default: the lowest object bottom
//       "shown": true, "newPageAfter": false,                     (defaults)
//       "objects": [ OBJECT, ... ] }         or "items": [...] for a flow-ordered section,
//   ]                                        expanded by expandFlowSection (FlowSection.h)
// }
//
// Furniture sections and formulas are added to the template; a section of the template with the
// same kind (and, for Details, name) replaces the furniture's, a formula of the template replaces
// the furniture's formula of the same name.
//
// OBJECT: common keys "kind", "name", "left", "top", "width", "height" (default 0),
// "align" ("left" | "centre" | "center" | "right" | "default"), "canGrow" (false),
// "font" (FONT, default "12"), "borders" ("single" | "double" | {"left": "single", "right":
// "single", "top": "double", "bottom": "double"}), and by kind:
//   text    "text": "one\ttabbed paragraph\nanother paragraph"    or
//           "paragraphs": [ PARAGRAPH, ... ],  "tabStop": 720
//           PARAGRAPH and RUN as TemplateReader reads them.
//   field   exactly one of "field": "Dose Rate 1i" | "formula": "Required1i" |
//           "special": "PrintDate" | "PageNumber"
//   text and field also "shrinkToFit": 7, the smallest point size the text may be drawn at so
//           that each paragraph stays on one line (ReportObject::shrinkToFit)
//   line    a rule from (left, top) to (left + width, top + height); "thickness" (15), "colour"
//           ("black", "red" or "#RRGGBB"; black)
//   picture "image": "logo" | "heading"
//   shape   "shape": a named shape declared by a family (TemplateVocabulary), with the options
//           it declares; it stands for the objects it builds from the box
//
// FONT: size in points and any of "bold", "italic", "underline"; other words name the family
// (default Times New Roman): "12", "14 bold underline", "10 bold italic", "Arial 10".
//
// Checked on load: the data source exists; every field an object or formula names is one of its
// fields; every formula an object or formula names exists; every formula parses, has consistent
// types and does not refer to itself; every object lies inside its section and within the
// content width (11280); Details sections have distinct names, other kinds appear at most once.

#include "reports/engine/ReportModel.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace reports {

class TemplateLoader {
public:
    // A built-in template by name ("CLL_1").
    static bool load(const QString &templateName, Template *out, QString *error);
    // A template file anywhere (test fixtures).
    static bool loadFile(const QString &path, Template *out, QString *error);
    // A template from JSON text; `origin` names it in messages.
    static bool loadJson(const QByteArray &json, const QString &origin, Template *out, QString *error);

    // Checks a template already in memory: data source, fields, formulas, geometry.
    static bool validate(const Template &tmpl, QString *error);

    // Resource path of a built-in template; empty for a name that cannot be one.
    static QString resourcePath(const QString &templateName);
    // Names of the built-in templates present in the program.
    static QStringList builtInNames();

    // The font notation (TemplateReader::parseFont); false with `error` set for a word it does
    // not know.
    static bool parseFont(const QString &notation, Font *font, QString *error);
    static QString fontNotation(const Font &font);
};

}  // namespace reports
