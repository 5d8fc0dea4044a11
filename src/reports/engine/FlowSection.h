#pragma once

// Sheets written in flow order: a section of a template file may list "items" (headings, texts,
// formula lines, schedule grids …) instead of positioned objects. The flow vocabulary that the
// template's data source is declared with (TemplateVocabulary) places them one below another and
// adds the formulas they define to the template.

#include "reports/engine/ReportModel.h"

#include <QJsonObject>
#include <QString>

namespace reports {

// Expands `json` (a section object that has an "items" array) into positioned objects of
// `section`. `where` names the section in messages. Returns false with `error` naming the item
// and the key for an unknown item kind, an unknown option or a value of the wrong type.
bool expandFlowSection(const QJsonObject &json, const QString &where, Section &section, Template &tmpl, QString *error);

}  // namespace reports
