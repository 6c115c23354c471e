// The evaluator: precedence, the minus rules, functions and constants, failures at
// compile time versus recomputation, and the variable table.
#include "modEvaluator.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

using namespace formulon;

namespace {

struct Case {
    const char* Text;
    double Value;   // what Evaluate gives
    bool Fails;     // Compile sets Error
};

const Case Cases[] = {
    {"2+3*4", 14, false},
    {"2^3^2", 64, false},                 // left-associative
    {"10-4-3", 3, false},
    {"-2^2", 4, false},                   // the leading minus belongs to the left operand
    {"-X*2", 0, false},
    {"(1+2)*(3+4)", 21, false},           // outer parentheses are not one pair
    {"((2))", 2, false},
    {"2*-3", -6, false},                  // a minus after a sign is the operand's
    {"5 - -3", 8, false},
    {"2^-1", 0.5, false},
    {"--E", 2.71828182845905, false},
    {"-E + E", 0, false},
    {"pi", 3.14159265358979, false},      // the literal, not full-precision pi
    {"E", 2.71828182845905, false},
    {"sin(pi)", std::sin(3.14159265358979), false},
    {"SIN(PI)", std::sin(3.14159265358979), false},
    {"ln(0)", 0, true},
    {"LN(E)", std::log(2.71828182845905), false},
    {"LOG(8, 2)", 3, false},
    {"LOG(8)", 0, true},                  // Parameter not optional
    {"LOG(8, 1)", 0, true},
    {"ASIN(2)", 0, false},                // out of range is 0, not a failure
    {"ARCSIN(1)", 1.570796326794895, false},
    {"ACOS(0)", 1.570796326794895, false},
    {"ARCCOS(-1)", 3.14159265358979, false},
    {"ARCCTG(0)", 1.570796326794895, false},
    {"ATAN(1)", std::atan(1.0), false},
    {"TG(1)", std::tan(1.0), false},
    {"COT(0)", 0, true},
    {"CTG(1)", 1 / std::tan(1.0), false},
    {"7.5 \\ 2", 4, false},               // ties round to even before dividing
    {"6.5 \\ 2", 3, false},
    {"-7 \\ 2", -3, false},               // truncates toward zero
    {"5 \\ 0.4", 0, true},                // the divisor rounds to 0
    {"-7 % 3", -1, false},                // the sign of a
    {"7 % 0", 0, true},
    {"3000000000 \\ 2", 0, true},         // does not fit in 32 bits
    {"1/0", 0, true},
    {"(-8)^0.5", 0, true},
    {"(-2)^3", -8, false},
    {"0^-1", 0, true},
    {"EXP(1000)", 0, true},               // overflow
    {"EXP(1)", std::exp(1.0), false},
    {"SQR(16)", 4, false},
    {"SQRT(16)", 4, false},               // a name that only begins like a function
    {"SQR(-1)", 0, true},
    {"INT(-2.5)", -3, false},
    {"ABS(-3)", 3, false},
    {"SGN(-3)", -1, false},
    {"TODEG(PI)", 3.14159265358979 * 57.29577951308238, false},
    {"RAD(180)", 180 * 0.017453292519943278, false},
    {"LG(1000)", std::log(1000.0) / std::log(10.0), false},
    {"FOO", 0, false},                    // an unknown name stands for 0
    {"1E-5", -5, false},                  // the name 1E minus 5
    {"1.5E3", 1500, false},
    {"1E999", 0, true},
    {"", 0, false},
    {"   ", 0, false},
    {"()", 0, false},                     // no node: Evaluate gives 0
    {"2*()", 0, true},                    // reading node 0 fails
    {"SIN()", 0, true},
    {"-", 0, true},
};

TEST(Evaluator, CasesTable)
{
    for (const Case& c : Cases) {
        modEvaluator ev;
        SCOPED_TRACE(c.Text);
        EXPECT_NEAR(ev.Evaluate(c.Text), c.Value, 1e-12);
        EXPECT_EQ(ev.Compile(c.Text).Error, c.Fails);
    }
}

TEST(Evaluator, NodeOneIsTheRootAndPartsFollow)
{
    modEvaluator ev;
    const CompiledExpr e = ev.Compile("2+3*4");
    ASSERT_EQ(e.Count, 5);
    EXPECT_EQ(e.Nodes[1].Kind, 3);
    EXPECT_EQ(e.Nodes[1].BinaryOp, 0);
    EXPECT_EQ(e.Nodes[1].Child1, 2);
    EXPECT_EQ(e.Nodes[1].Child2, 3);
    EXPECT_EQ(e.Nodes[3].BinaryOp, 2);
    EXPECT_EQ(e.Nodes[1].Value, 14);
}

TEST(Evaluator, UnknownNameFollowsTheVariableOnceItExists)
{
    modEvaluator ev;
    CompiledExpr e = ev.Compile("FOO + 1");
    ASSERT_FALSE(e.Error);
    EXPECT_EQ(e.Nodes[1].Value, 1);
    ev.SetVariable("FOO", 5);
    EXPECT_EQ(ev.Evaluate("foo + 1"), 6);
    EXPECT_EQ(ev.Reevaluate(e, 1), 6);
}

TEST(Evaluator, RecomputationCountsFailuresAsZeroWithoutStoring)
{
    modEvaluator ev;
    ev.SetVariable("X", 2);
    CompiledExpr e = ev.Compile("1/X");
    ASSERT_FALSE(e.Error);
    ev.SetVariable("X", 0);
    EXPECT_EQ(ev.Reevaluate(e, 1), 0);
    EXPECT_EQ(e.Nodes[1].Value, 0.5);  // the failing node keeps its last value
    EXPECT_TRUE(ev.Compile("1/X").Error);

    // The parent goes on with 0: 1 + SQR(-1) recomputes to 1.
    ev.SetVariable("X", 4);
    CompiledExpr s = ev.Compile("1 + SQR(PI - X)");
    EXPECT_TRUE(s.Error);
    ev.SetVariable("X", 1);
    s = ev.Compile("1 + SQR(PI - X)");
    ASSERT_FALSE(s.Error);
    ev.SetVariable("X", 4);
    EXPECT_EQ(ev.Reevaluate(s, 1), 1);
}

TEST(Evaluator, RecomputationAfterClearingIsSafe)
{
    modEvaluator ev;
    ev.SetVariable("X0", 3);
    CompiledExpr e = ev.Compile("X0 * 2");
    ev.ClearVariables();
    EXPECT_EQ(ev.VariableCount(), 0);
    EXPECT_EQ(ev.Reevaluate(e, 1), 0);
    EXPECT_EQ(ev.Reevaluate(e, 0), 0);
    EXPECT_EQ(ev.Reevaluate(e, 99), 0);
}

TEST(Evaluator, VariableTable)
{
    modEvaluator ev;
    EXPECT_EQ(ev.SetVariable("A", 1), 1);
    EXPECT_EQ(ev.SetVariable("B", 2), 2);
    EXPECT_EQ(ev.SetVariable("A", 7), 1);
    EXPECT_EQ(ev.FindVariable("B"), 2);
    EXPECT_EQ(ev.FindVariable("b"), 0);  // names compare exactly
    EXPECT_EQ(ev.SwapVariable("A", 9), 7);
    EXPECT_EQ(ev.VariableValue("A"), 9);
    EXPECT_EQ(ev.SwapVariable("C", 1), 0);
    EXPECT_EQ(ev.VariableCount(), 2);  // Swap creates nothing
    EXPECT_EQ(ev.VariableValue("C"), 0);
}

TEST(Evaluator, GetArgumentAndItsError)
{
    EXPECT_EQ(GetArgument("LOG(8, 2)", 1), "8");
    EXPECT_EQ(GetArgument("LOG(8, 2)", 2), " 2");
    EXPECT_EQ(GetArgument("RANDOM(LOG(8,2),3)", 1), "LOG(8,2)");
    try {
        GetArgument("LOG(8)", 2);
        FAIL() << "no error";
    } catch (const EvaluatorError& e) {
        EXPECT_EQ(e.Number, -2147221502);
        EXPECT_STREQ(e.what(), "Parameter not optional");
    }
}

TEST(Evaluator, RandomRepeatsItsSequenceInEveryRun)
{
    modEvaluator a, b;
    double first = a.Evaluate("RANDOM(10, 20)");
    EXPECT_GE(first, 10);
    EXPECT_LT(first, 20);
    EXPECT_EQ(first, b.Evaluate("RANDOM(10, 20)"));
    CompiledExpr e = a.Compile("RANDOM(0, 1)");
    EXPECT_NE(a.Reevaluate(e, 1), a.Reevaluate(e, 1));  // drawn anew each time
}

// Any text: no crash, no hang, and deep nesting fails instead of exhausting the stack.
TEST(Evaluator, SurvivesAnyText)
{
    modEvaluator ev;
    EXPECT_EQ(ev.Evaluate(std::string(20000, '(') + "1" + std::string(20000, ')')), 0);
    EXPECT_EQ(ev.Evaluate(std::string(50000, '-') + "1"), 0);
    std::string chain = "1";
    for (int i = 0; i < 5000; ++i)
        chain += "+1";
    EXPECT_TRUE(ev.Compile(chain).Error);
    EXPECT_EQ(ev.Evaluate("SIN(SIN(SIN(1)))"), std::sin(std::sin(std::sin(1.0))));

    const std::string alphabet = "0123456789.+-*/\\%^(), EPIXSINLOGRANDOMxe\t";
    std::mt19937 rng(7);
    for (int i = 0; i < 20000; ++i) {
        std::string text(rng() % 40, ' ');
        for (char& c : text)
            c = i % 2 ? alphabet[rng() % alphabet.size()] : static_cast<char>(rng());
        CompiledExpr e = ev.Compile(text);
        ev.Reevaluate(e, 1);
        (void)ev.Evaluate(text);
    }
}

} // namespace
