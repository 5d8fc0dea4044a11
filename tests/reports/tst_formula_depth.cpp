// Deeply nested formulas and long chains of formulas are refused when a template is loaded,
// instead of exhausting the stack while it is read, checked or drawn.

#include "reports/engine/FormulaEngine.h"
#include "reports/engine/FormulaParser.h"
#include "reports/engine/TemplateLoader.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

using namespace reports;

namespace {

// Wraps `inner` in `depth` copies of `open` and `close`, so `depth` is the nesting level the
// parser must handle. For example, nested("(", "1", ")", 2) gives "((1))".
QString nested(const QString &open, const QString &inner, const QString &close, int depth)
{
    return open.repeated(depth) + inner + close.repeated(depth);
}

// Joins `count` copies of `term` with `op` into one flat expression; joined("1", "+", 3) gives
// "1+1+1". The failing rows below expect a long flat chain to be refused with the same nesting
// message as brackets.
QString joined(const QString &term, const QString &op, int count)
{
    QStringList terms;
    for (int i = 0; i < count; ++i)
        terms << term;
    return terms.join(op);
}

// F0 refers to F1, F1 to F2 … and the last one is 1, so F0 is `length`.
QList<FormulaDef> chain(int length)
{
    QList<FormulaDef> formulas;
    // Every formula but the last depends on its successor, so F0 cannot be evaluated until each
    // link down to the final "1" is resolved. With length 3, F2 is 1, F1 is 2 and F0 is 3.
    for (int i = 0; i < length - 1; ++i)
        formulas << FormulaDef{QStringLiteral("F%1").arg(i), QStringLiteral("{@F%1} + 1").arg(i + 1)};
    formulas << FormulaDef{QStringLiteral("F%1").arg(length - 1), QStringLiteral("1")};
    return formulas;
}

QByteArray templateWithFormulas(const QList<FormulaDef> &formulas)
{
    QJsonObject map;
    for (const FormulaDef &f : formulas)
        map.insert(f.name, f.expression);
    // QJsonObject keeps its keys sorted, so the formulas appear as F0, F1, F10, F100 and so on,
    // not in link order. The single empty Details section completes a template the loader
    // otherwise accepts.
    return QByteArray("{\"name\": \"Deep\", \"dataSource\": \"ProtoNeoDataHolders\", \"formulas\": ") +
           QJsonDocument(map).toJson(QJsonDocument::Compact) +
           ", \"sections\": [{\"kind\": \"Details\", \"name\": \"a\", \"height\": 1000, \"objects\": []}]}";
}

}  // namespace

class FormulaDepthTest : public QObject {
    Q_OBJECT

private slots:
    void parsing_data();
    void parsing();
    void chainOfFormulas_data();
    void chainOfFormulas();
};

void FormulaDepthTest::parsing_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("parses");
    // 150 levels is under the limit of 200 named in the expected error, and 11,000 is far above
    // it.
    QTest::newRow("150 brackets") << nested("(", "1", ")", 150) << true;
    QTest::newRow("11,000 brackets") << nested("(", "1", ")", 11000) << false;
    // Brackets that are never closed must still hit the depth limit and not some other error,
    // because the message is checked on every failing row.
    QTest::newRow("11,000 unclosed brackets") << QString("(").repeated(11000) << false;
    QTest::newRow("150 calls") << nested("Round(", "1", ", 0)", 150) << true;
    QTest::newRow("11,000 calls") << nested("ToText(", "1", ")", 11000) << false;
    QTest::newRow("150 additions") << joined("1", " + ", 150) << true;
    QTest::newRow("100,000 additions") << joined("1", "+", 100000) << false;
    QTest::newRow("100,000 products") << joined("2", "*", 100000) << false;
}

void FormulaDepthTest::parsing()
{
    QFETCH(QString, expression);
    QFETCH(bool, parses);
    QString error;
    // parse returns a null pointer on failure and writes the reason into error.
    QCOMPARE(FormulaParser::parse(expression, &error) != nullptr, parses);
    if (!parses)
        QVERIFY2(error.contains("nested more than 200 levels deep"), qPrintable(error));

    if (parses) {
        // An expression that parses is also evaluated, by an engine given nullptr and no formulas,
        // to show that 150 levels work past the parser too.
        const FormulaEngine engine(nullptr, {});
        FormulaValue value;
        QVERIFY2(engine.evaluateExpression(expression, &value, &error), qPrintable(error));
    }
}

void FormulaDepthTest::chainOfFormulas_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("loads");
    QTest::newRow("150 formulas") << 150 << true;
    QTest::newRow("20,000 formulas") << 20000 << false;
}

void FormulaDepthTest::chainOfFormulas()
{
    QFETCH(int, length);
    QFETCH(bool, loads);
    const QList<FormulaDef> formulas = chain(length);

    Template tmpl;
    QString error;
    // The chain is refused while the template loads, before any formula is evaluated, and the
    // message starts with the name passed in.
    QCOMPARE(TemplateLoader::loadJson(templateWithFormulas(formulas), QStringLiteral("template Deep"), &tmpl, &error),
             loads);
    if (!loads) {
        QVERIFY2(error.startsWith("template Deep") && error.contains("more than 200 formulas in a row"),
                 qPrintable(error.left(400)));
        QVERIFY2(error.size() < 1000, "one message for the chain, not one per formula");
        return;
    }
    // When the chain loads, the engine is given the same definitions, and F0 must come out as
    // length, for example 150 for the first row.
    const FormulaEngine engine(nullptr, formulas);
    FormulaValue value;
    QVERIFY2(engine.evaluate("F0", &value, &error), qPrintable(error));
    QCOMPARE(value.toNumber(), double(length));
}

QTEST_MAIN(FormulaDepthTest)
#include "tst_formula_depth.moc"
