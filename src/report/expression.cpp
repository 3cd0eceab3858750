/*
 * Compiles the text of a report expression into a tree of ExprNode and computes the tree's value.
 * The parser descends by operator precedence and asks the ExpressionScope to resolve fields,
 * variables and aggregates while compiling; the nodes keep slots, which evaluate later hands to
 * the ExpressionContext for the current values. Chains of binary operators lean to the left and
 * are walked in loops, so the depth limit counts real nesting and not the length of a sum. Parse
 * errors come back inside CompiledExpression, whereas errors in evaluation leave as exceptions.
 */
#include "report/expression.h"

#include "common/number_value.h"
#include "report/display_format.h"

#include <QHash>
#include <QVarLengthArray>

#include <algorithm>
#include <functional>

#include <stdexcept>
#include <string>

namespace {

// "#" belongs to names so that Page# is read as one word. A blank does not, although parseName
// accepts blanks in a dataset name.
bool isNameChar(QChar c)
{
    return c.isLetterOrNumber() || c == QLatin1Char('_') || c == QLatin1Char('#');
}

// The keys must be lower case, since namedValue lowers the name before it looks here.
const QHash<QString, SystemValue> &systemNames()
{
    static const QHash<QString, SystemValue> names{
        {"page#", SystemValue::Page},
        {"page", SystemValue::Page},
        {"totalpages#", SystemValue::TotalPages},
        {"totalpages", SystemValue::TotalPages},
        {"date", SystemValue::Date},
        {"time", SystemValue::Time},
        {"line#", SystemValue::Line},
        {"line", SystemValue::Line},
        {"linethrough#", SystemValue::LineThrough},
    };
    return names;
}

// Keys are lower case here too; parseName looks up the lowered name, and only when a parenthesis
// follows it.
const QHash<QString, AggregateKind> &aggregateNames()
{
    static const QHash<QString, AggregateKind> names{{"sum", AggregateKind::Sum},
                                                     {"count", AggregateKind::Count},
                                                     {"avg", AggregateKind::Avg},
                                                     {"min", AggregateKind::Min},
                                                     {"max", AggregateKind::Max}};
    return names;
}

// Ends a parse from any level; compileExpression turns it into the result's error text.
struct ParseError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A type of its own so that compileExpression can set tooDeep. Being a ParseError as well, it has
// to be caught ahead of its base.
struct TooDeep : ParseError {
    TooDeep()
        : ParseError("ekspresi terlalu dalam (lebih dari " + std::to_string(kMaxExpressionDepth) + " tingkat)")
    {
    }
};

std::unique_ptr<ExprNode> makeNode(ExprNode::Op op)
{
    auto n = std::make_unique<ExprNode>();
    n->op = op;
    return n;
}

// Recursive descent with one method for each level of precedence, from loosest to tightest: or,
// and, comparison, sum, product, sign, primary. Thus 1 + 2 * 3 becomes Add(1, Mul(2, 3)). Each
// method leaves pos_ at the first character it could not use, for its caller to try. The text and
// the scope are held by reference and must outlive the parser.
class Parser {
public:
    Parser(const QString &text, const ExpressionScope &scope)
        : s_(text)
        , scope_(scope)
    {
    }

    // The whole text must be used up: "1 2" parses the 1 and is then refused for what remains.
    std::unique_ptr<ExprNode> parseAll()
    {
        auto node = parseOr();
        skipSpace();
        if (pos_ < s_.size())
            throw ParseError("unexpected text");
        return node;
    }

private:
    void skipSpace()
    {
        while (pos_ < s_.size() && s_[pos_].isSpace())
            ++pos_;
    }
    bool take(QChar c)
    {
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == c) {
            ++pos_;
            return true;
        }
        return false;
    }
    // A word operator such as "div", standing alone.
    bool takeWord(QLatin1String word)
    {
        skipSpace();
        const qsizetype end = pos_ + word.size();
        if (end > s_.size() || QStringView(s_).mid(pos_, word.size()).compare(word, Qt::CaseInsensitive) != 0)
            return false;
        // Without this test a longer word would be cut: "divisor" must not be read as "div"
        // followed by "isor".
        if (end < s_.size() && isNameChar(s_[end]))
            return false;
        pos_ = end;
        return true;
    }

    // Joins two sides and works out the depth. If every operand has depth d, a + b has d + 1 and a
    // + b + c still has d + 1, while a + (b + c) has d + 2, because only the right side costs
    // recursion in evaluation.
    std::unique_ptr<ExprNode> binary(ExprNode::Op op, std::unique_ptr<ExprNode> l, std::unique_ptr<ExprNode> r)
    {
        auto n = makeNode(op);
        n->depth = std::max(l->depth, 1 + r->depth); // the left side is walked in a loop
        n->left = std::move(l);
        n->right = std::move(r);
        return checkedDepth(std::move(n));
    }

    static std::unique_ptr<ExprNode> checkedDepth(std::unique_ptr<ExprNode> n)
    {
        if (n->depth > kMaxExpressionDepth)
            throw TooDeep();
        return n;
    }

    // Parentheses, signs, aggregates and variables recurse while parsing;
    // the count spans the parsers of a variable's or an argument's text.
    struct Nested {
        Nested()
        {
            // A constructor that throws gets no destructor call, so the count is taken back here;
            // otherwise each refusal would lower the limit for later parses on this thread.
            if (++nesting > kMaxExpressionDepth) {
                --nesting;
                throw TooDeep();
            }
        }
        ~Nested() { --nesting; }
        Nested(const Nested &) = delete;
        Nested &operator=(const Nested &) = delete;
        // Static, so that inner parsers add to the same count, and one per thread, so that parses
        // on different threads do not disturb each other.
        static inline thread_local int nesting = 0;
    };

    std::unique_ptr<ExprNode> parseOr()
    {
        auto node = parseAnd();
        while (takeWord(QLatin1String("or")))
            node = binary(ExprNode::Op::Or, std::move(node), parseAnd());
        return node;
    }

    std::unique_ptr<ExprNode> parseAnd()
    {
        auto node = parseComparison();
        while (takeWord(QLatin1String("and")))
            node = binary(ExprNode::Op::And, std::move(node), parseComparison());
        return node;
    }

    // Takes at most one comparison: in a = b = c the second "=" is left over and the parse fails.
    // Comparisons bind tighter than "and" and "or", so a = 1 and b = 2 needs no parentheses.
    std::unique_ptr<ExprNode> parseComparison()
    {
        auto node = parseSum();
        using Op = ExprNode::Op;
        // The two-character operators come first; with "<" ahead of "<=", the "=" would be left to
        // start the right operand.
        static const std::pair<QLatin1String, Op> operators[] = {
            {QLatin1String("<="), Op::LessOrEqual}, {QLatin1String(">="), Op::GreaterOrEqual},
            {QLatin1String("<>"), Op::NotEqual},    {QLatin1String("="), Op::Equal},
            {QLatin1String("<"), Op::Less},         {QLatin1String(">"), Op::Greater}};
        skipSpace();
        for (const auto &[text, op] : operators) {
            if (QStringView(s_).mid(pos_).startsWith(text)) {
                pos_ += text.size();
                return binary(op, std::move(node), parseSum());
            }
        }
        return node;
    }

    // The loop groups from the left, so 10 - 3 - 2 is (10 - 3) - 2 = 5 and not 9.
    std::unique_ptr<ExprNode> parseSum()
    {
        auto node = parseProduct();
        for (;;) {
            if (take(QLatin1Char('+')))
                node = binary(ExprNode::Op::Add, std::move(node), parseProduct());
            else if (take(QLatin1Char('-')))
                node = binary(ExprNode::Op::Sub, std::move(node), parseProduct());
            else
                return node;
        }
    }

    std::unique_ptr<ExprNode> parseProduct()
    {
        auto node = parseUnary();
        for (;;) {
            if (take(QLatin1Char('*')))
                node = binary(ExprNode::Op::Mul, std::move(node), parseUnary());
            else if (take(QLatin1Char('/')))
                node = binary(ExprNode::Op::Div, std::move(node), parseUnary());
            else if (takeWord(QLatin1String("div")))
                node = binary(ExprNode::Op::IntDiv, std::move(node), parseUnary());
            else if (takeWord(QLatin1String("mod")))
                node = binary(ExprNode::Op::Mod, std::move(node), parseUnary());
            else
                return node;
        }
    }

    // A sign covers just the operand after it: -2 + 3 is Add(Neg(2), 3) = 1. Minus adds a node
    // that evaluation recurses into, so it adds to the depth; plus adds no node but still counts
    // as nesting, since a row of signs recurses here.
    std::unique_ptr<ExprNode> parseUnary()
    {
        if (take(QLatin1Char('-'))) {
            const Nested nested;
            auto n = makeNode(ExprNode::Op::Neg);
            n->left = parseUnary();
            n->depth = 1 + n->left->depth;
            return checkedDepth(std::move(n));
        }
        if (take(QLatin1Char('+'))) {
            const Nested nested;
            return parseUnary();
        }
        return parsePrimary();
    }

    // The first character decides the form. A "<" met here opens a bracketed reference, while one
    // after a complete operand is taken by parseComparison as an operator.
    std::unique_ptr<ExprNode> parsePrimary()
    {
        skipSpace();
        if (pos_ >= s_.size())
            throw ParseError("missing value");
        const QChar c = s_[pos_];
        if (c == QLatin1Char('(')) {
            const Nested nested;
            ++pos_;
            auto node = parseOr();
            if (!take(QLatin1Char(')')))
                throw ParseError("missing )");
            return node;
        }
        if (c.isDigit())
            return parseNumber();
        if (c == QLatin1Char('\''))
            return parseString();
        if (c == QLatin1Char('<'))
            return parseAngle();
        return parseName();
    }

    // Collects digits and dots and leaves the verdict on them to Decimal::parse. There is no
    // exponent: in "1e5" the number ends before the "e", and the leftover text fails the parse.
    // Signs are dealt with in parseUnary.
    std::unique_ptr<ExprNode> parseNumber()
    {
        const qsizetype start = pos_;
        while (pos_ < s_.size() && (s_[pos_].isDigit() || s_[pos_] == QLatin1Char('.')))
            ++pos_;
        const auto value = Decimal::parse(s_.mid(start, pos_ - start));
        if (!value)
            throw ParseError("bad number");
        auto n = makeNode(ExprNode::Op::Constant);
        n->constant = QVariant::fromValue(*value);
        return n;
    }

    // A doubled quote stands for one quote inside the text, so 'it''s' gives it's. Blanks between
    // the quotes are kept.
    std::unique_ptr<ExprNode> parseString()
    {
        QString text;
        ++pos_; // opening quote
        for (;;) {
            if (pos_ >= s_.size())
                throw ParseError("unterminated text");
            if (s_[pos_] == QLatin1Char('\'')) {
                if (pos_ + 1 < s_.size() && s_[pos_ + 1] == QLatin1Char('\'')) {
                    text += QLatin1Char('\'');
                    pos_ += 2;
                    continue;
                }
                ++pos_;
                break;
            }
            text += s_[pos_++];
        }
        auto n = makeNode(ExprNode::Op::Constant);
        n->constant = text;
        return n;
    }

    // <ds."FIELD"> or <Page#>.
    std::unique_ptr<ExprNode> parseAngle()
    {
        ++pos_;
        // The first ">" closes the reference, even one inside the quoted field name.
        const qsizetype close = s_.indexOf(QLatin1Char('>'), pos_);
        if (close < 0)
            throw ParseError("missing >");
        const QString inner = s_.mid(pos_, close - pos_).trimmed();
        pos_ = close + 1;
        if (auto field = fieldFrom(inner))
            return field;
        return namedValue(inner);
    }

    // ds."FIELD" where ds may hold blanks; null when text is not of that form.
    std::unique_ptr<ExprNode> fieldFrom(const QString &text)
    {
        const qsizetype dot = text.indexOf(QLatin1String(".\""));
        // The length test stops one quote from serving as both opening and closing. For
        // Sales."QTY" the dot is at 5 and the size is 11, so the field is the 3 characters from
        // position 7; an unfinished a." has size 3, less than 1 + 3, and is no field.
        if (dot <= 0 || !text.endsWith(QLatin1Char('"')) || text.size() < dot + 3)
            return nullptr;
        const QString dataSet = text.left(dot).trimmed();
        const QString field = text.mid(dot + 2, text.size() - dot - 3);
        return fieldNode(dataSet, field);
    }

    // Fields are resolved while compiling, so an unknown one fails the whole expression before any
    // row is read. A scope without a field callback knows no fields.
    std::unique_ptr<ExprNode> fieldNode(const QString &dataSet, const QString &field)
    {
        const auto ref = scope_.field ? scope_.field(dataSet, field) : std::nullopt;
        if (!ref)
            throw ParseError("unknown field");
        auto n = makeNode(ExprNode::Op::Field);
        n->slot = ref->slot;
        n->field = ref->field;
        return n;
    }

    // The slot holds the enum value here; evaluateOperand casts it back.
    std::unique_ptr<ExprNode> systemNode(SystemValue v)
    {
        auto n = makeNode(ExprNode::Op::System);
        n->slot = static_cast<int>(v);
        return n;
    }

    std::unique_ptr<ExprNode> parseName()
    {
        // A bare field reference: a dataset name (blanks allowed) then ."FIELD".
        const qsizetype quoteDot = s_.indexOf(QLatin1String(".\""), pos_);
        // The quote found may belong to a later operand. In Total + Sales."QTY" the text before it
        // contains "+", which no dataset name may, so Total is read as a plain name below.
        if (quoteDot > pos_) {
            const QStringView head = QStringView(s_).mid(pos_, quoteDot - pos_);
            const bool allName = std::all_of(head.begin(), head.end(),
                                             [](QChar c) { return isNameChar(c) || c == QLatin1Char(' '); });
            const qsizetype closeQuote = s_.indexOf(QLatin1Char('"'), quoteDot + 2);
            if (allName && closeQuote > 0) {
                const QString dataSet = head.trimmed().toString();
                const QString field = s_.mid(quoteDot + 2, closeQuote - quoteDot - 2);
                pos_ = closeQuote + 1;
                return fieldNode(dataSet, field);
            }
        }
        const qsizetype start = pos_;
        while (pos_ < s_.size() && isNameChar(s_[pos_]))
            ++pos_;
        // Both spellings are needed: the lowered one finds a function, and the original goes to
        // the variable lookup as written.
        const QString original = s_.mid(start, pos_ - start);
        const QString name = original.toLower();
        // Also reached by an operator or bracket where a value should stand, as in "2 * )".
        if (name.isEmpty())
            throw ParseError("unexpected character");
        skipSpace();
        if (pos_ < s_.size() && s_[pos_] == QLatin1Char('(')) {
            const auto agg = aggregateNames().find(name);
            if (agg == aggregateNames().end())
                throw ParseError("unknown function");
            return parseAggregate(*agg);
        }
        return namedValue(original);
    }

    // A system value (Page#, Date, ...) or a template variable.
    std::unique_ptr<ExprNode> namedValue(const QString &name)
    {
        // System names win, so a template variable called "date" cannot be reached from an
        // expression.
        const auto sys = systemNames().find(name.toLower());
        if (sys != systemNames().end())
            return systemNode(*sys);
        // A scope that parses the variable's text in this call runs within the count, so variables
        // that name each other hit the limit instead of recursing without end.
        const Nested nested;
        if (auto variable = scope_.variable ? scope_.variable(name) : nullptr)
            return variable;
        throw ParseError("unknown name");
    }

    // The text of one argument, up to a comma or the closing parenthesis.
    QString argumentText()
    {
        // Commas inside quotes, parentheses or angle brackets do not end the argument. A doubled
        // quote flips the flag twice and so leaves it unchanged. pos_ stays on the ending
        // character, which parseAggregate consumes.
        const qsizetype start = pos_;
        int depth = 0;
        bool quoted = false;
        for (; pos_ < s_.size(); ++pos_) {
            const QChar c = s_[pos_];
            if (c == QLatin1Char('\''))
                quoted = !quoted;
            if (quoted)
                continue;
            if (c == QLatin1Char('(') || c == QLatin1Char('<'))
                ++depth;
            else if (c == QLatin1Char(')') || c == QLatin1Char('>')) {
                if (depth == 0)
                    break;
                --depth;
            } else if (c == QLatin1Char(',') && depth == 0)
                break;
        }
        return s_.mid(start, pos_ - start).trimmed();
    }

    // Splits the arguments as text first and interprets them afterwards, because their meaning
    // depends on the function. From there on, next is the index at which the flags would stand:
    // COUNT(Band1, 2) has them at 1, SUM(<ds."QTY">, Band1, 2) at 2.
    std::unique_ptr<ExprNode> parseAggregate(AggregateKind kind)
    {
        ++pos_; // (
        QStringList args;
        for (;;) {
            args << argumentText();
            if (pos_ >= s_.size())
                throw ParseError("missing )");
            if (s_[pos_++] == QLatin1Char(')'))
                break;
        }
        AggregateCall call;
        call.kind = kind;
        qsizetype next = 0;
        if (kind == AggregateKind::Count) {
            // COUNT(band) or COUNT(band, flags)
            if (!args.isEmpty() && !args[0].isEmpty() && std::all_of(args[0].begin(), args[0].end(), isNameChar)) {
                call.bandName = args[0];
                next = 1;
            }
        } else {
            if (args.isEmpty() || args[0].isEmpty())
                throw ParseError("missing argument");
            const Nested nested;
            // The argument gets a parser of its own, so it must be a complete expression. It
            // refers to args[0], which outlives it.
            Parser inner(args[0], scope_);
            call.argument = inner.parseAll();
            next = 1;
            if (args.size() > 1)
                call.bandName = args[1];
            next = 2;
        }
        if (args.size() > next) {
            bool ok = false;
            call.flags = args[next].toInt(&ok);
            if (!ok)
                throw ParseError("bad flags");
        }
        if (args.size() > next + 1 || (kind == AggregateKind::Count && next == 0 && !args[0].isEmpty()))
            throw ParseError("too many arguments");
        if (!scope_.aggregate)
            throw ParseError("no aggregates here");
        // The scope takes the call together with its argument tree and returns a slot. The node
        // keeps only that slot, so walks over this tree do not see into the argument.
        auto n = makeNode(ExprNode::Op::Aggregate);
        n->slot = scope_.aggregate(std::move(call));
        return n;
    }

    const QString &s_;
    const ExpressionScope &scope_;
    qsizetype pos_ = 0;
};

// Tells evaluate which nodes have a left side to descend into. A new operand or one-sided operator
// must be excluded here, or that walk would follow a null left pointer.
bool isBinary(ExprNode::Op op)
{
    using Op = ExprNode::Op;
    return op != Op::Constant && op != Op::Field && op != Op::Aggregate && op != Op::System && op != Op::Neg;
}

// Null is accepted and gives false, which ends the recursion at a node without a right side. The
// operand of Neg sits on the left, so the loop reaches it.
bool containsTotalPages(const ExprNode *n)
{
    for (; n; n = n->left.get()) { // down a chain in a loop, into its right sides by recursion
        if (n->op == ExprNode::Op::System && n->slot == static_cast<int>(SystemValue::TotalPages))
            return true;
        if (containsTotalPages(n->right.get()))
            return true;
    }
    return false;
}

// Null or numeric values, and text that reads as a number, take part in
// arithmetic; other text is joined by "+".
std::optional<Decimal> arithmeticValue(const QVariant &v)
{
    if (v.isNull())
        return Decimal();
    if (isNumberValue(v))
        return toDecimal(v);
    // Blank text is kept out of arithmetic, so '' + 5 joins to the text "5".
    if (v.typeId() == QMetaType::QString && !v.toString().trimmed().isEmpty())
        return Decimal::fromVariant(v);
    return std::nullopt;
}

QString asText(const QVariant &v)
{
    if (v.isNull())
        return {}; // a typed NULL would read as "0"
    if (v.typeId() == qMetaTypeId<Decimal>())
        return v.value<Decimal>().toString();
    return v.toString();
}

// For operators that have no meaning on text; the exception leaves through evaluate. Null passes,
// as arithmeticValue gives it a number.
Decimal requireNumber(const QVariant &v)
{
    const auto d = arithmeticValue(v);
    if (!d)
        throw std::domain_error("not a number");
    return *d;
}

// Numbers are tested before text, so the text "0" is false although it is not empty; other text is
// true unless empty.
bool isTrue(const QVariant &v)
{
    if (v.typeId() == QMetaType::Bool)
        return v.toBool();
    if (const auto d = arithmeticValue(v))
        return !d->isZero();
    return !v.toString().isEmpty();
}

// Numbers (numeric text too) compare as numbers, anything else as text.
int compareValues(const QVariant &a, const QVariant &b)
{
    const auto da = arithmeticValue(a), db = arithmeticValue(b);
    // Null is not taken for zero here: null against 0 is compared as "" with "0" and differs,
    // while null equals blank text. Numeric text goes by value, so "10" is greater than "9", which
    // a text comparison would reverse.
    if (da && db && !a.isNull() && !b.isNull())
        return *da < *db ? -1 : (*db < *da ? 1 : 0);
    return asText(a).trimmed().compare(asText(b).trimmed());
}

// Maps an operator to its test on the sign from compareValues. Other operators give an empty
// function, which applyOperator uses to tell that no comparison is meant.
std::function<bool(int)> comparison(ExprNode::Op op)
{
    using Op = ExprNode::Op;
    switch (op) {
    case Op::Equal: return [](int c) { return c == 0; };
    case Op::NotEqual: return [](int c) { return c != 0; };
    case Op::Less: return [](int c) { return c < 0; };
    case Op::LessOrEqual: return [](int c) { return c <= 0; };
    case Op::Greater: return [](int c) { return c > 0; };
    case Op::GreaterOrEqual: return [](int c) { return c >= 0; };
    default: return {};
    }
}

} // namespace

// A Decimal is returned as it is and a bool counts as 1 or 0; other values depend on
// Decimal::fromVariant, which may give no number.
std::optional<Decimal> toDecimal(const QVariant &value)
{
    if (value.typeId() == qMetaTypeId<Decimal>())
        return value.value<Decimal>();
    if (value.typeId() == QMetaType::Bool)
        return Decimal(value.toBool() ? 1 : 0);
    return Decimal::fromVariant(value);
}

CompiledExpression compileExpression(const QString &text, const ExpressionScope &scope)
{
    CompiledExpression result;
    // TooDeep is handled before its base class, or tooDeep would never be set. Exceptions other
    // than parse errors, such as one thrown by a scope callback, pass through to the caller.
    try {
        Parser parser(text, scope);
        result.root = parser.parseAll();
    } catch (const TooDeep &e) {
        result.error = QString::fromUtf8(e.what());
        result.tooDeep = true;
        return result;
    } catch (const ParseError &e) {
        result.error = QString::fromUtf8(e.what());
        return result;
    }
    const ExprNode *root = result.root.get();
    // True only when the page total is part of something larger: TotalPages# alone gives false,
    // TotalPages# + 1 gives true.
    result.usesTotalPagesInside = root->op != ExprNode::Op::System && containsTotalPages(root);
    return result;
}

// Plain member destruction would recurse once per link of the left chain and could exhaust the
// stack on a long sum. Right sides are still freed by recursion, which the depth limit bounds.
ExprNode::~ExprNode()
{
    // Unlinks a chain a + b + c ... node by node; each node freed has no left side left.
    while (left) {
        std::unique_ptr<ExprNode> next = std::move(left->left);
        left = std::move(next);
    }
}

namespace {

// Handles the nodes for which isBinary is false; the two must agree, or a node ends in the default
// case. Neg recurses into evaluate, which is why parseUnary counts it in the depth.
QVariant evaluateOperand(const ExprNode &n, const ExpressionContext &ctx)
{
    using Op = ExprNode::Op;
    switch (n.op) {
    case Op::Constant: return n.constant;
    case Op::Field: return ctx.field(n.slot, n.field);
    case Op::Aggregate: return ctx.aggregate(n.slot);
    case Op::System: return ctx.system(static_cast<SystemValue>(n.slot));
    case Op::Neg: return QVariant::fromValue(-requireNumber(evaluate(*n.left, ctx)));
    default: throw std::domain_error("bad operator");
    }
}

// Applies one operator of a chain to the value of everything on its left.
QVariant applyOperator(const ExprNode &n, const QVariant &l, const ExpressionContext &ctx)
{
    using Op = ExprNode::Op;
    if (n.op == Op::And || n.op == Op::Or) {
        const bool left = isTrue(l);
        // The left value settles "or" when true and "and" when false, and the right side is then
        // not evaluated. So x <> 0 and 10 / x > 1 does not divide when x is 0.
        if (left == (n.op == Op::Or))
            return left;
        return isTrue(evaluate(*n.right, ctx));
    }
    const QVariant r = evaluate(*n.right, ctx);
    if (const auto order = comparison(n.op)) {
        const int c = compareValues(l, r);
        return order(c);
    }
    if (n.op == Op::Add) {
        // Adds when both sides read as numbers and joins them as text otherwise: '2' + '3' is 5,
        // 'A' + 1 is "A1".
        const auto a = arithmeticValue(l), b = arithmeticValue(r);
        if (a && b)
            return QVariant::fromValue(*a + *b);
        return asText(l) + asText(r);
    }
    const Decimal a = requireNumber(l), b = requireNumber(r);
    switch (n.op) {
    case Op::Sub: return QVariant::fromValue(a - b);
    case Op::Mul: return QVariant::fromValue(a * b);
    case Op::Div: return QVariant::fromValue(a / b); // throws on zero
    case Op::IntDiv:
    case Op::Mod: {
        if (b.isZero())
            throw std::domain_error("division by zero");
        // Both operators share the whole quotient: for 17 and 5, 3.4 becomes 3, so div gives 3 and
        // mod gives 17 - 3 * 5 = 2.
        const Decimal quotient = (a / b).rounded(0, Decimal::Rounding::Down);
        return QVariant::fromValue(n.op == Op::IntDiv ? quotient : a - quotient * b);
    }
    default: throw std::domain_error("bad operator");
    }
}

} // namespace

QVariant evaluate(const ExprNode &root, const ExpressionContext &ctx)
{
    // A chain a + b + c ... hangs off the left sides: walked down in a loop,
    // then applied from its first operand on.
    QVarLengthArray<const ExprNode *, 8> chain;
    const ExprNode *n = &root;
    for (; isBinary(n->op); n = n->left.get())
        chain.append(n);
    QVariant value = evaluateOperand(*n, ctx);
    // The chain was collected from the last operator to the first, so it is applied backwards. For
    // 10 - 3 - 2 it holds the "- 2" node and then the "- 3" node; starting from 10, the loop gives
    // 7 and then 5.
    for (qsizetype i = chain.size() - 1; i >= 0; --i)
        value = applyOperator(*chain[i], value, ctx);
    return value;
}
