#include "reports/engine/FlowSection.h"

#include "reports/sheets/chemo/FlowSectionBuilder.h"

#include <QJsonArray>

namespace reports {

bool expandFlowSection(const QJsonObject &json, Section &section, Template &tmpl, QString *error)
{
    const QJsonValue items = json.value(QStringLiteral("items"));
    if (!items.isArray()) {
        if (error)
            *error = QStringLiteral("a flow section needs an \"items\" array");
        return false;
    }
    FlowSectionBuilder builder(section, tmpl);
    int index = 0;
    for (const QJsonValue &item : items.toArray()) {
        QString itemError;
        if (!item.isObject() || !builder.addItem(item.toObject(), &itemError)) {
            if (error)
                *error = QStringLiteral("item %1: %2")
                             .arg(index + 1)
                             .arg(item.isObject() ? itemError : QStringLiteral("not an object"));
            return false;
        }
        ++index;
    }
    builder.finish();
    return true;
}

}  // namespace reports
