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
    int height = 1;                                      // levels of this node and the deepest of its operands
};

class FormulaParser {
public:
    // How deep a formula may nest, in brackets, calls or operators, and how long a chain of
    // formulas referring to one another may be. No sheet comes near it; a template that does
    // is refused when it is loaded instead of exhausting the stack while it is read or drawn.
    static constexpr int maxDepth = 200;

    // nullptr with `error` ("at character 12: expected \")\", found \"+\"") for a malformed
    // expression or one nested deeper than maxDepth.
    static std::unique_ptr<FormulaNode> parse(const QString &expression, QString *error);
};

}  // namespace reports
