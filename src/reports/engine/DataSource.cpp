#include "reports/sheets/DataSource.h"

#include "practice/TableLayout.h"

namespace reports {

DataSource::DataSource(const QString &name, const practice::TableLayout &layout) : m_name(name), m_table(layout.table)
{
    for (const practice::FieldDef &def : layout.fields) {
        DataField field;
        field.name = def.name;
        if (def.type == practice::FieldType::Text) {
            field.type = ValueType::Text;
            field.declaredWidth = def.maxChars + 1;
        } else {
            field.type = ValueType::Number;
        }
        m_fields << field;
    }
}

const DataField *DataSource::field(const QString &name) const
{
    for (const DataField &f : m_fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

const DataSource *DataSource::find(const QString &name)
{
    for (const DataSource &source : all())
        if (source.name() == name)
            return &source;
    return nullptr;
}

QStringList DataSource::names()
{
    QStringList result;
    for (const DataSource &source : all())
        result << source.name();
    return result;
}

const QList<DataSource> &DataSource::all()
{
    // Built from the database module's layouts so that the sheets and the tables can never
    // disagree about a field.
    static const QList<DataSource> sources{
        DataSource(QStringLiteral("ProtoNeoDataHolders"), practice::neoProtocolsLayout()),
        DataSource(QStringLiteral("ProtoTestDataHolders"), practice::protocolsLayout())};
    return sources;
}

}  // namespace reports
