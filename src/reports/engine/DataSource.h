#pragma once

// The field definitions a template binds to, taken from the database module's declared table
// layouts: "ProtoNeoDataHolders" is the chemotherapy row, "ProtoTestDataHolders" the endocrine
// test row. A text field's declared width counts one terminating character, so it is one more
// than the most characters the column holds.

#include "reports/engine/FormulaValue.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace practice {
struct TableLayout;
}

namespace reports {

struct DataField {
    QString name;
    ValueType type = ValueType::Text;
    int declaredWidth = 0;  // text fields only
};

class DataSource {
public:
    // nullptr for an unknown name.
    static const DataSource *find(const QString &name);
    static QStringList names();

    const QString &name() const { return m_name; }
    const QString &tableName() const { return m_table; }
    const QList<DataField> &fields() const { return m_fields; }
    const DataField *field(const QString &name) const;

private:
    DataSource(const QString &name, const practice::TableLayout &layout);
    static const QList<DataSource> &all();

    QString m_name;
    QString m_table;
    QList<DataField> m_fields;
};

}  // namespace reports
