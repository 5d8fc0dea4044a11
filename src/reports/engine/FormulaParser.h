#pragma once

// Syntax of the sheets' formula language (grammar in FormulaEngine.h) into a tree.

#include <QString>
#include <memory>
#include <vector>

namespace reports {

struct FormulaNode {
    enum class Kind { Number, Text, Field, FormulaRef, PageNumber, Add, Multiply, Divide, Call };
    Kind kind = Kind::Number;
    int position = 1;    // 1-based character where the construct starts, for messages
    double number = 0;   // Number
    QString text;        // Text: the literal; Field: field name; FormulaRef: formula name;
                         // Call: function name as written in canonical case
    QString dataSource;  // Field
    std::vector<std::unique_ptr<FormulaNode>> children;  // operands or arguments
};

class FormulaParser {
public:
    // nullptr with `error` ("at character 12: expected \")\", found \"+\"") for a malformed
    // expression.
    static std::unique_ptr<FormulaNode> parse(const QString &expression, QString *error);
};

}  // namespace reports
