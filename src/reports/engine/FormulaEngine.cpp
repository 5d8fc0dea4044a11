/*
 * Type-checks and then evaluates a sheet's named formulas against one record and one page number.
 * parsed() parses each formula on first use and caches the result, failures included, in m_parsed.
 * formulaType() and typeOf() walk a formula's tree to find its result type, and evalFormula() and
 * eval() walk the same tree to a FormulaValue. Both pairs carry a stack of formula names to catch
 * self-reference and over-long chains. evaluate() always types a formula before it computes
 * anything. Number rounding and number text work on a shortest-digits decimal form (Decimal), not
 * on binary arithmetic.
 */
#include "reports/engine/FormulaEngine.h"

#include "reports/engine/DataSource.h"
#include "reports/engine/FormulaParser.h"

#include <QLocale>
#include <charconv>
#include <cmath>
#include <string>

namespace reports {

// Cache entry for one formula name. root is null exactly when error holds the reason, which is
// either an unknown name or the parser's message.
struct FormulaEngine::Parsed {
    std::unique_ptr<FormulaNode> root;
    QString error;
};

namespace {

// Upper bound on decimal places for ToText and numberText. Round's places may run from -15 to 15.
constexpr int kMaxDecimals = 15;

// A finite double as the shortest decimal that reads back to it: value = 0.digits x 10^point,
// so the first `point` digits are the whole part.
struct Decimal {
    bool negative = false;
    // Digits carry no point and no sign: 2.675 is digits "2675" with point 1.
    std::string digits;
    // Point may be zero or negative: 0.0565 is digits "565" with point -1.
    int point = 0;
};

Decimal shortestDecimal(double value)
{
    Decimal d;
    d.negative = std::signbit(value);
    const double magnitude = std::fabs(value);
    // Zero, including -0, becomes digits "0" with the sign cleared, so no "-0" text can come from
    // it.
    if (magnitude == 0) {
        d.negative = false;
        d.digits = "0";
        d.point = 1;
        return d;
    }
    char buffer[64];
    // std::to_chars in scientific form with no precision writes the shortest text that reads back
    // to the same double, e.g. "2.675e+00" for 2.675.
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, magnitude, std::chars_format::scientific);
    const std::string text(buffer, result.ptr);  // "d.ddde+XX"
    const auto e = text.find('e');
    // Copies the mantissa digits and skips the point, so "5.65e-02" gives "565".
    for (std::size_t i = 0; i < e; ++i)
        if (text[i] != '.')
            d.digits += text[i];
    // Scientific form puts one digit before the point, so point is the exponent plus one. For
    // "e-02" that is -1, read as 0.565 x 10^-1 = 0.0565.
    d.point = std::stoi(text.substr(e + 1)) + 1;
    return d;
}

// Keeps `decimals` digits after the point, rounding half away from zero on the digits.
void roundDecimal(Decimal &d, int decimals)
{
    // keep is how many leading digits survive. For 2.675 at 2 decimals, keep = 1 + 2 = 3, so
    // digits[3] = '5' decides and "267" becomes "268" (2.68). Negative decimals round to tens or
    // hundreds: 1250 at -2 gives keep 2, and "125" becomes "13" with point 4, which is 1300.
    const long keep = static_cast<long>(d.point) + decimals;
    if (keep >= static_cast<long>(d.digits.size()))
        return;
    // A negative keep means the value is under a tenth of the rounding unit, so it rounds to zero.
    // For example, 40 at -3 decimals has point 2 and keep -1.
    if (keep < 0) {
        d.digits = "0";
        d.point = 1;
        return;
    }
    // Only the first dropped digit is tested. Because the digits are the shortest text that reads
    // back, a half is judged on the written decimal, not on the binary value.
    const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
    d.digits.resize(static_cast<std::size_t>(keep));
    // Carries through trailing nines. Digits "9996" with point 0 at 3 decimals become "999", then
    // "000", and a leading '1' with point 1 makes 1. Likewise 0.6 at 0 decimals keeps no digits,
    // and the carry gives "1".
    if (up) {
        long i = keep - 1;
        while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
            d.digits[static_cast<std::size_t>(i)] = '0';
            --i;
        }
        if (i >= 0) {
            ++d.digits[static_cast<std::size_t>(i)];
        } else {
            d.digits.insert(d.digits.begin(), '1');
            ++d.point;
        }
    }
    // No digits left (0.4 at 0 decimals) or only zeros becomes a canonical zero with the sign
    // cleared. So -0.001 at 2 decimals prints "0.00", not "-0.00".
    if (d.digits.empty() || d.digits.find_first_not_of('0') == std::string::npos) {
        d.digits = "0";
        d.point = 1;
        d.negative = false;
    }
}

// Rebuilds the double by having std::from_chars read "0.<digits>e<point>", e.g. "0.268e1" for
// 2.68. The result is the double nearest the rounded decimal.
double toDouble(const Decimal &d)
{
    const std::string text = (d.negative ? "-0." : "0.") + d.digits + "e" + std::to_string(d.point);
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

// Prefixes a message with the formula it concerns, so a message can be traced to its formula.
QString withError(const QString &formula, const QString &message)
{
    return QStringLiteral("formula \"%1\": %2").arg(formula, message);
}

// True for a finite whole number in [lo, hi]. It guards the Time parts and decimal places before
// they are cast to integers.
bool isWhole(double v, double lo, double hi)
{
    return std::isfinite(v) && v == std::floor(v) && v >= lo && v <= hi;
}

}  // namespace

// m_order keeps each name where it first appears. A repeated name replaces the earlier expression
// but not its place in check()'s order.
FormulaEngine::FormulaEngine(const DataSource *dataSource, const QList<FormulaDef> &formulas) : m_dataSource(dataSource)
{
    for (const FormulaDef &f : formulas) {
        if (!m_expressions.contains(f.name))
            m_order << f.name;
        m_expressions.insert(f.name, f.expression);
    }
}

FormulaEngine::~FormulaEngine() = default;

// Checks syntax only and discards the tree. Fields, formula references and types are not looked
// at.
bool FormulaEngine::parses(const QString &expression, QString *error)
{
    return FormulaParser::parse(expression, error) != nullptr;
}

// Parses each name at most once per engine, through the mutable m_parsed. Unknown names and syntax
// errors are cached as well, so every later call returns the same message without parsing again.
// The returned pointer is to the shared Parsed object, which stays where it is while the hash
// grows.
const FormulaEngine::Parsed *FormulaEngine::parsed(const QString &formulaName, QString *error) const
{
    auto it = m_parsed.find(formulaName);
    if (it == m_parsed.end()) {
        auto entry = std::make_shared<Parsed>();
        const auto expression = m_expressions.constFind(formulaName);
        if (expression == m_expressions.constEnd()) {
            entry->error = QStringLiteral("no formula is named \"%1\"").arg(formulaName);
        } else {
            QString parseError;
            entry->root = FormulaParser::parse(*expression, &parseError);
            if (!entry->root)
                entry->error = withError(formulaName, parseError);
        }
        it = m_parsed.insert(formulaName, entry);
    }
    // A cached failure: its message is copied only when the caller passes a place for it.
    if (!(*it)->root) {
        if (error)
            *error = (*it)->error;
        return nullptr;
    }
    return it->get();
}

bool FormulaEngine::check(QStringList *errors) const
{
    bool ok = true;
    // Formulas are checked in definition order, and identical messages are kept once. A missing
    // field inside a formula shared by several others therefore shows a single line. The break
    // below matches chainTooLong()'s wording, so rewording that message changes this loop.
    for (const QString &name : m_order) {
        QString error;
        ValueType type;
        if (!checkFormula(name, &type, &error)) {
            ok = false;
            if (errors && !errors->contains(error))
                *errors << error;
            // A chain too long is met again from every formula along it: once is enough.
            if (error.contains(QLatin1String("formulas in a row")))
                break;
        }
    }
    return ok;
}

// Starts from an empty stack, so name is checked as a top-level formula. type is left untouched on
// failure.
bool FormulaEngine::checkFormula(const QString &name, ValueType *type, QString *error) const
{
    QStringList stack;
    ValueType result = ValueType::Text;
    if (!formulaType(name, &result, stack, error))
        return false;
    if (type)
        *type = result;
    return true;
}

// Names the first and last formulas of the chain, e.g. "A -> … -> F". stack must not be empty.
QString FormulaEngine::chainTooLong(const QStringList &stack)
{
    return withError(stack.first(), QStringLiteral("refers through more than %1 formulas in a row (%2 -> … -> %3)")
                                        .arg(FormulaParser::maxDepth)
                                        .arg(stack.first(), stack.last()));
}

bool FormulaEngine::formulaType(const QString &name, ValueType *type, QStringList &stack, QString *error) const
{
    if (stack.size() >= FormulaParser::maxDepth) {
        *error = chainTooLong(stack);
        return false;
    }
    // A name already on the stack closes a cycle. The message runs from its first occurrence back
    // to it: stack [A, B, C] meeting B reports "B -> C -> B", charged to A.
    if (stack.contains(name)) {
        *error =
            withError(stack.first(), QStringLiteral("refers to itself through %1")
                                         .arg((stack.mid(stack.indexOf(name)) << name).join(QStringLiteral(" -> "))));
        return false;
    }
    const Parsed *p = parsed(name, error);
    if (!p)
        return false;
    // The name stays on the stack only while its own tree is typed. Sibling references such as
    // {@X} + {@X} are therefore not taken for a cycle.
    stack << name;
    const bool ok = typeOf(*p->root, type, stack, error);
    stack.removeLast();
    return ok;
}

// Types the children first, so the deepest error wins and each case can read args by index. The
// parser gives Add, Multiply and Divide two children, and gives each call the argument count it
// checks.
bool FormulaEngine::typeOf(const FormulaNode &node, ValueType *type, QStringList &stack, QString *error) const
{
    // An empty stack means a free expression from evaluateExpression(), named "(expression)" in
    // messages.
    const QString formula = stack.isEmpty() ? QStringLiteral("(expression)") : stack.last();
    auto fail = [&](const QString &message) {
        *error = withError(formula, QStringLiteral("at character %1: %2").arg(node.position).arg(message));
        return false;
    };
    std::vector<ValueType> args;
    for (const auto &child : node.children) {
        ValueType t;
        if (!typeOf(*child, &t, stack, error))
            return false;
        args.push_back(t);
    }
    switch (node.kind) {
    case FormulaNode::Kind::Number:
    case FormulaNode::Kind::PageNumber: *type = ValueType::Number; return true;
    case FormulaNode::Kind::Text: *type = ValueType::Text; return true;
    case FormulaNode::Kind::Field: {
        // An empty data source name ({.Field}) means this engine's source. A named source must
        // match that source's name exactly, and no source at all refuses every field.
        if (!m_dataSource || (!node.dataSource.isEmpty() && node.dataSource != m_dataSource->name()))
            return fail(QStringLiteral("the data source \"%1\" is not this sheet's (%2)")
                            .arg(node.dataSource, m_dataSource ? m_dataSource->name() : QStringLiteral("none")));
        const DataField *field = m_dataSource->field(node.text);
        if (!field)
            return fail(QStringLiteral("%1 has no field \"%2\"").arg(m_dataSource->name(), node.text));
        *type = field->type;
        return true;
    }
    case FormulaNode::Kind::FormulaRef: {
        if (!m_expressions.contains(node.text))
            return fail(QStringLiteral("no formula is named \"%1\"").arg(node.text));
        return formulaType(node.text, type, stack, error);
    }
    case FormulaNode::Kind::Add: {
        // Two equal types add (text joins text, number adds number), except two times. A time and
        // a number in either order give a time.
        const ValueType a = args[0], b = args[1];
        if (a == b && a != ValueType::Time) {
            *type = a;
            return true;
        }
        if ((a == ValueType::Time && b == ValueType::Number) || (a == ValueType::Number && b == ValueType::Time)) {
            *type = ValueType::Time;
            return true;
        }
        return fail(
            QStringLiteral("cannot add a %1 and a %2").arg(FormulaValue::typeName(a), FormulaValue::typeName(b)));
    }
    case FormulaNode::Kind::Multiply:
    case FormulaNode::Kind::Divide:
        if (args[0] != ValueType::Number || args[1] != ValueType::Number)
            return fail(QStringLiteral("\"%1\" takes numbers, not a %2 and a %3")
                            .arg(node.kind == FormulaNode::Kind::Multiply ? QStringLiteral("*") : QStringLiteral("/"),
                                 FormulaValue::typeName(args[0]), FormulaValue::typeName(args[1])));
        *type = ValueType::Number;
        return true;
    case FormulaNode::Kind::Call:
        if (node.text == QLatin1String("Time")) {
            for (ValueType t : args)
                if (t != ValueType::Number)
                    return fail(QStringLiteral("Time takes numbers"));
            *type = ValueType::Time;
            return true;
        }
        if (node.text == QLatin1String("AmountText")) {
            if (args[0] != ValueType::Number)
                return fail(QStringLiteral("AmountText takes a number, not a %1").arg(FormulaValue::typeName(args[0])));
            *type = ValueType::Text;
            return true;
        }
        // For Round and ToText, the optional second argument is the number of places. Time and
        // AmountText have already returned above.
        if (args.size() == 2 && args[1] != ValueType::Number)
            return fail(QStringLiteral("the places of %1 must be a number").arg(node.text));
        if (node.text == QLatin1String("Round")) {
            if (args[0] != ValueType::Number)
                return fail(QStringLiteral("Round takes a number, not a %1").arg(FormulaValue::typeName(args[0])));
            *type = ValueType::Number;
            return true;
        }
        // ToText
        if (args[0] != ValueType::Number && args.size() == 2)
            return fail(QStringLiteral("ToText of a %1 takes no places").arg(FormulaValue::typeName(args[0])));
        *type = ValueType::Text;
        return true;
    }
    return fail(QStringLiteral("unknown construct"));
}

bool FormulaEngine::evaluate(const QString &formulaName, FormulaValue *result, QString *error) const
{
    QString message;
    QStringList stack;
    ValueType type;
    // Type errors are found before anything is computed, so no half-evaluated text is shown.
    if (!formulaType(formulaName, &type, stack, &message) || !evalFormula(formulaName, result, stack, &message)) {
        if (error)
            *error = message;
        return false;
    }
    return true;
}

// Parses, types and evaluates in one pass without caching the tree. Any {@name} inside still goes
// through the cache.
bool FormulaEngine::evaluateExpression(const QString &expression, FormulaValue *result, QString *error) const
{
    QString message;
    auto root = FormulaParser::parse(expression, &message);
    QStringList stack;
    ValueType type;
    if (!root || !typeOf(*root, &type, stack, &message) || !eval(*root, result, stack, &message)) {
        if (error)
            *error = message;
        return false;
    }
    return true;
}

// Repeats formulaType()'s depth and cycle guards, so a chain or cycle met here ends with an error
// rather than unbounded recursion.
bool FormulaEngine::evalFormula(const QString &name, FormulaValue *result, QStringList &stack, QString *error) const
{
    if (stack.size() >= FormulaParser::maxDepth) {
        *error = chainTooLong(stack);
        return false;
    }
    if (stack.contains(name)) {
        *error = withError(name, QStringLiteral("refers to itself"));
        return false;
    }
    const Parsed *p = parsed(name, error);
    if (!p)
        return false;
    stack << name;
    const bool ok = eval(*p->root, result, stack, error);
    stack.removeLast();
    return ok;
}

// Looks the field up in m_record by name. error may be null. A value absent from the record, or
// null there, gives a blank: empty text for a text field, otherwise a null of the field's type.
bool FormulaEngine::fieldValue(const QString &fieldName, FormulaValue *result, QString *error) const
{
    const DataField *field = m_dataSource ? m_dataSource->field(fieldName) : nullptr;
    if (!field) {
        if (error)
            *error = QStringLiteral("%1 has no field \"%2\"")
                         .arg(m_dataSource ? m_dataSource->name() : QStringLiteral("no data source"), fieldName);
        return false;
    }
    const QVariant value = m_record.value(fieldName);
    if (!value.isValid() || value.isNull()) {
        *result = field->type == ValueType::Text ? FormulaValue::text(QString()) : FormulaValue::null(field->type);
        return true;
    }
    if (field->type == ValueType::Text) {
        *result = FormulaValue::text(value.toString());
        return true;
    }
    double number = 0;
    bool ok = false;
    if (value.typeId() == QMetaType::QString || value.typeId() == QMetaType::QByteArray) {
        const QString text = value.toString().trimmed();
        if (text.isEmpty()) {
            *result = FormulaValue::null(ValueType::Number);
            return true;
        }
        number = QLocale::c().toDouble(text, &ok);
    } else {
        number = value.toDouble(&ok);
    }
    // A value that does not convert, or converts to infinity or NaN, is refused rather than shown
    // as a number.
    if (!ok || !std::isfinite(number)) {
        if (error)
            *error =
                QStringLiteral("the field \"%1\" holds \"%2\", which is not a number").arg(fieldName, value.toString());
        return false;
    }
    *result = FormulaValue::number(number);
    return true;
}

// Evaluates the children left to right before the node itself. The first failing child stops
// evaluation and passes its message up unchanged.
bool FormulaEngine::eval(const FormulaNode &node, FormulaValue *result, QStringList &stack, QString *error) const
{
    const QString formula = stack.isEmpty() ? QStringLiteral("(expression)") : stack.last();
    auto fail = [&](const QString &message) {
        *error = withError(formula, QStringLiteral("at character %1: %2").arg(node.position).arg(message));
        return false;
    };
    std::vector<FormulaValue> args;
    for (const auto &child : node.children) {
        FormulaValue v;
        if (!eval(*child, &v, stack, error))
            return false;
        args.push_back(v);
    }
    // Every arithmetic result passes through here. An overflow such as 1e308 * 10 becomes an error
    // instead of an infinite value.
    auto finiteNumber = [&](double v) {
        if (!std::isfinite(v))
            return fail(QStringLiteral("the result is not a finite number"));
        *result = FormulaValue::number(v);
        return true;
    };
    switch (node.kind) {
    case FormulaNode::Kind::Number: *result = FormulaValue::number(node.number); return true;
    case FormulaNode::Kind::Text: *result = FormulaValue::text(node.text); return true;
    // m_pageNumber is set through setPageNumber() and is 1 until then.
    case FormulaNode::Kind::PageNumber: *result = FormulaValue::number(m_pageNumber); return true;
    case FormulaNode::Kind::Field: {
        QString message;
        if (!fieldValue(node.text, result, &message))
            return fail(message);
        return true;
    }
    case FormulaNode::Kind::FormulaRef: return evalFormula(node.text, result, stack, error);
    case FormulaNode::Kind::Add: {
        const FormulaValue &a = args[0], &b = args[1];
        if (a.type() == ValueType::Text && b.type() == ValueType::Text) {
            *result = FormulaValue::text(a.toText() + b.toText());
            return true;
        }
        // A null number on either side gives a null sum, so a missing field stays a blank all the
        // way through.
        if (a.type() == ValueType::Number && b.type() == ValueType::Number) {
            if (a.isNull() || b.isNull()) {
                *result = FormulaValue::null(ValueType::Number);
                return true;
            }
            return finiteNumber(a.toNumber() + b.toNumber());
        }
        // A time plus a number, in either order. The number counts seconds and is rounded to the
        // nearest whole second.
        const FormulaValue &time = a.type() == ValueType::Time ? a : b;
        const FormulaValue &seconds = a.type() == ValueType::Time ? b : a;
        if (time.type() != ValueType::Time || seconds.type() != ValueType::Number)
            return fail(QStringLiteral("cannot add a %1 and a %2")
                            .arg(FormulaValue::typeName(a.type()), FormulaValue::typeName(b.type())));
        if (time.isNull() || seconds.isNull()) {
            *result = FormulaValue::null(ValueType::Time);
            return true;
        }
        // The 1e12 bound keeps std::llround and the sum with the seconds of day within qint64.
        if (!std::isfinite(seconds.toNumber()) || std::fabs(seconds.toNumber()) > 1e12)
            return fail(QStringLiteral("the number of seconds is out of range"));
        *result = FormulaValue::timeOfDay(time.secondsOfDay() + std::llround(seconds.toNumber()));
        return true;
    }
    case FormulaNode::Kind::Multiply:
    case FormulaNode::Kind::Divide: {
        if (args[0].type() != ValueType::Number || args[1].type() != ValueType::Number)
            return fail(QStringLiteral("arithmetic on a value that is not a number"));
        if (args[0].isNull() || args[1].isNull()) {
            *result = FormulaValue::null(ValueType::Number);
            return true;
        }
        if (node.kind == FormulaNode::Kind::Multiply)
            return finiteNumber(args[0].toNumber() * args[1].toNumber());
        // A quotient by zero has no value: the sheet shows a blank there, as for a missing
        // field, rather than refusing the whole sheet or printing an invented number. (A
        // strength left at "-" for a drug that is not given makes Lympho_2's maximum dose such
        // a quotient.)
        if (args[1].toNumber() == 0) {
            *result = FormulaValue::null(ValueType::Number);
            return true;
        }
        return finiteNumber(args[0].toNumber() / args[1].toNumber());
    }
    case FormulaNode::Kind::Call: break;
    }

    // Functions.
    if (node.text == QLatin1String("Time")) {
        // Any null part blanks the whole time.
        for (const FormulaValue &v : args)
            if (v.isNull()) {
                *result = FormulaValue::null(ValueType::Time);
                return true;
            }
        // Time(4, 0, 0) passes these checks and becomes 4 * 3600 = 14400 seconds, which timeText()
        // writes as "4:00:00 AM".
        const double h = args[0].toNumber(), m = args[1].toNumber(), s = args[2].toNumber();
        if (!isWhole(h, 0, 23) || !isWhole(m, 0, 59) || !isWhole(s, 0, 59))
            return fail(QStringLiteral("Time(%1, %2, %3) is not a time of day")
                            .arg(QString::number(h), QString::number(m), QString::number(s)));
        *result = FormulaValue::timeOfDay(static_cast<qint64>(h) * 3600 + static_cast<qint64>(m) * 60 +
                                          static_cast<qint64>(s));
        return true;
    }
    if (node.text == QLatin1String("AmountText")) {
        *result = FormulaValue::text(args[0].isNull() ? QString() : amountText(args[0].toNumber()));
        return true;
    }
    // Without places, Round gives a whole number and ToText writes two decimals.
    int places = node.text == QLatin1String("Round") ? 0 : 2;
    if (args.size() == 2) {
        // A null places argument blanks the result, as a null value would.
        if (args[1].isNull()) {
            *result = node.text == QLatin1String("Round") ? FormulaValue::null(ValueType::Number)
                                                          : FormulaValue::text(QString());
            return true;
        }
        const double n = args[1].toNumber();
        // Round accepts negative places (tens, hundreds). ToText accepts only 0 to kMaxDecimals.
        const double lo = node.text == QLatin1String("Round") ? -kMaxDecimals : 0;
        if (!isWhole(n, lo, kMaxDecimals))
            return fail(QStringLiteral("%1 cannot use %2 decimal places").arg(node.text, QString::number(n)));
        places = static_cast<int>(n);
    }
    const FormulaValue &x = args[0];
    if (node.text == QLatin1String("Round")) {
        *result = x.isNull() ? FormulaValue::null(ValueType::Number)
                             : FormulaValue::number(roundHalfAwayFromZero(x.toNumber(), places));
        return true;
    }
    // ToText
    if (x.isNull()) {
        *result = FormulaValue::text(QString());
        return true;
    }
    // ToText of a time writes the 12-hour clock, and ToText of a text returns it as it is.
    switch (x.type()) {
    case ValueType::Number: *result = FormulaValue::text(numberText(x.toNumber(), places)); return true;
    case ValueType::Time: *result = FormulaValue::text(timeText(x.secondsOfDay())); return true;
    case ValueType::Text: *result = x; return true;
    }
    return fail(QStringLiteral("unknown construct"));
}

// Returns false for an unknown or unparseable formula.
bool FormulaEngine::usesPageNumber(const QString &formulaName) const
{
    QSet<QString> seen;
    QString error;
    const Parsed *p = parsed(formulaName, &error);
    if (!p)
        return false;
    seen.insert(formulaName);
    return readsPageNumber(*p->root, seen, 1);
}

// seen holds every formula already entered, so a formula shared by several branches, or one on a
// cycle, is followed once. chain counts the references along the current path. A referenced
// formula that fails to parse counts as not reading PageNumber.
bool FormulaEngine::readsPageNumber(const FormulaNode &node, QSet<QString> &seen, int chain) const
{
    if (node.kind == FormulaNode::Kind::PageNumber)
        return true;
    // check() refuses longer chains; the limit here only keeps an unchecked engine on its feet.
    if (node.kind == FormulaNode::Kind::FormulaRef && !seen.contains(node.text) && chain < FormulaParser::maxDepth) {
        seen.insert(node.text);
        QString error;
        const Parsed *p = parsed(node.text, &error);
        if (p && readsPageNumber(*p->root, seen, chain + 1))
            return true;
    }
    for (const auto &child : node.children)
        if (readsPageNumber(*child, seen, chain))
            return true;
    return false;
}

double FormulaEngine::roundHalfAwayFromZero(double value, int decimals)
{
    if (!std::isfinite(value))
        return value;
    Decimal d = shortestDecimal(value);
    roundDecimal(d, decimals);
    return toDouble(d);
}

QString FormulaEngine::amountText(double value)
{
    // Rounding to three places first makes the tested third decimal the one that gets printed.
    // 0.0565 becomes 0.057, and llround(57.0) % 10 = 7 picks three decimals, giving "0.057". 0.05
    // gives 50 % 10 = 0 and prints "0.05". At 1 or above two decimals are used, so 1.257 prints
    // "1.26".
    const double rounded = roundHalfAwayFromZero(value, 3);
    if (!std::isfinite(rounded))
        return QString();
    // Below one, a third decimal that the rounding kept is a tenth of the amount or more of its
    // precision: 0.0565 ml printed as 0.06 would be 6 % high. A third decimal of 0 is not added.
    const bool thirdDecimal = std::abs(rounded) < 1.0 && std::llround(rounded * 1000.0) % 10 != 0;
    return numberText(rounded, thirdDecimal ? 3 : 2);
}

// decimals outside 0 to 15 are clamped. Infinities and NaN give an empty text.
QString FormulaEngine::numberText(double value, int decimals)
{
    if (!std::isfinite(value))
        return QString();
    decimals = std::clamp(decimals, 0, kMaxDecimals);
    Decimal d = shortestDecimal(value);
    roundDecimal(d, decimals);

    std::string whole;
    // The whole part is "0" below one. Otherwise it is the first point digits, padded with zeros
    // where the digits end early: 1.5e6 has digits "15" and point 7, giving "1500000".
    if (d.point <= 0) {
        whole = "0";
    } else {
        for (int i = 0; i < d.point; ++i)
            whole += i < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(i)] : '0';
    }
    std::string grouped;
    // Puts "," before each position whose remaining length is a multiple of three, so "1500000"
    // becomes "1,500,000".
    for (std::size_t i = 0; i < whole.size(); ++i) {
        if (i > 0 && (whole.size() - i) % 3 == 0)
            grouped += ',';
        grouped += whole[i];
    }
    std::string fraction;
    // Fraction digits start at index point. A zero fills any index before the digits (the leading
    // zeros of a small value) or past their end. For 0.057, digits "57" with point -1 read indices
    // -1, 0 and 1, giving "057".
    for (int i = 0; i < decimals; ++i) {
        const int index = d.point + i;
        fraction +=
            index >= 0 && index < static_cast<int>(d.digits.size()) ? d.digits[static_cast<std::size_t>(index)] : '0';
    }
    // roundDecimal() has already cleared the sign of a zero result, so "-" is written only for a
    // nonzero rounded value.
    std::string text = (d.negative ? "-" : "") + grouped;
    if (decimals > 0)
        text += "." + fraction;
    return QString::fromStdString(text);
}

QString FormulaEngine::timeText(qint64 secondsOfDay)
{
    // Brings any count, negatives included, into 0 to 86399, so -1 becomes 86399, written
    // "11:59:59 PM". Hours 0 and 12 print as 12, with AM before noon.
    const qint64 s = ((secondsOfDay % 86400) + 86400) % 86400;
    const qint64 hour = s / 3600;
    const qint64 hour12 = hour % 12 == 0 ? 12 : hour % 12;
    return QStringLiteral("%1:%2:%3 %4")
        .arg(hour12)
        .arg((s / 60) % 60, 2, 10, QLatin1Char('0'))
        .arg(s % 60, 2, 10, QLatin1Char('0'))
        .arg(hour < 12 ? QStringLiteral("AM") : QStringLiteral("PM"));
}

}  // namespace reports
