#include "reports/engine/TemplateVocabulary.h"
#include "reports/sheets/SheetFamily.h"

#include "practice/TableLayout.h"

namespace reports {

namespace {

// A family's data source is its table's layout, so the sheets and the table can never disagree
// about a field.
DataSource dataSourceOf(const QString &name, const practice::TableLayout &layout)
{
    QList<DataField> fields;
    for (const practice::FieldDef &def : layout.fields) {
        DataField field;
        field.name = def.name;
        if (def.type == practice::FieldType::Text) {
            field.type = ValueType::Text;
            field.declaredWidth = def.maxChars + 1;
        } else {
            field.type = ValueType::Number;
        }
        fields << field;
    }
    return DataSource(name, fields);
}

}  // namespace

void installBuiltInVocabulary(TemplateVocabulary &vocabulary)
{
    for (const SheetFamily &family : SheetFamily::all()) {
        family.initResources();
        vocabulary.addDataSource(dataSourceOf(family.dataSource, family.table()));
        if (family.flowVocabulary)
            vocabulary.addFlowVocabulary(family.flowVocabulary(family.dataSource));
        if (family.installShapes)
            family.installShapes(vocabulary);
    }
}

}  // namespace reports
