/*
 * Turns a protocol code and a record into a laid out report, with a message naming the code or
 * sheet for each way that can fail. bind() looks the code up in the family's catalogue, loads its
 * template from the replaceable template source or the built-in loader, checks that the template
 * reads the family's data source, and lays it out against the record. Also reads the family's
 * stored row and compares protocols between a shown record and a fresh one.
 */
#include "reports/sheets/ReportBinding.h"

#include "reports/engine/LayoutEngine.h"
#include "reports/engine/TemplateLoader.h"

#include "practice/Database.h"

#include <QCoreApplication>

namespace reports {

namespace {

ReportBinding::TemplateSource &templateSource()
{
    // Function-local static, empty until setTemplateSource() is called; it is shared by all
    // callers for the life of the program.
    static ReportBinding::TemplateSource source;
    return source;
}

QString tr(const char *text)
{
    return QCoreApplication::translate("reports::ReportBinding", text);
}

}  // namespace

QString ReportBinding::noSheetMessage(const QString &code)
{
    return tr("There is no report sheet for the protocol code \"%1\".").arg(code);
}

void ReportBinding::setTemplateSource(TemplateSource source)
{
    templateSource() = std::move(source);
}

// The checks run cheapest first: empty code, unknown code, empty record, loading, data source,
// layout, and finally an empty page list, so each message names the first problem met.
std::optional<BoundReport> ReportBinding::bind(ReportFamily family, const QString &code, const QVariantMap &record,
                                               QString *error)
{
    QString problem;
    // Every failure goes through here, so error may be null and is then left untouched.
    const auto fail = [&](const QString &message) -> std::optional<BoundReport> {
        if (error)
            *error = message;
        return std::nullopt;
    };

    if (code.isEmpty())
        return fail(tr("No protocol code was given, so there is no report sheet to show."));
    const std::optional<CatalogueEntry> entry = ReportCatalogue::find(family, code);
    if (!entry)
        return fail(noSheetMessage(code));
    if (record.isEmpty())
        return fail(tr("There is no stored record for the protocol code \"%1\", so its report "
                       "sheet cannot be filled in.")
                        .arg(code));

    Template tmpl;
    // A non-empty source replaces TemplateLoader entirely; an empty std::function falls back to
    // it.
    const bool loaded = templateSource() ? templateSource()(entry->templateName, &tmpl, &problem)
                                         : TemplateLoader::load(entry->templateName, &tmpl, &problem);
    if (!loaded)
        return fail(tr("The report sheet \"%1\" for the protocol code \"%2\" could not be loaded: %3")
                        .arg(entry->templateName, code, problem));
    // A template written for the other family's data source is refused even though it loaded,
    // since its fields would not be in the record.
    if (tmpl.dataSource != ReportCatalogue::dataSourceName(family))
        return fail(tr("The report sheet \"%1\" reads %2, not the record of the protocol code \"%3\".")
                        .arg(entry->templateName, tmpl.dataSource, code));

    BoundReport bound;
    bound.family = family;
    bound.entry = *entry;
    bound.record = record;
    const LayoutEngine engine;
    if (!engine.layout(tmpl, record, &bound.document, &problem))
        return fail(tr("The report sheet \"%1\" for the protocol code \"%2\" could not be filled in: %3")
                        .arg(entry->templateName, code, problem));
    // A layout that succeeds but produces no pages is still a failure, so a bound report always
    // has a first page.
    if (bound.document.pages.isEmpty())
        return fail(
            tr("The report sheet \"%1\" for the protocol code \"%2\" has no pages.").arg(entry->templateName, code));
    return bound;
}

// Unlike RecordRefresh::refresh(), error may be null here; a read failure then just gives nothing.
std::optional<QVariantMap> ReportBinding::readStoredRecord(ReportFamily family, const QString &databasePath,
                                                           const QString &owner, QString *error)
{
    QString problem;
    std::optional<practice::Database> database = practice::Database::open(databasePath, owner, &problem);
    if (!database) {
        if (error)
            *error = problem;
        return std::nullopt;
    }
    std::optional<QVariantMap> row = database->readSingleRow(ReportCatalogue::layout(family));
    if (!row && error)
        *error = database->error();
    return row;
}

QString ReportBinding::protocolField(ReportFamily family)
{
    return SheetFamily::of(family).protocolField();
}

QString ReportBinding::patientField(ReportFamily family)
{
    return SheetFamily::of(family).patientField();
}

QString ReportBinding::checkSameProtocol(ReportFamily family, const QVariantMap &shown, const QVariantMap &fresh)
{
    const QString field = protocolField(family);
    // Compared as strings, so a protocol field missing from both records counts as the same
    // protocol.
    const QString before = shown.value(field).toString();
    const QString now = fresh.value(field).toString();
    if (before == now)
        return {};
    return tr("The stored record now holds the protocol \"%1\", not \"%2\" shown in this window, "
              "so the report has been left as it was. Preview the protocol again to show its sheet.")
        .arg(now, before);
}

}  // namespace reports
