#pragma once

#include <QString>
#include <QTextStream>
#include <QVariant>
#include <QVariantMap>

namespace practice {
struct TableLayout;
}

namespace cli {

// A stored value as a command prints it: numbers in the shortest form that reads back to the
// same double, texts as they are, null as nothing.
QString recordValueText(const QVariant &value);

// "CurrentReportCode=CODE", then "Field=value" for every field of `layout`, in its order.
void writeStoredRecord(QTextStream &out, const QString &code, const QVariantMap &record,
                       const practice::TableLayout &layout);

}  // namespace cli
