#pragma once

// A value of the sheets' formula language: a number, a text or a time of day. A number or time
// read from a null (missing) record field is null, and stays null through arithmetic, Round and
// Time; ToText of a null is empty text. So a sheet shows a blank, never an invented 0, where
// the record holds no value. A null text field reads as empty text.

#include <QString>

namespace reports {

enum class ValueType { Number, Text, Time };

class FormulaValue {
public:
    FormulaValue() = default;
    static FormulaValue number(double value);
    static FormulaValue text(const QString &value);
    // Seconds since midnight, 0 <= seconds < 86400.
    static FormulaValue timeOfDay(qint64 seconds);
    static FormulaValue null(ValueType type);

    ValueType type() const { return m_type; }
    bool isNull() const { return m_null; }
    double toNumber() const { return m_number; }
    const QString &toText() const { return m_text; }
    qint64 secondsOfDay() const { return static_cast<qint64>(m_number); }

    // What a field object showing this value prints.
    QString displayText() const;

    static QString typeName(ValueType type);

private:
    ValueType m_type = ValueType::Text;
    bool m_null = false;
    double m_number = 0;
    QString m_text;
};

}  // namespace reports
