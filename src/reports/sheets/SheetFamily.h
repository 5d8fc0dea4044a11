#pragma once

// The sheet families that read a stored record, one row of data each: everything that tells the
// chemotherapy sheets from the endocrine test sheets is written here and nowhere else. A new
// family that reads a stored record is a new row.

#include <QList>
#include <QString>
#include <functional>
#include <optional>

namespace practice {
struct PreviewFamily;
struct TableLayout;
}  // namespace practice

namespace reports {

struct FlowVocabulary;
class TemplateVocabulary;

// The key of a family's row.
enum class ReportFamily { Chemotherapy, Endocrine };

struct CatalogueEntry {
    QString code;          // "CLLDog1", "LDDSCat"
    QString templateName;  // "CLL_1", "LDDS_Test"
    QString caption;       // the report window's caption
};

struct SheetFamily {
    ReportFamily key;
    QString name;        // "chemo", "endocrine": its folder under sheets/
    QString dataSource;  // the data source its templates read
    // Its stored record: the single-row table its preview writes, the fields naming the protocol
    // and the patient, and its name in the preview history.
    const practice::PreviewFamily &(*record)();
    QList<CatalogueEntry> codes;  // its code table, in lookup order
    QString windowName;           // its report window's object name
    QString initialCaption;       // that window's caption before a sheet is shown
    void (*initResources)();      // makes its templates and furniture available
    // Its flow items (the family's style), or empty when its templates place every object.
    std::function<FlowVocabulary(const QString &dataSource)> flowVocabulary;
    // Registers its named shapes, or nullptr when it has none.
    void (*installShapes)(TemplateVocabulary &vocabulary);

    // Exact comparison, case included; the first entry that matches wins. Nothing for an empty
    // or unknown code.
    std::optional<CatalogueEntry> find(const QString &code) const;

    const practice::TableLayout &table() const;
    QString protocolField() const;
    QString patientField() const;

    static const QList<SheetFamily> &all();
    static const SheetFamily &of(ReportFamily key);
    // The family whose code table holds `code` (no two share a code), or nullptr.
    static const SheetFamily *ofCode(const QString &code);
    // The family whose records the preview history keeps under `name`, or nullptr.
    static const SheetFamily *ofRecordFamily(const QString &name);
};

}  // namespace reports
