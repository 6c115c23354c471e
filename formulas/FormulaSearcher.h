#pragma once
// One worker of the formula search: numbers the placeholders of a list line, compiles
// it once and tries every choice of natural numbers by recomputing the compiled nodes.
// Hit lines collect in Out; OnFull, when set, takes them over once Out grows large.

#include "modEvaluator.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace formulon {

class FormulaSearcher {
public:
    FormulaSearcher(double target, double accuracy, int n, size_t flushBytes = 1 << 20)
        : Target(target), Accuracy(accuracy), N(n), FlushBytes(flushBytes) {}

    // One line of the list: evaluated as it stands when it has no capital X, otherwise
    // searched over every number choice.
    void HandleLine(std::string_view line);

    // Tries all N^k choices of a text whose placeholders are numbered X0 .. X(k-1).
    void SearchFormula(const std::string& text, int k);

    std::string Out;                            // hit lines, CRLF-ended
    std::function<void(std::string&)> OnFull;   // must empty the buffer it is given
    // Each hit's line (without its line end) as soon as it is found.
    std::function<void(std::string_view)> OnHit;
    std::int64_t FormulasFound = 0;
    std::int64_t Choices = 0;                   // recomputations and plain evaluations

private:
    void SplitAtPlaceholders(const std::string& text, int k);
    void SearchLevel(int level);
    void ReportFormula(std::string_view text, double value, double deviation);
    void ReportChoice(double value, double deviation);

    const double Target;
    const double Accuracy;
    const int N;
    const size_t FlushBytes;

    modEvaluator Evaluator;
    CompiledExpr CurrentFormula;
    std::string CurrentFormulaText;
    // CurrentFormulaText without its placeholders: Segments[j] stands before Xj.
    std::vector<std::string> Segments;
    std::vector<int> PlaceholderIndex;  // variable index of Xj
    std::vector<int> PlaceholderValue;  // current number of Xj
    std::string Numbered;
};

} // namespace formulon
