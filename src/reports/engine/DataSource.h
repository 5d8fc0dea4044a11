#pragma once

// The field definitions a template binds to. A data source is declared by its name and its field
// list; a sheet family declares the one its stored record fills (from the record's table layout),
// a printed summary the one it fills from a record held only in memory. A text field's declared
// width counts one terminating character, so it is one more than the most characters it holds.

#include "reports/engine/FormulaValue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace reports {

struct DataField {
    QString name;
    ValueType type = ValueType::Text;
    int declaredWidth = 0;  // text fields only
};

class DataSource {
public:
    DataSource() = default;
    DataSource(const QString &name, const QList<DataField> &fields);

    // A declared data source (TemplateVocabulary), or nullptr for an unknown name.
    static const DataSource *find(const QString &name);
    static QStringList names();

    const QString &name() const { return m_name; }
    const QList<DataField> &fields() const { return m_fields; }
    const DataField *field(const QString &name) const;

private:
    QString m_name;
    QList<DataField> m_fields;
};

}  // namespace reports
