#pragma once

// Binding a protocol record to the sheet of its code: the steps a report window takes to show a
// sheet, kept apart from the window so the command line and the tests use the same ones.

#include "reports/engine/Document.h"
#include "reports/engine/ReportModel.h"
#include "reports/sheets/ReportCatalogue.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

namespace reports {

// A sheet filled from one record: the code's catalogue entry, the record as it was bound, and
// the pages laid out from it.
struct BoundReport {
    ReportFamily family = ReportFamily::Chemotherapy;
    CatalogueEntry entry;
    QVariantMap record;
    Document document;
};

class ReportBinding {
public:
    // Where templates come from: the built-in ones unless replaced (tests load fixture files).
    using TemplateSource = std::function<bool(const QString &templateName, Template *out, QString *error)>;
    static void setTemplateSource(TemplateSource source);  // empty: the built-in templates

    // Looks `code` up in the family's table, loads its template and lays it out against
    // `record`. Nothing with `error` set when the code has no sheet, the record is empty, or the
    // template cannot be loaded or filled in; the message names the code or the sheet.
    static std::optional<BoundReport> bind(ReportFamily family, const QString &code, const QVariantMap &record,
                                           QString *error);

    // What bind() says when the family's table has no sheet for `code`; also said by whoever
    // finds that out before there is a record to bind.
    static QString noSheetMessage(const QString &code);

    // Reads the family's stored row through a connection of its own, named after `owner`.
    static std::optional<QVariantMap> readStoredRecord(ReportFamily family, const QString &databasePath,
                                                       const QString &owner, QString *error);

    // The field naming the protocol in the family's record ("ProtoName" / "Test").
    static QString protocolField(ReportFamily family);
    // The field naming the patient ("AnName" / "Name").
    static QString patientField(ReportFamily family);

    // Empty when `fresh` (read again from the shared row) is a record of the same protocol as
    // `shown`; otherwise the message to show. A shared row that another preview has meanwhile
    // filled for another protocol must not be drawn under this sheet and caption.
    static QString checkSameProtocol(ReportFamily family, const QVariantMap &shown, const QVariantMap &fresh);
};

}  // namespace reports
