/*
 * Loads a named template, lays it out against one record with the given page setup, and for
 * renderSheet exports the laid-out document to a file.
 */
#include "reports/sheets/SheetRenderer.h"

#include "reports/engine/LayoutEngine.h"
#include "reports/engine/SheetExport.h"
#include "reports/engine/TemplateLoader.h"

namespace reports {

bool buildSheet(const QString &templateName, const QVariantMap &record, Document *out, QString *error,
                const PageSetup &pageSetup)
{
    Template tmpl;
    if (!TemplateLoader::load(templateName, &tmpl, error))
        return false;
    return LayoutEngine(pageSetup).layout(tmpl, record, out, error);
}

bool renderSheet(const QString &templateName, const QVariantMap &record, const QString &outFile, QString *error)
{
    Document document;
    // Export runs only when building succeeded; a failure in either step makes the whole call
    // return false.
    return buildSheet(templateName, record, &document, error) && exportDocument(document, outFile, error);
}

}  // namespace reports
