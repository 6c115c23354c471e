/*
 * Builds the formula texts of an order by combining those of the order below, and writes them as
 * one CRLF text through a FileReplacement, so a failed write leaves an existing list alone.
 */
#include "FormulaList.h"


namespace formulon {

namespace {

constexpr const char* Atoms[] = {"E", "PI", "X"};
constexpr const char* UnaryBuilders[] = {"-", "SIN", "COS", "TG", "SQR", "LN", "ATN"};
constexpr const char* BinaryOperators[] = {"+", "-", "*", "/", "^"};

} // namespace

// Each order is the previous list, then 7 unary forms of each text, then 5 operators over each
// ordered pair: c * (5c + 8) texts, so 3 gives 3 * 23 = 69 and 69 gives 69 * 353 = 24357. Repeats
// are kept: order 3 carries X + X over from order 2 and builds it again from X and X.
std::vector<std::string> GenerateFormulas(int order)
{
    if (order < MinOrder || order > MaxOrder)
        return {};
    if (order == 1)
        return {std::begin(Atoms), std::end(Atoms)};

    const std::vector<std::string> previous = GenerateFormulas(order - 1);
    const size_t c = previous.size();
    std::vector<std::string> list;
    list.reserve(c * (5 * c + 8));
    list = previous;
    for (const char* u : UnaryBuilders) {
        const std::string builder(u);
        // The minus goes in front bare, so X + X becomes -X + X, while SIN gives SIN(X + X).
        for (const std::string& p : previous)
            list.push_back(builder == "-" ? "-" + p : builder + "(" + p + ")");
    }
    // No parentheses around operands: the evaluator's precedence decides what they mean.
    for (const char* o : BinaryOperators) {
        const std::string sign = std::string(" ") + o + " ";
        for (const std::string& a : previous) {
            for (const std::string& b : previous)
                list.push_back(a + sign + b);
        }
    }
    return list;
}

QString NotRegularMessage(const FilePath& path)
{
    return path.Shown() + QStringLiteral(" is not a regular file!");
}

QString WriteFormulaList(int order, const FilePath& path)
{
    const std::vector<std::string> list = GenerateFormulas(order);
    // Only an order out of range gives an empty list.
    if (list.empty())
        return QStringLiteral("Input an integer value from 1 to 3");

    std::string text;
    for (const std::string& formula : list) {
        text += formula;
        text += "\r\n";
    }
    // Writing into a FIFO or a device would wait or go nowhere.
    if (KindOf(path) == FileKind::Special)
        return NotRegularMessage(path);
    FileReplacement file(path);
    if (!file.Open())
        return path.Shown() + QStringLiteral(" could not be written!");
    file.Write(text.data(), text.size());
    if (!file.Commit())
        return path.Shown() + QStringLiteral(" could not be written!");
    return {};
}

} // namespace formulon
