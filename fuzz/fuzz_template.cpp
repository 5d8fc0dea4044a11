// Fuzzes the template reader with every check it makes on load (data source, fields, formulas,
// cycles, types, geometry), then what a sheet does with a template that loads: every formula is
// evaluated against an empty record, as for a patient whose record holds no values yet.

#include "FuzzSupport.h"

#include "reports/engine/DataSource.h"
#include "reports/engine/FormulaEngine.h"
#include "reports/engine/TemplateLoader.h"

#include <variant>

using namespace reports;

namespace {

// Every font a loaded template prints with has a size a page can show.
void requireFontsInRange(const Template &tmpl)
{
    auto inRange = [](const Font &font) { return font.pointSize >= 4 && font.pointSize <= 96; };
    for (const Section &section : tmpl.sections)
        for (const ReportObject &object : section.objects) {
            if (const auto *field = std::get_if<FieldObject>(&object.content))
                fuzz::require(inRange(field->font), "a loaded field's font size is in range");
            if (const auto *text = std::get_if<TextObject>(&object.content))
                for (const Paragraph &paragraph : text->paragraphs)
                    for (const Run &run : paragraph.runs)
                        fuzz::require(inRange(run.font), "a loaded text's font size is in range");
        }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    Template tmpl;
    QString error;
    if (!TemplateLoader::loadJson(input, QStringLiteral("fuzz"), &tmpl, &error)) {
        fuzz::require(!error.isEmpty(), "a refused template says why");
        return 0;
    }
    fuzz::require(TemplateLoader::validate(tmpl, &error), "a loaded template passes its own validation");
    requireFontsInRange(tmpl);

    FormulaEngine engine(DataSource::find(tmpl.dataSource), tmpl.formulas);
    QStringList errors;
    fuzz::require(engine.check(&errors), "a loaded template's formulas pass their check");
    for (const FormulaDef &formula : tmpl.formulas) {
        FormulaValue value;
        if (engine.evaluate(formula.name, &value, &error))
            value.displayText();
        engine.usesPageNumber(formula.name);
    }
    return 0;
}
