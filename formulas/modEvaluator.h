#pragma once
// The arithmetic of Formulon: reads an expression text into an array of nodes, computes
// it in the same pass, and recomputes the nodes later without reading the text again.

#include <cstdint>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace formulon {

// One entry of the variable table. Names compare exactly (case-sensitive).
struct Variable {
    std::string Name;
    double Value = 0;
};

// One node of a compiled expression. Kind: 0 number or constant, 1 variable,
// 2 unary minus, 3 binary operator, 4 function.
struct ExprNode {
    int Kind = 0;
    double Value = 0;     // the value of the last evaluation
    double Constant = 0;  // kind 0
    std::string Name;     // kind 1
    int UnaryOp = 0;      // kind 2: always 0 (negation)
    int BinaryOp = 0;     // kind 3: operator code
    int Function = 0;     // kind 4: function code
    int Child1 = 0;       // operand / first argument; kind 1: variable index or 0
    int Child2 = 0;       // right operand / second argument
};

// A compiled expression, 1-based: Nodes[0] is an unused slot, node 1 is the root.
struct CompiledExpr {
    std::vector<ExprNode> Nodes{1};
    int Count = 0;
    bool Error = false;
};

// The two errors the module raises, with their classic numbers.
class EvaluatorError : public std::runtime_error {
public:
    EvaluatorError(int number, const char* text) : std::runtime_error(text), Number(number) {}
    int Number;
};
inline constexpr int ErrorInExpression = -2147221503;     // 0x80040001
inline constexpr int ErrorParameterNotOptional = -2147221502; // 0x80040002

// Argument n (1-based) of a function text such as "LOG(8, 2)". Throws
// EvaluatorError "Parameter not optional" when that argument is empty.
std::string GetArgument(std::string_view text, int n);

// The evaluator module: its variable table and its pseudo-random generator. The
// generator is never seeded, so every instance draws the same sequence. Not
// thread-safe; a parallel search gives every worker its own instance.
class modEvaluator {
public:
    // The value of a text; 0 for an empty text or when compiling fails.
    double Evaluate(std::string_view text);
    // Compiles and evaluates once with the current variables; Error set on failure.
    CompiledExpr Compile(std::string_view text);
    // Recomputes node i with the current variables. A failing node returns 0 and keeps
    // its stored value. No parsing, no allocation.
    double Reevaluate(CompiledExpr& expr, int i);

    int SetVariable(std::string_view name, double value);
    double SwapVariable(std::string_view name, double value);
    int FindVariable(std::string_view name) const;
    double VariableValue(std::string_view name) const;
    void ClearVariables();
    int VariableCount() const { return static_cast<int>(Variables.size()); }
    // Sets variable `index` (1-based, must exist): the search's inner loop.
    void SetVariableAt(int index, double value) { Variables[index - 1].Value = value; }

    // Deeper nesting than this fails to compile instead of exhausting the stack.
    static constexpr int MaxDepth = 400;

private:
    int ParseNode(CompiledExpr& expr, std::string_view text, int depth);
    int NewNode(CompiledExpr& expr, int kind, int code);
    int ParseBinary(CompiledExpr& expr, int op, std::string_view left, std::string_view right,
                    int depth);
    int ParseFunction(CompiledExpr& expr, int function, std::string_view text, int depth);
    double Random();

    std::vector<Variable> Variables;
    std::mt19937_64 Generator;
};

} // namespace formulon
