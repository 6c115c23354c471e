#pragma once
// The operator and function tables of the evaluator: codes, names, and the checked
// arithmetic of every operation. A false return means the operation failed.

#include <string_view>

namespace formulon::arith {

// Fixed literals, not the full-precision values.
inline constexpr double Pi = 3.14159265358979;
inline constexpr double E = 2.71828182845905;
inline constexpr double HalfPi = 1.570796326794895;
inline constexpr double DegreesPerRadian = 57.29577951308238;
inline constexpr double RadiansPerDegree = 0.017453292519943278;

inline constexpr int FnLog = 27;
inline constexpr int FnRandom = 34;

// Operator code of a sign ("+" 0 ... "^" 6), or -1.
int OperatorCode(char sign);
// How tightly a sign binds: 1 for + -, 2 for * / \ %, 3 for ^, 0 for anything else.
int OperatorLevel(char sign);

// The function a text begins with, tried in the classic order of prefixes; -1 for none.
int MatchFunction(std::string_view text);
// Number of arguments of a function code (2 for LOG and RANDOM, else 1).
inline int ArgumentCount(int function) { return function == FnLog || function == FnRandom ? 2 : 1; }

// a op b. Fails on the cases of the operator table and on any result that is not a
// finite number.
bool ApplyBinary(int op, double a, double b, double& result);
// function(x, y); `draw` is the uniform [0, 1) number RANDOM uses.
bool ApplyFunction(int function, double x, double y, double draw, double& result);

} // namespace formulon::arith
