#include "FormulaSearcher.h"

#include "NumberText.h"

#include <cmath>

namespace formulon {

void FormulaSearcher::HandleLine(std::string_view line)
{
    if (line.find('X') == std::string_view::npos) {
        const double value = Evaluator.Evaluate(line);
        ++Choices;
        const double deviation = std::fabs(value - Target);
        if (deviation <= Accuracy)  // at the boundary too, unlike a searched formula
            ReportFormula(line, value, deviation);
        return;
    }
    // Every capital X gets the next number: X + X becomes X0 + X1.
    Numbered.clear();
    int k = 0;
    for (char c : line) {
        Numbered += c;
        if (c == 'X')
            Numbered += std::to_string(k++);
    }
    SearchFormula(Numbered, k);
}

void FormulaSearcher::SearchFormula(const std::string& text, int k)
{
    PlaceholderIndex.assign(k, 0);
    PlaceholderValue.assign(k, 1);
    for (int j = 0; j < k; ++j)
        PlaceholderIndex[j] = Evaluator.SetVariable("X" + std::to_string(j), 1);
    SplitAtPlaceholders(text, k);
    bool compiled = false;
    try {
        CurrentFormula = Evaluator.Compile(text);
        compiled = !CurrentFormula.Error;
    } catch (const EvaluatorError&) {
    }
    // A formula that fails with every placeholder at 1 is skipped whole.
    if (compiled) {
        CurrentFormulaText = text;
        SearchLevel(k);
    }
    Evaluator.ClearVariables();
}

// Cuts the numbered placeholders out of the text, each as a whole (X1 is not the
// beginning of X10), so a hit's text is the segments with the numbers between them.
void FormulaSearcher::SplitAtPlaceholders(const std::string& text, int k)
{
    Segments.clear();
    std::string segment;
    int j = 0;
    for (size_t pos = 0; pos < text.size();) {
        if (text[pos] == 'X' && j < k) {
            const std::string digits = std::to_string(j);
            if (text.compare(pos + 1, digits.size(), digits) == 0) {
                Segments.push_back(segment);
                segment.clear();
                pos += 1 + digits.size();
                ++j;
                continue;
            }
        }
        segment += text[pos++];
    }
    Segments.push_back(segment);
    Segments.resize(k + 1);
}

// The last placeholder varies slowest, X0 fastest.
void FormulaSearcher::SearchLevel(int level)
{
    const int variable = PlaceholderIndex[level - 1];
    int& current = PlaceholderValue[level - 1];
    for (int i = 1; i <= N; ++i) {
        Evaluator.SetVariableAt(variable, i);
        current = i;
        if (level >= 2) {
            SearchLevel(level - 1);
            continue;
        }
        const double value = Evaluator.Reevaluate(CurrentFormula, 1);
        ++Choices;
        const double deviation = std::fabs(value - Target);
        if (deviation < Accuracy)
            ReportChoice(value, deviation);
    }
}

void FormulaSearcher::ReportChoice(double value, double deviation)
{
    std::string text = Segments[0];
    for (size_t j = 0; j < PlaceholderValue.size(); ++j) {
        text += std::to_string(PlaceholderValue[j]);
        text += Segments[j + 1];
    }
    ReportFormula(text, value, deviation);
}

void FormulaSearcher::ReportFormula(std::string_view text, double value, double deviation)
{
    ++FormulasFound;
    const size_t start = Out.size();
    Out += text;
    Out += " = ";
    Out += NumberText(value);
    Out += "; Deviation = ";
    Out += NumberText(deviation);
    if (OnHit)
        OnHit(std::string_view(Out).substr(start));
    Out += "\r\n";
    if (OnFull && Out.size() >= FlushBytes)
        OnFull(Out);
}

} // namespace formulon
