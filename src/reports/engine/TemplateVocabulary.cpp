/*
 * Registry of what templates may name: data sources, flow vocabularies and their item kinds, and
 * shapes. Each is kept by name in a vector of unique_ptr. Adding an existing name assigns over the
 * stored object, so pointers already handed out keep pointing at the current entry. Lookups scan
 * in insertion order and return nullptr on a miss. The single instance is built lazily and filled
 * by installBuiltInVocabulary.
 */
#include "reports/engine/TemplateVocabulary.h"

namespace reports {

const FlowItemKind *FlowVocabulary::kind(const QString &kindName) const
{
    for (const FlowItemKind &k : kinds)
        if (k.name == kindName)
            return &k;
    return nullptr;
}

TemplateVocabulary &TemplateVocabulary::instance()
{
    // The function-local static is initialised once, even with concurrent first calls, so
    // installBuiltInVocabulary runs a single time. The object is never destroyed.
    static TemplateVocabulary *vocabulary = [] {
        auto *v = new TemplateVocabulary;
        installBuiltInVocabulary(*v);
        return v;
    }();
    return *vocabulary;
}

void TemplateVocabulary::addDataSource(const DataSource &source)
{
    for (auto &own : m_dataSources)
        if (own->name() == source.name()) {
            *own = source;
            return;
        }
    m_dataSources.push_back(std::make_unique<DataSource>(source));
}

const DataSource *TemplateVocabulary::dataSource(const QString &name) const
{
    for (const auto &source : m_dataSources)
        if (source->name() == name)
            return source.get();
    return nullptr;
}

QStringList TemplateVocabulary::dataSourceNames() const
{
    QStringList names;
    for (const auto &source : m_dataSources)
        names << source->name();
    return names;
}

void TemplateVocabulary::addFlowVocabulary(const FlowVocabulary &vocabulary)
{
    for (auto &own : m_flows)
        if (own->name == vocabulary.name) {
            *own = vocabulary;
            return;
        }
    m_flows.push_back(std::make_unique<FlowVocabulary>(vocabulary));
}

// Kinds can be added only to a vocabulary already registered with addFlowVocabulary; a matching
// kind name is replaced in place, otherwise the kind is appended.
bool TemplateVocabulary::addFlowItemKind(const QString &vocabularyName, const FlowItemKind &kind)
{
    for (auto &own : m_flows) {
        if (own->name != vocabularyName)
            continue;
        for (FlowItemKind &k : own->kinds)
            if (k.name == kind.name) {
                k = kind;
                return true;
            }
        own->kinds << kind;
        return true;
    }
    return false;
}

const FlowVocabulary *TemplateVocabulary::flowVocabularyFor(const QString &dataSourceName) const
{
    // When several vocabularies list the same data source, the one added first wins.
    for (const auto &flow : m_flows)
        if (flow->dataSources.contains(dataSourceName))
            return flow.get();
    return nullptr;
}

void TemplateVocabulary::addShape(const ShapeKind &shape)
{
    for (auto &own : m_shapes)
        if (own->name == shape.name) {
            *own = shape;
            return;
        }
    m_shapes.push_back(std::make_unique<ShapeKind>(shape));
}

const ShapeKind *TemplateVocabulary::shape(const QString &name) const
{
    for (const auto &s : m_shapes)
        if (s->name == name)
            return s.get();
    return nullptr;
}

QStringList TemplateVocabulary::shapeNames() const
{
    QStringList names;
    for (const auto &s : m_shapes)
        names << s->name;
    return names;
}

}  // namespace reports
