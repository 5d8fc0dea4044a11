#include "SummarySheet.h"

#include "reports/engine/DataSource.h"
#include "reports/engine/LayoutEngine.h"
#include "reports/engine/TemplateLoader.h"
#include "reports/engine/TemplateVocabulary.h"

#include <QVariantMap>

// The template is a resource of this static library; Q_INIT_RESOURCE must stand outside a namespace.
static void initSummaryResources()
{
    Q_INIT_RESOURCE(summaries);
}

namespace reports {

namespace {

// The summary's one field; its text is as long as the calculator makes it.
void declareSource()
{
    static const bool declared = [] {
        TemplateVocabulary::instance().addDataSource(
            DataSource(QStringLiteral("CalculatorSummary"), {{QStringLiteral("Text"), ValueType::Text, 0}}));
        return true;
    }();
    Q_UNUSED(declared);
}

}  // namespace

std::optional<Document> SummarySheet::layout(const QString &text, const PageSetup &setup, QString *error)
{
    initSummaryResources();
    declareSource();
    Template tmpl;
    if (!TemplateLoader::loadFile(QStringLiteral(":/summaries/CalculatorSummary.json"), &tmpl, error))
        return std::nullopt;
    Document document;
    if (!LayoutEngine(setup).layout(tmpl, QVariantMap{{QStringLiteral("Text"), text}}, &document, error))
        return std::nullopt;
    return document;
}

}  // namespace reports
