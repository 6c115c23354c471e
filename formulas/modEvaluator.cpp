/*
 * Parses an expression by recursive descent into a flat node array, computing values as it goes,
 * and can recompute that array later with changed variables. Compile hands the text to ParseNode,
 * which splits off operators, signs, brackets and functions and recurses into the parts, partly
 * through ParseBinary and ParseFunction. ParseNode returns a node index, 0 for an empty text or -1
 * for a failure, and a failure in any part gives up the whole expression. Compiling and
 * recomputing share the variable table and the random generator, so both read current values and
 * both advance the sequence of draws.
 */
#include "modEvaluator.h"

#include "Arithmetic.h"

#include <charconv>
#include <cmath>

namespace formulon {

namespace {

std::string_view TrimLeft(std::string_view s)
{
    while (!s.empty() && s.front() == ' ')
        s.remove_prefix(1);
    return s;
}

std::string_view TrimRight(std::string_view s)
{
    while (!s.empty() && s.back() == ' ')
        s.remove_suffix(1);
    return s;
}

std::string_view Trim(std::string_view s) { return TrimRight(TrimLeft(s)); }

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Plain decimal numbers only: optional sign, digits, optional point and exponent.
// "1E" is not a number (it is a name), nor are hexadecimal or grouped forms.
bool ReadNumber(std::string_view s, double& out, bool& overflow)
{
    overflow = false;
    size_t i = 0;
    const size_t n = s.size();
    if (i < n && (s[i] == '+' || s[i] == '-'))
        ++i;
    size_t digits = 0;
    while (i < n && IsDigit(s[i]))
        ++i, ++digits;
    if (i < n && s[i] == '.') {
        ++i;
        while (i < n && IsDigit(s[i]))
            ++i, ++digits;
    }
    if (digits == 0)
        return false;
    if (i < n && s[i] == 'E') {
        ++i;
        if (i < n && (s[i] == '+' || s[i] == '-'))
            ++i;
        size_t expDigits = 0;
        while (i < n && IsDigit(s[i]))
            ++i, ++expDigits;
        if (expDigits == 0)
            return false;
    }
    if (i != n)
        return false;
    // from_chars reads a leading minus but rejects a plus, so the plus goes first.
    if (s.front() == '+')
        s.remove_prefix(1);
    const auto r = std::from_chars(s.data(), s.data() + s.size(), out);
    // The flag lets ParseNode tell a number outside the range of double from a text that is no
    // number at all and may still be a name.
    if (r.ec != std::errc() || !std::isfinite(out)) {
        overflow = true;
        return false;
    }
    return true;
}

} // namespace

// Counts only commas outside inner brackets. For "LOG(8, 2)" the last character and everything up
// to the first bracket go, which leaves "8, 2"; argument 2 is then " 2", and its blank is trimmed
// by ParseNode. An argument made of blanks alone passes here, but ParseNode returns 0 for it and
// ParseFunction fails.
std::string GetArgument(std::string_view text, int n)
{
    if (!text.empty())
        text.remove_suffix(1);  // the closing parenthesis
    const size_t open = text.find('(');
    if (open != std::string_view::npos)
        text.remove_prefix(open + 1);
    int depth = 0;
    int current = 1;
    std::string argument;
    for (char c : text) {
        if (c == '(')
            ++depth;
        else if (c == ')')
            --depth;
        if (c == ',' && depth == 0) {
            ++current;
            continue;
        }
        if (current == n)
            argument += c;
    }
    if (argument.empty())
        throw EvaluatorError(ErrorParameterNotOptional, "Parameter not optional");
    return argument;
}

double modEvaluator::Evaluate(std::string_view text)
{
    if (text.empty())
        return 0;
    try {
        const CompiledExpr expr = Compile(text);
        // A text of blanks compiles without an error but leaves no node, so Count must be tested
        // before node 1 is read.
        if (expr.Error || expr.Count < 1)
            return 0;
        return expr.Nodes[1].Value;
    } catch (const EvaluatorError&) {
        return 0;
    }
}

CompiledExpr modEvaluator::Compile(std::string_view text)
{
    CompiledExpr expr;
    try {
        // Formulas are raised to capitals while the variable table compares names exactly, so
        // variables have to be set under names in capitals to be found.
        std::string upper(Trim(text));
        for (char& c : upper) {
            if (c >= 'a' && c <= 'z')
                c = static_cast<char>(c - 'a' + 'A');
        }
        if (ParseNode(expr, upper, 0) < 0)
            expr.Error = true;
    } catch (...) {
        throw EvaluatorError(ErrorInExpression, "Error in expression");
    }
    return expr;
}

// Returns an index and not a reference, because the array may move whenever a further node is
// added; callers reach their node through expr.Nodes again after parsing an operand. Count stays
// the index of the last node.
int modEvaluator::NewNode(CompiledExpr& expr, int kind, int code)
{
    ExprNode node;
    node.Kind = kind;
    if (kind == 2)
        node.UnaryOp = code;
    else if (kind == 3)
        node.BinaryOp = code;
    else if (kind == 4)
        node.Function = code;
    expr.Nodes.push_back(std::move(node));
    return ++expr.Count;
}

// Appends the node before its operands, so the node of a whole text precedes its parts.
int modEvaluator::ParseBinary(CompiledExpr& expr, int op, std::string_view left,
                              std::string_view right, int depth)
{
    const int index = NewNode(expr, 3, op);
    const int child1 = ParseNode(expr, left, depth);
    if (child1 < 0)
        return child1;
    expr.Nodes[index].Child1 = child1;
    const int child2 = ParseNode(expr, right, depth);
    if (child2 < 0)
        return child2;
    expr.Nodes[index].Child2 = child2;
    // An empty pair of brackets gives index 0, so "2-()" fails here instead of computing with the
    // unused slot 0.
    if (child1 == 0 || child2 == 0)
        return -1;
    double value;
    if (!arith::ApplyBinary(op, expr.Nodes[child1].Value, expr.Nodes[child2].Value, value))
        return -1;
    expr.Nodes[index].Value = value;
    return index;
}

int modEvaluator::ParseFunction(CompiledExpr& expr, int function, std::string_view text,
                                int depth)
{
    const int index = NewNode(expr, 4, function);
    // The string from GetArgument lives until ParseNode returns, and a variable node copies its
    // name, so no node keeps a view into it.
    const int child1 = ParseNode(expr, GetArgument(text, 1), depth);
    if (child1 <= 0)
        return -1;
    expr.Nodes[index].Child1 = child1;
    double y = 0;
    if (arith::ArgumentCount(function) == 2) {
        const int child2 = ParseNode(expr, GetArgument(text, 2), depth);
        if (child2 <= 0)
            return -1;
        expr.Nodes[index].Child2 = child2;
        y = expr.Nodes[child2].Value;
    }
    // Only RANDOM takes a draw; other functions leave the generator's sequence where it is.
    const double draw = function == arith::FnRandom ? Random() : 0;
    double value;
    if (!arith::ApplyFunction(function, expr.Nodes[child1].Value, y, draw, value))
        return -1;
    expr.Nodes[index].Value = value;
    return index;
}

int modEvaluator::ParseNode(CompiledExpr& expr, std::string_view text, int depth)
{
    try {
        for (;;) {
            // Depth grows with each recursion and also with each bracket pair peeled by this loop,
            // so both count towards MaxDepth.
            if (++depth > MaxDepth)
                return -1;
            text = Trim(text);
            if (text.empty())
                return 0;

            // The rightmost sign of the loosest level splits: operators associate left.
            for (int level = 1; level <= 3; ++level) {
                // Scanning runs from right to left, so a closing bracket raises the nesting and an
                // opening one lowers it; only signs at nesting 0 may split.
                int nesting = 0;
                for (size_t pos = text.size(); pos-- > 0;) {
                    const char c = text[pos];
                    if (c == ')')
                        ++nesting;
                    else if (c == '(')
                        --nesting;
                    if (nesting != 0 || pos + 1 == text.size() ||
                        arith::OperatorLevel(c) != level)
                        continue;
                    const std::string_view left = TrimRight(text.substr(0, pos));
                    // A sign with nothing before it cannot be a binary operator; a leading minus
                    // is handled after the loop.
                    if (left.empty())
                        continue;
                    // A minus after another sign belongs to the operand that follows.
                    if (c == '-' && arith::OperatorCode(left.back()) >= 0)
                        continue;
                    // "8-3-2" splits at its last minus into "8-3" and "2", giving 3. In "2--3" the
                    // second minus is passed over and the first one splits, giving 2 - (-3) = 5.
                    return ParseBinary(expr, arith::OperatorCode(c), left,
                                       text.substr(pos + 1), depth);
                }
            }

            // Reached only when no binary operator splits the text, so a leading minus binds
            // tighter than they do: "-2-3" is (-2)-3.
            if (text.front() == '-') {
                const int index = NewNode(expr, 2, 0);
                const int child = ParseNode(expr, TrimLeft(text.substr(1)), depth);
                if (child <= 0)
                    return -1;
                expr.Nodes[index].Child1 = child;
                expr.Nodes[index].Value = -expr.Nodes[child].Value;
                return index;
            }

            // A text such as "(1)-(2)" also begins and ends with brackets, but it was already
            // split at its minus, so its outer characters are not peeled as a pair.
            if (text.size() >= 2 && text.front() == '(' && text.back() == ')') {
                text = text.substr(1, text.size() - 2);
                continue;
            }
            break;
        }

        double number;
        bool overflow;
        if (ReadNumber(text, number, overflow)) {
            const int index = NewNode(expr, 0, 0);
            expr.Nodes[index].Constant = number;
            expr.Nodes[index].Value = number;
            return index;
        }
        // Without this stop a number out of range would go on as a name and could end up as a
        // variable worth 0.
        if (overflow)
            return -1;

        if (text == "PI" || text == "E") {
            const int index = NewNode(expr, 0, 0);
            const double value = text == "PI" ? arith::Pi : arith::E;
            expr.Nodes[index].Constant = value;
            expr.Nodes[index].Value = value;
            return index;
        }

        const int function = arith::MatchFunction(text);
        if (function >= 0)
            return ParseFunction(expr, function, text, depth);

        // Any other text is a variable; an unknown one stands for 0 until it exists.
        const int index = NewNode(expr, 1, 0);
        // A known variable is stored by its table index, which spares Reevaluate the name search.
        // With index 0 the name is looked up at each recomputation, so a variable added after
        // compiling is still found.
        const int variable = FindVariable(text);
        ExprNode& node = expr.Nodes[index];
        node.Name = std::string(text);
        node.Child1 = variable;
        node.Value = variable ? Variables[variable - 1].Value : VariableValue(text);
        return index;
    } catch (...) {
        // The exception of GetArgument for an empty argument also ends here and becomes an
        // ordinary parse failure.
        return -1;
    }
}

double modEvaluator::Reevaluate(CompiledExpr& expr, int i)
{
    if (i < 1 || i > expr.Count)
        return 0;
    // The reference survives the recursive calls because recomputing adds no nodes.
    ExprNode& node = expr.Nodes[i];
    double result;
    switch (node.Kind) {
    case 0:
        result = node.Constant;
        break;
    case 1:
        if (node.Child1 == 0)
            result = VariableValue(node.Name);
        else if (node.Child1 > static_cast<int>(Variables.size()))
            return 0;  // the table was cleared since compiling
        else
            result = Variables[node.Child1 - 1].Value;
        break;
    case 2:
        result = -Reevaluate(expr, node.Child1);
        break;
    case 3: {
        // The right operand is recomputed first; when both contain RANDOM, this order decides
        // which one gets the next draw.
        const double b = Reevaluate(expr, node.Child2);
        const double a = Reevaluate(expr, node.Child1);
        // The parent node goes on computing with this 0, whereas the same failure while compiling
        // gives up the whole expression.
        if (!arith::ApplyBinary(node.BinaryOp, a, b, result))
            return 0;
        break;
    }
    case 4: {
        const double x = Reevaluate(expr, node.Child1);
        const double y =
            arith::ArgumentCount(node.Function) == 2 ? Reevaluate(expr, node.Child2) : 0;
        const double draw = node.Function == arith::FnRandom ? Random() : 0;
        if (!arith::ApplyFunction(node.Function, x, y, draw, result))
            return 0;
        break;
    }
    default:
        return 0;
    }
    node.Value = result;
    return result;
}

// Dropping 11 of 64 bits leaves an integer below 2^53, which a double holds exactly, so the
// largest result is 1 - 2^-53 and rounding cannot reach 1.
double modEvaluator::Random()
{
    // 53 random bits: uniform in [0, 1).
    return static_cast<double>(Generator() >> 11) * 0x1.0p-53;
}

int modEvaluator::SetVariable(std::string_view name, double value)
{
    const int index = FindVariable(name);
    if (index) {
        Variables[index - 1].Value = value;
        return index;
    }
    // Appending keeps earlier indexes valid, including those stored in compiled nodes.
    // ClearVariables ends that: after a refill an old index means whatever variable now has that
    // place, so formulas need compiling again.
    Variables.push_back(Variable{std::string(name), value});
    return static_cast<int>(Variables.size());
}

// Hands back the old value so that a second call can restore it. An unknown name is not added, and
// its 0 looks the same as a stored 0.
double modEvaluator::SwapVariable(std::string_view name, double value)
{
    const int index = FindVariable(name);
    if (!index)
        return 0;
    const double previous = Variables[index - 1].Value;
    Variables[index - 1].Value = value;
    return previous;
}

int modEvaluator::FindVariable(std::string_view name) const
{
    for (size_t i = 0; i < Variables.size(); ++i) {
        if (Variables[i].Name == name)
            return static_cast<int>(i + 1);
    }
    return 0;
}

double modEvaluator::VariableValue(std::string_view name) const
{
    const int index = FindVariable(name);
    return index ? Variables[index - 1].Value : 0;
}

void modEvaluator::ClearVariables()
{
    Variables.clear();
}

} // namespace formulon
