// The evaluator's pipeline: the rewrites of the whole text, then a tree built node by
// node (each node rewrites its own text before it splits it), then one evaluation.
#include "evalexp.h"

#include "evalops.h"
#include "evaltext.h"
#include "numrules.h"
#include "shared/core/numtext.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

namespace zant {

using evalops::Op;
using namespace evaltext;

namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr size_t npos = Str::npos;

struct FunctionName {
    View name;
    Op op;
    int operands;
};

// In the order in which names are tried: the first that starts the text decides.
constexpr FunctionName kFunctions[] = {
    {u"sin", Op::Sin, 1}, {u"cos", Op::Cos, 1}, {u"tan", Op::Tan, 1}, {u"cot", Op::Cot, 1},
    {u"sqrt", Op::Sqrt, 1}, {u"sqr", Op::Sqr, 1},
    {u"arcsin", Op::ArcSin, 1}, {u"arccos", Op::ArcCos, 1},
    {u"arctan", Op::ArcTan, 1}, {u"arccot", Op::ArcCot, 1},
    {u"random", Op::Random, 1}, {u"sgn", Op::Sgn, 1}, {u"exp", Op::Exp, 1},
    {u"rst", Op::Rst, 1}, {u"abs", Op::Abs, 1}, {u"trunc", Op::Trunc, 1}, {u"ln", Op::Ln, 1},
    {u"if", Op::If, 2}, {u"min", Op::Min, 2}, {u"max", Op::Max, 2},
    {u"roundn", Op::RoundN, 2}, {u"roundN", Op::RoundN, 2},
    {u"randr", Op::RandR, 2}, {u"randR", Op::RandR, 2},
    {u"cmmdc", Op::Cmmdc, 2}, {u"cmmmc", Op::Cmmmc, 2},
    {u"snapb", Op::Snapb, 2}, {u"snabp", Op::Snabp, 3},
    {u"randg", Op::RandG, 2}, {u"randG", Op::RandG, 2},
    {u"power", Op::Power, 2}, {u"atan2", Op::Atan2, 2},
    {u"round", Op::Round, 1}, {u"int", Op::Int, 1}, {u"fac", Op::Fac, 1},
};

// An operand as the split leaves it: a text still to read, or a value already known.
struct Operand {
    View text;
    bool known = false;
    double value = 0;
};

struct Split {
    Op op = Op::Id;
    Operand operand[3];
};

Operand known(double v)
{
    Operand o;
    o.known = true;
    o.value = v;
    return o;
}

Operand textOperand(View t)
{
    Operand o;
    o.text = t;
    return o;
}

// The binary operators in the order in which they are tried.
constexpr View kOperators[] = {u"+", u"-", u"*", u"/", u"mod", u"div", u"^"};

// For each operator, its rightmost occurrence that is followed by as many "(" as ")".
// Returns the index of the first operator (in kOperators order) that has one.
int findTopLevelOperator(View t, size_t &position)
{
    constexpr int count = int(std::size(kOperators));
    size_t found[count];
    std::fill(std::begin(found), std::end(found), npos);
    int remaining = count;
    // The count of "(" minus ")" in t from i+1, i+2 and i+3 on, kept as the scan moves
    // left: one-character operators need the first, "mod" and "div" the third.
    const size_t n = t.size();
    int after1 = 0, after2 = 0, after3 = 0;
    for (size_t i = n; i-- > 0 && remaining > 0;) {
        const char16_t c = t[i];
        int op = -1;
        switch (c) {
        case u'+': op = 0; break;
        case u'-': op = 1; break;
        case u'*': op = 2; break;
        case u'/': op = 3; break;
        case u'^': op = 6; break;
        case u'm':
            if (i + 3 <= n && t.substr(i, 3) == u"mod")
                op = 4;
            break;
        case u'd':
            if (i + 3 <= n && t.substr(i, 3) == u"div")
                op = 5;
            break;
        default: break;
        }
        if (op >= 0 && found[op] == npos) {
            const int balance = (op == 4 || op == 5) ? after3 : after1;
            if (balance == 0) {
                found[op] = i;
                --remaining;
                // "+" is tried first: its rightmost top-level place decides at once,
                // so a long sum is not scanned to its start at every split.
                if (op == 0)
                    break;
            }
        }
        after3 = after2;
        after2 = after1;
        after1 += c == u'(' ? 1 : (c == u')' ? -1 : 0);
    }
    for (int k = 0; k < count; ++k) {
        if (found[k] != npos) {
            position = found[k];
            return k;
        }
    }
    return -1;
}

constexpr Op kOperatorOps[] = {Op::Add, Op::Sub, Op::Mul, Op::Div, Op::Mod, Op::IntDiv, Op::Pow};

// Splits a node's text into its operation and operand texts. The views point into s,
// from which the blanks are removed first.
Split analyse(Str &s)
{
    s.erase(std::remove(s.begin(), s.end(), u' '), s.end());
    View t(s);
    Split split;
    for (;;) {
        if (t.empty()) {
            split.operand[0] = known(0);
            return split;
        }
        double value;
        if (plainNumber(t, value)) {
            split.operand[0] = known(value);
            return split;
        }
        size_t pos = 0;
        const int op = findTopLevelOperator(t, pos);
        if (op >= 0) {
            split.op = kOperatorOps[op];
            split.operand[0] = textOperand(t.substr(0, pos));
            split.operand[1] = textOperand(t.substr(pos + kOperators[op].size()));
            return split;
        }
        if (t.front() != u'(')
            break;
        t = t.size() >= 2 ? t.substr(1, t.size() - 2) : View();
    }
    for (const FunctionName &f : kFunctions) {
        if (t.substr(0, f.name.size()) != f.name)
            continue;
        split.op = f.op;
        if (f.operands == 1) {
            split.operand[0] = textOperand(t.substr(f.name.size()));
            return split;
        }
        // From after the name's bracket to the second-last character, split at the
        // first comma (snabp splits its second part once more).
        const size_t from = f.name.size() + 1;
        const View inner = t.size() > from + 1 ? t.substr(from, t.size() - from - 1) : View();
        const size_t comma = inner.find(u',');
        split.operand[0] = textOperand(comma == npos ? View() : inner.substr(0, comma));
        const View rest = comma == npos ? inner : inner.substr(comma + 1);
        if (f.operands == 2) {
            split.operand[1] = textOperand(rest);
        } else {
            const size_t comma2 = rest.find(u',');
            split.operand[1] = textOperand(comma2 == npos ? View() : rest.substr(0, comma2));
            split.operand[2] = textOperand(comma2 == npos ? rest : rest.substr(comma2 + 1));
        }
        return split;
    }
    if (t == u"pi") {
        split.operand[0] = known(3.14159265358979);
    } else if (t == u"e") {
        split.operand[0] = known(2.71828182845905);
    } else if (const auto roman = evalops::romanValue(t)) {
        split.operand[0] = known(*roman);
    } else {
        split.operand[0] = known(kInf);
    }
    return split;
}

// What one call of EvalSt may spend: the node texts it reads, summed. A node rewrites
// every "-(" of its text to "0-(", so deeply nested brackets make texts that grow with
// the depth; the budget keeps such input to a bounded time.
struct Budget {
    int64_t textLeft = kEvalMaxWork;
};

double evaluateText(Str s, int depth, Budget &budget);

// One expression tree, held in an array; a node's operands are values or other nodes.
class Tree {
public:
    explicit Tree(Budget &budget) : m_budget(budget) {}

    int build(Str s, int depth);
    double evaluate(int index) const;

private:
    struct Node {
        Op op = Op::Id;
        int child[3] = {-1, -1, -1};
        double value[3] = {kInf, kInf, kInf};
    };

    // The first place of each operator in a flat text (kOperators order; npos when absent).
    struct FlatIndex {
        size_t first[std::size(kOperators)];
    };
    int buildFlat(View t, int depth, const FlatIndex &index);
    int addNode(const Split &split, int depth, const FlatIndex *flat);

    bool rewriteSuperscriptGroups(Str &s, int depth);
    int constant(double v);

    std::vector<Node> m_nodes;
    Budget &m_budget;
};

int Tree::constant(double v)
{
    Node node;
    node.value[0] = v;
    m_nodes.push_back(node);
    return int(m_nodes.size()) - 1;
}

// "⁽...⁾" groups are evaluated now, as whole expressions, and become "^(value)". An
// unbalanced group leaves false: the node's value is then +INF.
bool Tree::rewriteSuperscriptGroups(Str &s, int depth)
{
    for (size_t open = s.find(kSuperscriptOpen); open != npos; open = s.find(kSuperscriptOpen)) {
        int level = 0;
        size_t close = npos;
        for (size_t k = open; k < s.size(); ++k) {
            if (s[k] == kSuperscriptOpen)
                ++level;
            else if (s[k] == kSuperscriptClose && --level == 0) {
                close = k;
                break;
            }
        }
        if (close == npos)
            return false;
        Str inner = s.substr(open + 1, close - open - 1);
        for (char16_t &c : inner)
            c = fromSuperscript(c);
        const double v = evaluateText(std::move(inner), depth + 1, m_budget);
        Str power = u"^(";
        const std::string text = FloatToStdString(v);
        power.append(text.begin(), text.end());
        power += u')';
        s.replace(open, close - open + 1, power);
    }
    return true;
}

// A text the node rewrites cannot change: plain ASCII with no brackets and no blanks. Its
// left operand after a split is a prefix of it that, rebuilt as a node of its own, would
// come out of the rewrites unchanged, so the prefix is split in place instead of being
// copied and rewritten again: a long sum is read in one pass instead of one per term.
bool isFlat(View t)
{
    return std::all_of(t.begin(), t.end(), [](char16_t c) {
        return c < 0x80 && c != u'(' && c != u')' && c != u' ';
    });
}

int Tree::build(Str s, int depth)
{
    if (depth > kEvalMaxDepth)
        throw ExpressionLimitError(QStringLiteral("Expression nested too deeply"));
    m_budget.textLeft -= int64_t(s.size());
    if (m_budget.textLeft < 0)
        throw ExpressionLimitError(QStringLiteral("Expression too complex"));
    while (convertFirstBracket(s, false)) {}
    while (convertFirstBracket(s, true)) {}
    if (!rewriteSuperscriptGroups(s, depth))
        return constant(kInf);
    rewriteSuperscriptIntegers(s);
    if (!s.empty() && (s[0] == u'-' || s[0] == u'+'))
        s.insert(s.begin(), u'0');
    replaceAll(s, u"-(", u"0-(");

    s.erase(std::remove(s.begin(), s.end(), u' '), s.end());
    if (isFlat(s)) {
        FlatIndex index;
        for (size_t k = 0; k < std::size(kOperators); ++k)
            index.first[k] = View(s).find(kOperators[k]);
        return buildFlat(View(s), depth, index);
    }
    return addNode(analyse(s), depth, nullptr);
}

// The node of a prefix of a flat text: split as analyse() splits it. In a flat text
// every operator stands at the top level, so the first operator kind present decides
// and its rightmost place is the split; the scans of a spine of such prefixes never
// overlap.
int Tree::buildFlat(View t, int depth, const FlatIndex &index)
{
    Split split;
    double value;
    if (t.empty()) {
        split.operand[0] = known(0);
    } else if (plainNumber(t, value)) {
        split.operand[0] = known(value);
    } else {
        int op = -1;
        for (int k = 0; k < int(std::size(kOperators)) && op < 0; ++k) {
            if (index.first[k] != npos && index.first[k] + kOperators[k].size() <= t.size())
                op = k;
        }
        if (op < 0) {
            Str leaf(t);
            return addNode(analyse(leaf), depth, nullptr);
        }
        size_t pos = t.size() - kOperators[op].size();
        while (t.substr(pos, kOperators[op].size()) != kOperators[op])
            --pos;
        split.op = kOperatorOps[op];
        split.operand[0] = textOperand(t.substr(0, pos));
        split.operand[1] = textOperand(t.substr(pos + kOperators[op].size()));
    }
    return addNode(split, depth, &index);
}

// Adds the node of a split and builds its operands. With a flat index, the first operand
// is a prefix of the flat text and is split in place when its rewrites would leave it
// as it is (it does not start with a sign, which a node of its own would prefix with 0).
int Tree::addNode(const Split &split, int depth, const FlatIndex *flat)
{
    const int index = int(m_nodes.size());
    m_nodes.emplace_back();
    m_nodes[size_t(index)].op = split.op;
    for (int k = 0; k < 3; ++k) {
        const Operand &o = split.operand[k];
        double value = kInf;
        int child = -1;
        if (o.known) {
            value = o.value;
        } else if (!o.text.empty() && !plainNumber(o.text, value)) {
            if (flat && k == 0 && o.text[0] != u'-' && o.text[0] != u'+') {
                if (depth + 1 > kEvalMaxDepth)
                    throw ExpressionLimitError(QStringLiteral("Expression nested too deeply"));
                m_budget.textLeft -= int64_t(o.text.size());
                if (m_budget.textLeft < 0)
                    throw ExpressionLimitError(QStringLiteral("Expression too complex"));
                child = buildFlat(o.text, depth + 1, *flat);
            } else {
                child = build(Str(o.text), depth + 1);
            }
        }
        Node &node = m_nodes[size_t(index)];
        node.value[k] = value;
        node.child[k] = child;
    }
    return index;
}

double Tree::evaluate(int index) const
{
    const Node &node = m_nodes[size_t(index)];
    double v[3];
    for (int k = 0; k < 3; ++k)
        v[k] = node.child[k] >= 0 ? evaluate(node.child[k]) : node.value[k];
    return evalops::apply(node.op, v[0], v[1], v[2]);
}

double evaluateText(Str s, int depth, Budget &budget)
{
    if (s.empty())
        throw EmptyExpressionError();
    rewriteFactorials(s);
    rewriteAbsolutes(s);
    if (s[0] == u'-' || s[0] == u'+')
        s.insert(s.begin(), u'0');
    applyRules(s);
    Tree tree(budget);
    const int root = tree.build(std::move(s), depth);
    return tree.evaluate(root);
}

} // namespace

double EvalSt(QStringView expression)
{
    if (expression.size() > kEvalMaxLength)
        throw ExpressionLimitError(
            QStringLiteral("Expression longer than %1 characters").arg(kEvalMaxLength));
    Str s(reinterpret_cast<const char16_t *>(expression.utf16()), size_t(expression.size()));
    Budget budget;
    return evaluateText(std::move(s), 0, budget);
}

const QString &EvalExpHelp()
{
    static const QString help = QString::fromUtf16(
#include "evalhelp.inc"
    );
    return help;
}

} // namespace zant
