#pragma once
#include "common/decimal.h"

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>

// The expressions a template may hold inside its brackets: field references
// (ds."FIELD" or <ds."FIELD">), aggregates SUM/COUNT/AVG/MIN/MAX over a data
// band, the system values Page#, TotalPages#, Date, Time, Line# and
// LineThrough#, the template's variables, number and text constants, and
// + - * / div mod with parentheses, and the comparisons = <> < <= > >= joined
// by and/or that a band's filter holds. Anything else (script functions) is
// refused at compile time, so the caller can render it empty and log it.

enum class SystemValue { Page, TotalPages, Date, Time, Line, LineThrough };
enum class AggregateKind { Sum, Count, Avg, Min, Max };

struct ExprNode {
    enum class Op {
        Constant,
        Field,
        Aggregate,
        System,
        Add,
        Sub,
        Mul,
        Div,
        IntDiv,
        Mod,
        Neg,
        Equal,
        NotEqual,
        Less,
        LessOrEqual,
        Greater,
        GreaterOrEqual,
        And,
        Or
    };
    Op op = Op::Constant;
    QVariant constant;
    int slot = -1;  // Field: the bound row set; Aggregate: its index; System: SystemValue
    int field = -1; // Field: the column
    int depth = 1;  // levels of nesting from this node down; a chain a + b + c ... counts once
    std::unique_ptr<ExprNode> left, right;

    ExprNode() = default;
    ~ExprNode(); // frees a long chain without recursing down it
    ExprNode(const ExprNode &) = delete;
    ExprNode &operator=(const ExprNode &) = delete;
};

// Evaluation walks a chain of operators (a + b + c ..., of any length) in a
// loop and recurses only into nesting: parentheses, signs, the right-hand
// side of an operator. Deeper nesting is refused when compiled; no template
// needs anything near this.
constexpr int kMaxExpressionDepth = 400;

// What an aggregate call names; the compiler's owner keeps the running state.
struct AggregateCall {
    AggregateKind kind = AggregateKind::Sum;
    std::unique_ptr<ExprNode> argument; // null for COUNT(band)
    QString bandName;                   // empty when the call names no band
    int flags = 0;                      // 2: running total, never reset
};

// Resolves names while compiling.
struct ExpressionScope {
    struct FieldRef {
        int slot;
        int field;
    };
    // A dataset and field name to a bound column; nullopt when unknown.
    std::function<std::optional<FieldRef>(const QString &dataSet, const QString &field)> field;
    // Takes an aggregate call and returns its index.
    std::function<int(AggregateCall)> aggregate;
    // A template variable's expression, compiled; null when there is no
    // variable of that name (any letter case).
    std::function<std::unique_ptr<ExprNode>(const QString &name)> variable;
};

struct CompiledExpression {
    std::unique_ptr<ExprNode> root; // null when the text could not be compiled
    QString error;
    bool tooDeep = false;              // refused for its depth; `error` says so for the operator
    bool usesTotalPagesInside = false; // TotalPages# inside arithmetic
};

CompiledExpression compileExpression(const QString &text, const ExpressionScope &scope);

// Values the evaluation reads from the running report.
class ExpressionContext {
public:
    virtual ~ExpressionContext() = default;
    virtual QVariant field(int slot, int field) const = 0;
    virtual QVariant aggregate(int index) const = 0;
    virtual QVariant system(SystemValue value) const = 0;
};

// Evaluates a compiled tree. Throws std::domain_error for a division by
// zero or a value that arithmetic cannot use.
QVariant evaluate(const ExprNode &node, const ExpressionContext &context);

// A value as an exact number: numeric types, Decimal, or text that reads as
// a plain number. Null gives zero; anything else nullopt.
std::optional<Decimal> toDecimal(const QVariant &value);
