/*
 * Keeps a data source's name and fields, finds a field by exact name (first match, or nullptr),
 * and leaves finding declared sources by name to the TemplateVocabulary singleton.
 */
#include "reports/engine/DataSource.h"

#include "reports/engine/TemplateVocabulary.h"

namespace reports {

DataSource::DataSource(const QString &name, const QList<DataField> &fields) : m_name(name), m_fields(fields) {}

const DataField *DataSource::field(const QString &name) const
{
    for (const DataField &f : m_fields)
        if (f.name == name)
            return &f;
    return nullptr;
}

const DataSource *DataSource::find(const QString &name)
{
    return TemplateVocabulary::instance().dataSource(name);
}

QStringList DataSource::names()
{
    return TemplateVocabulary::instance().dataSourceNames();
}

}  // namespace reports
