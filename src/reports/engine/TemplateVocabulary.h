#pragma once

// What templates may name beyond the engine's own objects: the data sources, the flow item
// kinds and the named shapes. The engine knows none of them; each sheet family declares its own
// (installBuiltInVocabulary), so a family adds a data source, an item kind or a shape without
// touching the engine. Every kind and shape declares its options with their types, and the
// template reader refuses any other key or a value of another type before the family sees it.

#include "reports/engine/DataSource.h"
#include "reports/engine/ReportModel.h"
#include "reports/engine/TemplateReader.h"

#include <QJsonValue>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

namespace reports {

// Places the flow items of one section, one below another, in its family's rhythm.
class FlowBuilder {
public:
    virtual ~FlowBuilder() = default;
    // Sets the section's height to hold everything placed.
    virtual void finish() = 0;
};

// One item of a flow section: {"<kind>": value, options...}, already checked against its kind.
struct FlowItem {
    QString kind;
    QJsonValue value;
    TemplateReader options;
};

struct FlowItemKind {
    QString name;
    OptionSpec value;  // the type of the kind key's own value
    QList<OptionSpec> options;
    std::function<bool(FlowBuilder &builder, const FlowItem &item, QString *error)> place;
};

// A family's flow items: the builder of a section and the kinds it places.
struct FlowVocabulary {
    QString name;
    QStringList dataSources;  // the templates whose flow sections it reads, by data source
    std::function<std::unique_ptr<FlowBuilder>(Section &section, Template &tmpl)> start;
    QList<FlowItemKind> kinds;

    const FlowItemKind *kind(const QString &name) const;
};

// A positioned object drawn as a named shape:
//   {"kind": "shape", "shape": "<name>", "name", "left", "top", "width", "height", "align",
//    "font", options...}
// `build` turns the object's box (`frame`, its content unset) into the objects it stands for,
// and may add formulas to the template.
struct ShapeKind {
    QString name;
    QList<OptionSpec> options;
    std::function<bool(const ReportObject &frame, const Font &font, const TemplateReader &options, Template &tmpl,
                       QList<ReportObject> *objects, QString *error)>
        build;
};

class TemplateVocabulary {
public:
    // The program's vocabulary, with the sheet families' declarations installed.
    static TemplateVocabulary &instance();

    // A data source of the same name is replaced; pointers handed out stay valid.
    void addDataSource(const DataSource &source);
    const DataSource *dataSource(const QString &name) const;
    QStringList dataSourceNames() const;

    void addFlowVocabulary(const FlowVocabulary &vocabulary);
    // Adds (or replaces) one kind in the vocabulary named `vocabularyName`; false if there is none.
    bool addFlowItemKind(const QString &vocabularyName, const FlowItemKind &kind);
    const FlowVocabulary *flowVocabularyFor(const QString &dataSourceName) const;

    void addShape(const ShapeKind &shape);
    const ShapeKind *shape(const QString &name) const;
    QStringList shapeNames() const;

private:
    TemplateVocabulary() = default;

    std::vector<std::unique_ptr<DataSource>> m_dataSources;
    std::vector<std::unique_ptr<FlowVocabulary>> m_flows;
    std::vector<std::unique_ptr<ShapeKind>> m_shapes;
};

// Defined by the sheet families (sheets/BuiltInVocabulary.cpp); called once, when the
// vocabulary is first used.
void installBuiltInVocabulary(TemplateVocabulary &vocabulary);

}  // namespace reports
