#pragma once

// Places the flow items of one section of a chemotherapy sheet, top to bottom, in the standard
// layout of those sheets (ChemoSheetStyle), and records the formulas the items define. The item
// kinds and their options are declared in vocabulary(); the template reader checks every key and
// type before an item reaches the builder.
//
// Items (one JSON object each; exactly one of the kind keys below, plus its options):
//   {"heading": "Aim:", "width": 1680, "align": "centre"}   heading with its icon; the first
//                                                  line after it stands on its row, the rest below
//   {"wideHeading": "Schedule"}                    full-width heading; lines follow below it
//   {"aim": PARAGRAPHS}                            text in the aim column
//   {"weight": true}                               the weight line (formula "Weight")
//   {"prep": 1, "form": "tablet"|"injectionA"|"injectionB"}     preparation line ("Prep1")
//   {"doseRate": 1, "phase": "i", "unit": " mg/m2"}             dose-rate line ("DR1i")
//   {"required": 1, "phase": "i", "unit": " tablets, PO"}      required line ("Required1i")
//        these three also take "name" (another formula name) and "expression" (another text);
//        dose-rate and required lines take "label" (and "labelFont"): the label at the left,
//        the line beside it
//   {"subheading": "Induction"}                    right-aligned sub-heading
//   {"text": PARAGRAPHS, "at": "body"|"aim"|"line"|"legend", "font": "12", "left", "width"}
//   {"formula": "DexInj", "expression": "…", "at": "body"}     a computed line
//   {"grid": [["1", "Ci", … seven days], ["------"], …], "cornerLeft", "weekLeft",
//    "dayLefts": [seven lefts], "mark": {"left", "fromWeek", "toWeek", "thickness", "colour"}}
//   {"legend": "Ci", "of": "Required1i", "suffix": " …"}  or  {"legend": "P2", "expression": "…"};
//        "font" (default "10 bold")
//   {"clientCare": true}, {"drugNote": "Busulphan"}, {"closing": true}   the shared texts
// PARAGRAPHS and fonts are written as TemplateReader reads them.

#include "reports/engine/ReportModel.h"
#include "reports/engine/TemplateVocabulary.h"
#include "reports/sheets/chemo/ChemoSheetStyle.h"

#include <QJsonValue>
#include <QString>

namespace reports {

class ChemoFlowBuilder : public FlowBuilder {
public:
    ChemoFlowBuilder(Section &section, Template &tmpl);

    // The chemotherapy sheets' item kinds, for templates reading `dataSource`.
    static FlowVocabulary vocabulary(const QString &dataSource);

    void finish() override;

private:
    using Column = ChemoSheetStyle::Column;

    bool addHeading(const QString &text, const TemplateReader &item, bool wide, QString *error);
    bool addSubheading(const QString &text, QString *error);
    bool addWeight(const TemplateReader &item, QString *error);
    bool addFormula(const QString &name, const TemplateReader &item, QString *error);
    bool addSharedText(const QString &kind, const QString &drug, const TemplateReader &item, QString *error);
    bool addText(const QJsonValue &paragraphs, Column column, const TemplateReader &item, QString *error,
                 bool boxed = false, int gapAfter = -1);
    bool addFormulaLine(const QString &name, const QString &expression, Column column, const TemplateReader &item,
                        QString *error);
    bool addSlotLine(int slot, const TemplateReader &item, const QString &kind, QString *error);
    bool addGrid(const QJsonValue &rows, const TemplateReader &item, QString *error);
    bool addLegend(const QString &code, const TemplateReader &item, QString *error);
    bool defineFormula(const QString &name, const QString &expression, QString *error);

    int startGroup();
    // The top for the next list line in `column`, `height` high; advances the list.
    int placeLine(Column column, int height, int gapAfter);
    Column columnFromItem(const TemplateReader &item, Column fallback) const;
    QString nextName(const QString &kind);

    Section &m_section;
    Template &m_template;
    bool m_started = false;
    int m_groupBottom = 0;
    int m_lineTop = 0;
    bool m_rowOpen = false;   // the last heading's row can still take a line beside it
    int m_rowTextBottom = 0;  // bottom of the heading text on that row
    int m_rowRight = 0;       // right edge of that heading
    int m_objectCount = 0;
};

}  // namespace reports
