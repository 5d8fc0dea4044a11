/*
 * Builds formula values through named constructors that each set the type and one payload, and
 * turns a value into the text a field prints: numbers to two places and times as clock text, both
 * through FormulaEngine's formatters, and empty text for any null value whatever its type.
 */
#include "reports/engine/FormulaValue.h"

#include "reports/engine/FormulaEngine.h"

namespace reports {

FormulaValue FormulaValue::number(double value)
{
    FormulaValue v;
    v.m_type = ValueType::Number;
    v.m_number = value;
    return v;
}

FormulaValue FormulaValue::text(const QString &value)
{
    FormulaValue v;
    v.m_type = ValueType::Text;
    v.m_text = value;
    return v;
}

FormulaValue FormulaValue::timeOfDay(qint64 seconds)
{
    FormulaValue v;
    v.m_type = ValueType::Time;
    // Wraps any count of seconds into one day, negatives included: -10 gives -10 % 86400 = -10,
    // plus 86400 = 86390, and 86405 gives 5.
    v.m_number = static_cast<double>(((seconds % 86400) + 86400) % 86400);
    return v;
}

FormulaValue FormulaValue::null(ValueType type)
{
    FormulaValue v;
    v.m_type = type;
    v.m_null = true;
    return v;
}

QString FormulaValue::displayText() const
{
    if (m_null)
        return QString();
    switch (m_type) {
    case ValueType::Text: return m_text;
    case ValueType::Number: return FormulaEngine::numberText(m_number, 2);
    case ValueType::Time: return FormulaEngine::timeText(secondsOfDay());
    }
    return QString();
}

QString FormulaValue::typeName(ValueType type)
{
    switch (type) {
    case ValueType::Number: return QStringLiteral("number");
    case ValueType::Text: return QStringLiteral("text");
    case ValueType::Time: return QStringLiteral("time");
    }
    return QString();
}

}  // namespace reports
