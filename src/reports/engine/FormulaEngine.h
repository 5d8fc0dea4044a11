#pragma once

// The sheets' formula language.
//
//   expression := term { "+" term }
//   term       := factor { ( "*" | "/" ) factor }
//   factor     := number | text | field | formula | "PageNumber" | call | "(" expression ")"
//   number     := digits [ "." digits ] | "." digits          (0.165, .95, 10800)
//   text       := '"' characters '"'                          ("" inside stands for one ")
//   field      := "{" [ DataSourceName ] "." FieldName "}"     ({ProtoNeoDataHolders.Dose Rate 1i}, or
//                                                              {.Dose Rate 1i} for the sheet's own source)
//   formula    := "{@" FormulaName "}"                        ({@Required1i})
//   call       := ( "Time" | "Round" | "ToText" | "AmountText" ) "(" expression { "," expression } ")"
//
// Names of functions and PageNumber are matched ignoring case. "+" joins two texts, adds two
// numbers, or moves a time of day that many seconds later (wrapping past midnight). "*" and "/"
// take numbers. Time(h, m, s) takes whole hours 0-23, minutes and seconds 0-59. Round(x, n)
// rounds halves away from zero; ToText(x[, n]) writes n decimals (2 when omitted) with ","
// between thousands and "." as the decimal point whatever the locale; ToText of a time writes
// the 12-hour clock "4:00:00 AM". AmountText(x) writes an amount to give (ml, tablets) as
// amountText() does.
//
// Both use the shortest decimal text that reads back to the same double, so 2.675 (held as
// 2.67499999…) rounds to 2.68 as a person reading the number expects.
//
// A missing or null record field reads as empty text or as a null number (FormulaValue.h): the
// sheet shows a blank where the record holds no value, never an invented 0.
//
// Types are checked before anything is evaluated (check()), so a template whose formula adds a
// text to a number is refused when it is loaded, not when a practice prints it.

#include "reports/engine/FormulaValue.h"
#include "reports/engine/ReportModel.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

namespace reports {

class DataSource;
struct FormulaNode;

class FormulaEngine {
public:
    // `dataSource` may be nullptr only for expressions that read no fields.
    FormulaEngine(const DataSource *dataSource, const QList<FormulaDef> &formulas);
    ~FormulaEngine();
    FormulaEngine(const FormulaEngine &) = delete;
    FormulaEngine &operator=(const FormulaEngine &) = delete;

    void setRecord(const QVariantMap &record) { m_record = record; }
    void setPageNumber(int page) { m_pageNumber = page; }

    // Parses and type-checks every formula: unknown fields and formulas, formula cycles, chains
    // of formulas or nesting deeper than FormulaParser::maxDepth, type mismatches and syntax
    // errors. Returns false with every problem listed in `errors`.
    bool check(QStringList *errors) const;

    // Parses and type-checks one named formula; on success `type` is its result type.
    bool checkFormula(const QString &name, ValueType *type, QString *error) const;

    // Evaluates a named formula (parsing it on first use).
    bool evaluate(const QString &formulaName, FormulaValue *result, QString *error) const;
    // Evaluates a free expression against the same record, formulas and page.
    bool evaluateExpression(const QString &expression, FormulaValue *result, QString *error) const;

    // Value of a record field as its declared type (null when missing or null in the record).
    bool fieldValue(const QString &fieldName, FormulaValue *result, QString *error) const;

    // True when the formula, directly or through the formulas it refers to, reads PageNumber.
    bool usesPageNumber(const QString &formulaName) const;

    // Syntax only: true when `expression` parses; otherwise `error` names the position (1-based
    // character) and what was expected there.
    static bool parses(const QString &expression, QString *error);

    // Rounds halves away from zero at `decimals` places (negative: tens, hundreds …).
    static double roundHalfAwayFromZero(double value, int decimals);
    // "1,234.50", "-0.13", "3"; `decimals` 0 to 15.
    static QString numberText(double value, int decimals);
    // An amount to give, rounded to three decimals: two decimals ("1.25", "0.50", "0.03"), or
    // three below 1 when the third is not 0 ("0.057"). A trailing 0 is never added to a small
    // amount, as one misread makes it ten times too large.
    static QString amountText(double value);
    // "12:00:00 AM", "4:00:00 AM", "11:59:59 PM".
    static QString timeText(qint64 secondsOfDay);

private:
    struct Parsed;
    const Parsed *parsed(const QString &formulaName, QString *error) const;
    bool typeOf(const FormulaNode &node, ValueType *type, QStringList &stack, QString *error) const;
    bool formulaType(const QString &name, ValueType *type, QStringList &stack, QString *error) const;
    bool eval(const FormulaNode &node, FormulaValue *result, QStringList &stack, QString *error) const;
    bool evalFormula(const QString &name, FormulaValue *result, QStringList &stack, QString *error) const;
    bool readsPageNumber(const FormulaNode &node, QSet<QString> &seen, int chain) const;
    static QString chainTooLong(const QStringList &stack);

    const DataSource *m_dataSource = nullptr;
    QHash<QString, QString> m_expressions;
    QStringList m_order;
    mutable QHash<QString, std::shared_ptr<Parsed>> m_parsed;
    QVariantMap m_record;
    int m_pageNumber = 1;
};

}  // namespace reports
