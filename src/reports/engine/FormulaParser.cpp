/*
 * Turns a formula's text into a FormulaNode tree by recursive descent with one token of lookahead.
 * Parser::advance() lexes the next Token from the shared position m_pos whenever the grammar
 * consumes one. expression(), term() and factor() build left-leaning binary nodes, with "*" and
 * "/" binding tighter than "+", and nameOrCall() handles PageNumber and the four functions. An
 * error is held in m_error while the rules return null up to parseAll(), which reports it with a
 * 1-based character position. Both the nesting of brackets and calls and the height of the tree
 * are capped at FormulaParser::maxDepth.
 */
#include "reports/engine/FormulaParser.h"

#include <QStringList>
#include <algorithm>

namespace reports {

namespace {

// One lexed token. position is the 1-based character where it starts, after any skipped spaces.
struct Token {
    // Bad marks a lexing error. Its message waits in Parser::m_lexError until the grammar reaches
    // the token.
    enum class Type { Number, Text, Field, FormulaRef, Name, Symbol, End, Bad };
    Type type = Type::End;
    int position = 1;
    QString text;    // symbol character, name, literal, field or formula name
    QString source;  // data source of a field
    double number = 0;
};

class Parser {
public:
    // Lexes the first token at once, so m_token always holds the lookahead. m_src refers to
    // expression, which must outlive the Parser, as it does inside parse().
    explicit Parser(const QString &expression) : m_src(expression) { advance(); }

    // Input left after a complete expression, e.g. "1 2", is an error at the leftover token
    // ("found the number 2"). Any recorded error yields null, even when a tree was built.
    std::unique_ptr<FormulaNode> parseAll(QString *error)
    {
        auto node = expression();
        if (node && m_token.type != Token::Type::End)
            fail(QStringLiteral("expected \"+\", \"*\", \"/\" or the end of the formula"));
        if (!m_error.isEmpty()) {
            if (error)
                *error = m_error;
            return nullptr;
        }
        return node;
    }

private:
    // Names the current token for the "found …" part of messages.
    static QString describe(const Token &t)
    {
        switch (t.type) {
        case Token::Type::End: return QStringLiteral("the end of the formula");
        case Token::Type::Number: return QStringLiteral("the number %1").arg(t.text);
        case Token::Type::Text: return QStringLiteral("a text in quotes");
        case Token::Type::Field:
        case Token::Type::FormulaRef: return QStringLiteral("{%1}").arg(t.text);
        case Token::Type::Name:
        case Token::Type::Symbol:
        case Token::Type::Bad: return QStringLiteral("\"%1\"").arg(t.text);
        }
        return QString();
    }

    // Keeps only the first message. A Bad token reports its own lexing message in place of what
    // was expected, so "5." reads "expected a digit after the decimal point" rather than a grammar
    // complaint.
    void fail(const QString &expected)
    {
        if (!m_error.isEmpty())
            return;
        if (m_token.type == Token::Type::Bad && !m_lexError.isEmpty())
            m_error = QStringLiteral("at character %1: %2").arg(m_token.position).arg(m_lexError);
        else
            m_error =
                QStringLiteral("at character %1: %2, found %3").arg(m_token.position).arg(expected, describe(m_token));
    }

    bool isSymbol(QChar c) const { return m_token.type == Token::Type::Symbol && m_token.text == c; }

    // Skips whitespace, then chooses the token kind from the first character. A "." starts a
    // number only when a digit follows, so ".95" is a number.
    void advance()
    {
        while (m_pos < m_src.size() && m_src.at(m_pos).isSpace())
            ++m_pos;
        m_token = Token();
        m_token.position = m_pos + 1;
        if (m_pos >= m_src.size()) {
            m_token.type = Token::Type::End;
            return;
        }
        const QChar c = m_src.at(m_pos);
        if (c.isDigit() || (c == u'.' && m_pos + 1 < m_src.size() && m_src.at(m_pos + 1).isDigit())) {
            lexNumber();
        } else if (c == u'"') {
            lexText();
        } else if (c == u'{') {
            lexBraced();
        } else if (c.isLetter()) {
            const qsizetype start = m_pos;
            // A name is letters followed by letters, digits or "_", so "Round2" is a single name.
            while (m_pos < m_src.size() && (m_src.at(m_pos).isLetterOrNumber() || m_src.at(m_pos) == u'_'))
                ++m_pos;
            m_token.type = Token::Type::Name;
            m_token.text = m_src.mid(start, m_pos - start);
        } else if (QStringLiteral("+*/(),").contains(c)) {
            m_token.type = Token::Type::Symbol;
            m_token.text = c;
            ++m_pos;
        } else {
            // Any other character becomes Bad and is consumed, so each call moves the lexer
            // forward.
            m_token.type = Token::Type::Bad;
            m_token.text = c;
            m_lexError = QStringLiteral("unexpected character \"%1\"").arg(c);
            ++m_pos;
        }
    }

    // Numbers carry no sign, since the grammar has no minus. A point must be followed by a digit:
    // "5." is Bad, while "5.0" and "10800" are numbers.
    void lexNumber()
    {
        const qsizetype start = m_pos;
        while (m_pos < m_src.size() && m_src.at(m_pos).isDigit())
            ++m_pos;
        if (m_pos < m_src.size() && m_src.at(m_pos) == u'.') {
            ++m_pos;
            if (m_pos >= m_src.size() || !m_src.at(m_pos).isDigit()) {
                m_token.type = Token::Type::Bad;
                m_token.text = m_src.mid(start, m_pos - start);
                m_lexError = QStringLiteral("expected a digit after the decimal point of \"%1\"").arg(m_token.text);
                return;
            }
            while (m_pos < m_src.size() && m_src.at(m_pos).isDigit())
                ++m_pos;
        }
        m_token.type = Token::Type::Number;
        m_token.text = m_src.mid(start, m_pos - start);
        m_token.number = m_token.text.toDouble();  // QString::toDouble is locale-independent
    }

    // Reads up to the closing quote, where a doubled quote stands for one, so "say ""hi""" gives
    // say "hi". Without a closing quote the token is Bad and the position is left at the end of
    // the text.
    void lexText()
    {
        QString value;
        ++m_pos;
        while (m_pos < m_src.size()) {
            const QChar c = m_src.at(m_pos++);
            if (c == u'"') {
                if (m_pos < m_src.size() && m_src.at(m_pos) == u'"') {
                    value += u'"';
                    ++m_pos;
                    continue;
                }
                m_token.type = Token::Type::Text;
                m_token.text = value;
                return;
            }
            value += c;
        }
        m_token.type = Token::Type::Bad;
        m_token.text = QStringLiteral("\"");
        m_lexError = QStringLiteral("the text that starts here has no closing quote");
    }

    // The reference ends at the first "}", so names may hold spaces and dots but not "}". Without
    // a "}", the rest of the text is consumed into a Bad token.
    void lexBraced()
    {
        const qsizetype close = m_src.indexOf(u'}', m_pos);
        if (close < 0) {
            m_token.type = Token::Type::Bad;
            m_token.text = QStringLiteral("{");
            m_lexError = QStringLiteral("the reference that starts here has no closing \"}\"");
            m_pos = m_src.size();
            return;
        }
        const QString inner = m_src.mid(m_pos + 1, close - m_pos - 1);
        m_pos = close + 1;
        m_token.text = inner;
        // "{@Name}" is a formula reference. "{@}" alone is Bad.
        if (inner.startsWith(u'@')) {
            m_token.type = Token::Type::FormulaRef;
            m_token.text = inner.mid(1);
            if (m_token.text.isEmpty()) {
                m_token.type = Token::Type::Bad;
                m_lexError = QStringLiteral("expected a formula name after \"{@\"");
            }
            return;
        }
        // "{.Field}" is the short form of a field of the template's own data source.
        const qsizetype dot = inner.indexOf(u'.');
        // The split is at the first dot: {Src.Dose Rate} gives source "Src" and field "Dose Rate",
        // and {.Dose} gives an empty source. A missing dot, or a dot at the end, is Bad.
        if (dot < 0 || dot == inner.size() - 1) {
            m_token.type = Token::Type::Bad;
            m_lexError =
                QStringLiteral("expected {DataSource.Field name}, {.Field name} or {@Formula}, found {%1}").arg(inner);
            return;
        }
        m_token.type = Token::Type::Field;
        m_token.source = inner.left(dot);
        m_token.text = inner.mid(dot + 1);
    }

    // The node is one taller than its taller operand. A long run of "+" builds a left-leaning
    // chain one level per operator, so it can pass maxDepth without any brackets.
    std::unique_ptr<FormulaNode> binary(FormulaNode::Kind kind, int position, std::unique_ptr<FormulaNode> lhs,
                                        std::unique_ptr<FormulaNode> rhs)
    {
        auto node = std::make_unique<FormulaNode>();
        node->kind = kind;
        node->position = position;
        node->height = std::max(lhs->height, rhs->height) + 1;
        node->children.push_back(std::move(lhs));
        node->children.push_back(std::move(rhs));
        if (!withinDepth(node->height, position))
            return nullptr;
        return node;
    }

    // Records the depth error only when no earlier error is held, and tells the caller to stop.
    bool withinDepth(int depth, int position)
    {
        if (depth <= FormulaParser::maxDepth)
            return true;
        if (m_error.isEmpty())
            m_error = QStringLiteral("at character %1: the formula is nested more than %2 levels deep")
                          .arg(position)
                          .arg(FormulaParser::maxDepth);
        return false;
    }

    // Every bracket and call goes through expression(), so counting here bounds the recursion.
    struct Nesting {
        // Counts up on entry and down when the scope ends, so every early return from expression()
        // leaves m_nesting balanced.
        explicit Nesting(int &level) : m_level(++level) {}
        ~Nesting() { --m_level; }
        int &m_level;
    };

    // The nesting check comes before anything is parsed, so bracket or argument nesting beyond
    // maxDepth stops at once. The loop makes "a+b+c" into Add(Add(a,b),c), with each node at its
    // "+".
    std::unique_ptr<FormulaNode> expression()
    {
        const Nesting nesting(m_nesting);
        if (!withinDepth(m_nesting, m_token.position))
            return nullptr;
        auto lhs = term();
        while (lhs && isSymbol(u'+')) {
            const int position = m_token.position;
            advance();
            auto rhs = term();
            if (!rhs)
                return nullptr;
            lhs = binary(FormulaNode::Kind::Add, position, std::move(lhs), std::move(rhs));
        }
        return lhs;
    }

    // The same left-to-right loop one level down, so "a+b*c" becomes Add(a, Multiply(b,c)).
    std::unique_ptr<FormulaNode> term()
    {
        auto lhs = factor();
        while (lhs && (isSymbol(u'*') || isSymbol(u'/'))) {
            const auto kind = isSymbol(u'*') ? FormulaNode::Kind::Multiply : FormulaNode::Kind::Divide;
            const int position = m_token.position;
            advance();
            auto rhs = factor();
            if (!rhs)
                return nullptr;
            lhs = binary(kind, position, std::move(lhs), std::move(rhs));
        }
        return lhs;
    }

    // The node is prepared with the token's position. Brackets return the inner tree itself, so
    // "(a)" adds no node and the prepared one is dropped.
    std::unique_ptr<FormulaNode> factor()
    {
        auto node = std::make_unique<FormulaNode>();
        node->position = m_token.position;
        switch (m_token.type) {
        case Token::Type::Number:
            node->kind = FormulaNode::Kind::Number;
            node->number = m_token.number;
            advance();
            return node;
        case Token::Type::Text:
            node->kind = FormulaNode::Kind::Text;
            node->text = m_token.text;
            advance();
            return node;
        case Token::Type::Field:
            node->kind = FormulaNode::Kind::Field;
            node->dataSource = m_token.source;
            node->text = m_token.text;
            advance();
            return node;
        case Token::Type::FormulaRef:
            node->kind = FormulaNode::Kind::FormulaRef;
            node->text = m_token.text;
            advance();
            return node;
        case Token::Type::Name: return nameOrCall(std::move(node));
        case Token::Type::Symbol:
            if (isSymbol(u'(')) {
                advance();
                auto inner = expression();
                if (!inner)
                    return nullptr;
                if (!isSymbol(u')')) {
                    fail(QStringLiteral("expected \")\""));
                    return nullptr;
                }
                advance();
                return inner;
            }
            break;
        case Token::Type::End:
        case Token::Type::Bad: break;
        }
        // Reached for ")" or "," out of place, for the end of input, and for Bad tokens, which
        // report their own lexing message through fail().
        fail(QStringLiteral("expected a number, a text in quotes, a {field}, a {@formula}, "
                            "PageNumber, Time, Round, ToText, AmountText or \"(\""));
        return nullptr;
    }

    // Names match ignoring case, but the call node stores the canonical spelling, so "round(x)"
    // becomes Call "Round". The engine then compares node.text exactly.
    std::unique_ptr<FormulaNode> nameOrCall(std::unique_ptr<FormulaNode> node)
    {
        static const QStringList functions{QStringLiteral("Time"), QStringLiteral("Round"), QStringLiteral("ToText"),
                                           QStringLiteral("AmountText")};
        const QString name = m_token.text;
        if (name.compare(QLatin1String("PageNumber"), Qt::CaseInsensitive) == 0) {
            node->kind = FormulaNode::Kind::PageNumber;
            advance();
            return node;
        }
        QString function;
        for (const QString &f : functions)
            if (name.compare(f, Qt::CaseInsensitive) == 0)
                function = f;
        if (function.isEmpty()) {
            m_error = QStringLiteral("at character %1: unknown name \"%2\" (expected PageNumber, "
                                     "Time, Round, ToText or AmountText)")
                          .arg(m_token.position)
                          .arg(name);
            return nullptr;
        }
        node->kind = FormulaNode::Kind::Call;
        node->text = function;
        advance();
        if (!isSymbol(u'(')) {
            fail(QStringLiteral("expected \"(\" after %1").arg(function));
            return nullptr;
        }
        advance();
        for (;;) {
            auto argument = expression();
            if (!argument)
                return nullptr;
            // A call is one taller than its tallest argument and is checked against maxDepth like
            // binary nodes.
            node->height = std::max(node->height, argument->height + 1);
            if (!withinDepth(node->height, node->position))
                return nullptr;
            node->children.push_back(std::move(argument));
            if (isSymbol(u',')) {
                advance();
                continue;
            }
            if (isSymbol(u')')) {
                advance();
                break;
            }
            fail(QStringLiteral("expected \",\" or \")\" in the arguments of %1").arg(function));
            return nullptr;
        }
        // Argument counts are checked after the list is read: Time takes 3, AmountText 1, Round
        // and ToText 1 or 2. "Time(4, 0)" fails with "Time takes 3 arguments, not 2".
        const auto count = node->children.size();
        QString wanted = QStringLiteral("1 or 2 arguments");
        bool ok = count == 1 || count == 2;
        if (function == QLatin1String("Time")) {
            wanted = QStringLiteral("3 arguments");
            ok = count == 3;
        } else if (function == QLatin1String("AmountText")) {
            wanted = QStringLiteral("1 argument");
            ok = count == 1;
        }
        if (!ok) {
            m_error = QStringLiteral("at character %1: %2 takes %3, not %4")
                          .arg(node->position)
                          .arg(function, wanted)
                          .arg(count);
            return nullptr;
        }
        return node;
    }

    // Refers to the caller's string, not to a copy.
    const QString &m_src;
    // m_pos is a 0-based index into m_src. Token positions are m_pos + 1.
    qsizetype m_pos = 0;
    Token m_token;
    QString m_error;
    QString m_lexError;
    // The current depth of expression() calls, kept by Nesting.
    int m_nesting = 0;
};

}  // namespace

// A fresh Parser for each call, so no state carries from one expression to the next.
std::unique_ptr<FormulaNode> FormulaParser::parse(const QString &expression, QString *error)
{
    Parser parser(expression);
    return parser.parseAll(error);
}

}  // namespace reports
