/*
 * Formats a stored record as "Field=value" lines, printing numbers through shortestDouble and
 * other values through toString.
 */
#include "RecordOutput.h"

#include "practice/TableLayout.h"
#include "shell/NumberText.h"

#include <QMetaType>

namespace cli {

QString recordValueText(const QVariant &value)
{
    if (value.isNull())
        return QString();
    switch (value.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
    case QMetaType::Int:
    // Integers go through the double conversion too, so an int and a double of equal value print
    // alike.
    case QMetaType::LongLong: return shell::shortestDouble(value.toDouble());
    default: return value.toString();
    }
}

void writeStoredRecord(QTextStream &out, const QString &code, const QVariantMap &record,
                       const practice::TableLayout &layout)
{
    out << "CurrentReportCode=" << code << '\n';
    for (const QString &field : layout.fieldNames())
        out << field << '=' << recordValueText(record.value(field)) << '\n';
    out.flush();
}

}  // namespace cli
