/*
 * Turns a section's "items" array into positioned objects: it picks the flow vocabulary declared
 * for the template's data source, starts one builder for the section, and hands each item to the
 * kind it names after checking its value and options. The first bad item stops the expansion with
 * a message naming its place, and the builder is finished only after every item was placed.
 */
#include "reports/engine/FlowSection.h"

#include "reports/engine/TemplateVocabulary.h"

#include <QJsonArray>

namespace reports {

namespace {

// Always false, so callers can return it directly; a null `error` just drops the message.
bool fail(QString *error, const QString &message)
{
    if (error)
        *error = message;
    return false;
}

}  // namespace

bool expandFlowSection(const QJsonObject &json, const QString &where, Section &section, Template &tmpl, QString *error)
{
    const QJsonValue items = json.value(QStringLiteral("items"));
    if (!items.isArray())
        return fail(error, QStringLiteral("%1: \"items\" must be an array").arg(where));
    const FlowVocabulary *vocabulary = TemplateVocabulary::instance().flowVocabularyFor(tmpl.dataSource);
    if (!vocabulary)
        return fail(error, QStringLiteral("%1: no flow items are declared for %2").arg(where, tmpl.dataSource));
    std::unique_ptr<FlowBuilder> builder = vocabulary->start(section, tmpl);
    int index = 0;
    for (const QJsonValue &value : items.toArray()) {
        // Items count from 1 in messages, e.g. "<where>, item 3".
        const QString itemWhere = QStringLiteral("%1, item %2").arg(where).arg(++index);
        if (!value.isObject())
            return fail(error, QStringLiteral("%1: not an object").arg(itemWhere));
        const QJsonObject object = value.toObject();
        const FlowItemKind *kind = nullptr;
        // Exactly one key must name a kind; keys the vocabulary does not know are left for the
        // option check. QJsonObject walks keys in sorted order, so a clash names the earlier key
        // first.
        for (auto it = object.begin(); it != object.end(); ++it) {
            const FlowItemKind *candidate = vocabulary->kind(it.key());
            if (!candidate)
                continue;
            if (kind)
                return fail(
                    error,
                    QStringLiteral("%1: an item has both \"%2\" and \"%3\"").arg(itemWhere, kind->name, it.key()));
            kind = candidate;
        }
        if (!kind)
            return fail(error, QStringLiteral("%1: an item of unknown kind (keys %2)")
                                   .arg(itemWhere, object.keys().join(QStringLiteral(", "))));
        const QString kindWhere = QStringLiteral("%1 (%2)").arg(itemWhere, kind->name);
        const TemplateReader reader(object, kindWhere);
        OptionSpec valueSpec = kind->value;
        valueSpec.key = kind->name;
        if (!TemplateReader::checkValue(object.value(kind->name), valueSpec, kindWhere, error) ||
            !reader.checkOptions(kind->options, {kind->name}, error))
            return false;
        QString itemError;
        if (!kind->place(*builder, FlowItem{kind->name, object.value(kind->name), reader}, &itemError))
            return fail(error, QStringLiteral("%1: %2").arg(kindWhere, itemError));
    }
    builder->finish();
    return true;
}

}  // namespace reports
