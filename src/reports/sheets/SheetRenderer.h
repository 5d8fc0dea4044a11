#pragma once

// From a template name and a record to a laid-out sheet or a file: load (with all its checks),
// lay out, export.

#include "reports/engine/Document.h"
#include "reports/engine/PageSetup.h"

#include <QString>
#include <QVariantMap>

namespace reports {

// Loads the built-in template `templateName` and lays it out against `record`.
bool buildSheet(const QString &templateName, const QVariantMap &record, Document *out, QString *error,
                const PageSetup &pageSetup = PageSetup::systemDefault());

// buildSheet() then exportDocument() (SheetExport.h) to `outFile`.
bool renderSheet(const QString &templateName, const QVariantMap &record, const QString &outFile, QString *error);

}  // namespace reports
