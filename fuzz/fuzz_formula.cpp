// Fuzzes the sheets' formula language: parsing, type checking and evaluation.
//
// Input: the expression to evaluate, then optionally formulas F1, F2, … each after a line holding
// only "====". The expression and the formulas may refer to one another ({@F1}) and to the
// chemotherapy record's fields; they are evaluated against a filled-in record on page 2.

#include "FuzzSupport.h"

#include "reports/engine/DataSource.h"
#include "reports/engine/FormulaEngine.h"

#include <QList>
#include <QStringList>
#include <QVariantMap>

using namespace reports;

namespace {

// One fixed record, built on first use. It holds both an empty string and a null value, so
// formulas meet both kinds of empty field.
const QVariantMap &record()
{
    static const QVariantMap filled{{"ProtoName", "CLL Ver 1"},
                                    {"AnName", "Bramble"},
                                    {"Weight", 12.5},
                                    {"WtUnits", "kg"},
                                    {"SA", 0.54},
                                    {"Drug1", "Chlorambucil"},
                                    {"Dose Rate 1i", 6.0},
                                    {"Dose Rate 2m", 1.5},
                                    {"Required1i", 0.6666666666666666},
                                    {"Prep1", 2.0},
                                    {"Tel No", ""},
                                    {"Fax No", QVariant()},
                                    {"StartDay1", "Monday"}};
    return filled;
}

}  // namespace

// libFuzzer calls this once before any input, so the application and its private folders exist for
// every input.
extern "C" int LLVMFuzzerInitialize(int *argc, char ***argv)
{
    fuzz::startApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = fuzz::bytes(data, size);
    // The separator must be a whole line. "a\n====\nb" gives the expression "a" and the formula F1
    // = "b", and input without a separator is all expression. Invalid UTF-8 becomes replacement
    // characters rather than an error.
    const QStringList parts = QString::fromUtf8(input).split(QStringLiteral("\n====\n"));
    const QString expression = parts.first();
    QList<FormulaDef> formulas;
    for (int i = 1; i < parts.size(); ++i)
        formulas << FormulaDef{QStringLiteral("F%1").arg(i), parts.at(i)};

    QString error;
    const bool parses = FormulaEngine::parses(expression, &error);
    // The static parse sees the expression alone, with no formulas or record.
    fuzz::require(parses || !error.isEmpty(), "a formula that does not parse says why");

    FormulaEngine engine(DataSource::find(QStringLiteral("ProtoNeoDataHolders")), formulas);
    // The record and page number are set before any check or evaluation, so every call below sees
    // the same inputs.
    engine.setRecord(record());
    engine.setPageNumber(2);
    QStringList errors;
    const bool checked = engine.check(&errors);
    // The property holds both ways: a failing check must list a problem, and a passing check must
    // list none.
    fuzz::require(checked == errors.isEmpty(), "check lists a problem exactly when it fails");

    for (const FormulaDef &formula : formulas) {
        ValueType type = ValueType::Text;
        error.clear();
        const bool typed = engine.checkFormula(formula.name, &type, &error);
        fuzz::require(typed || !error.isEmpty(), "a formula refused by its check says why");
        // A single formula may fail its own check only when the whole check also failed.
        fuzz::require(typed || !checked, "check() and checkFormula() agree");
        FormulaValue value;
        error.clear();
        const bool evaluated = engine.evaluate(formula.name, &value, &error);
        fuzz::require(evaluated || !error.isEmpty(), "a formula that cannot be evaluated says why");
        // Evaluation succeeding requires that the formula's own check succeeded too.
        fuzz::require(typed || !evaluated, "nothing is evaluated from a formula that fails its check");
        // The checker's type is the type evaluation produces.
        if (evaluated)
            fuzz::require(value.type() == type, "an evaluated value has the type the check gave it");
        // The results of this call and of displayText are discarded; they are called only so their
        // code runs on every input.
        engine.usesPageNumber(formula.name);
        if (evaluated)
            value.displayText();
    }

    FormulaValue value;
    error.clear();
    // The free expression is evaluated last, against the same engine, so it can refer to the
    // formulas above.
    if (engine.evaluateExpression(expression, &value, &error))
        value.displayText();
    else
        fuzz::require(!error.isEmpty(), "a free expression that cannot be evaluated says why");
    return 0;
}
