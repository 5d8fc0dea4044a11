#pragma once

// Sheets written in flow order: a section of a template file may list "items" (headings, texts,
// formula lines, schedule grids, drug notes …) instead of positioned objects. The items are
// placed one below another by the standard layout of their family, and the formulas they define
// are added to the template.

#include "reports/engine/ReportModel.h"

#include <QJsonObject>
#include <QString>

namespace reports {

// Expands `json` (a section object that has an "items" array) into positioned objects of
// `section`, adding the formulas the items define to `tmpl`. Returns false with `error` set for
// an unknown item kind or a malformed item.
bool expandFlowSection(const QJsonObject &json, Section &section, Template &tmpl, QString *error);

}  // namespace reports
