/*
 * Evaluates single steps of a formula on doubles; splitting the text and ordering the steps is
 * left to the caller. OperatorCode() and MatchFunction() turn text into the codes that
 * ApplyBinary() and ApplyFunction() take, and OperatorLevel() ranks the operators. Both Apply
 * functions return false for an undefined or non-finite result, and the result may have been
 * overwritten by then, so it counts only after true.
 */
#include "Arithmetic.h"

#include <cmath>
#include <cstdint>

namespace formulon::arith {

int OperatorCode(char sign)
{
    switch (sign) {
    case '+': return 0;
    case '-': return 1;
    case '*': return 2;
    case '/': return 3;
    case '\\': return 4;
    case '%': return 5;
    case '^': return 6;
    default: return -1;
    }
}

int OperatorLevel(char sign)
{
    // A higher level binds tighter; 0 marks a character that is no operator.
    switch (sign) {
    case '+': case '-': return 1;
    case '*': case '/': case '\\': case '%': return 2;
    case '^': return 3;
    default: return 0;
    }
}

namespace {

struct Prefix {
    std::string_view Name;
    int Code;
};

// The order matters: the first prefix that matches wins (ATAN is tried after ATN,
// ARCTAN only after every shorter name failed).
constexpr Prefix Prefixes[] = {
    {"SIN", 0},    {"COS", 1},    {"TAN", 3},    {"CTG", 4},    {"COT", 5},
    {"DEG", 37},   {"RAD", 38},   {"ABS", 32},   {"SGN", 33},   {"EXP", 28},
    {"ATN", 11},   {"INT", 30},   {"SQR", 29},   {"LOG", 27},
    {"LN", 25},    {"LG", 26},    {"TG", 2},
    {"ATAN", 12},  {"ASIN", 9},   {"ACOS", 10},  {"ACOT", 16},
    {"TODEG", 35}, {"TORAD", 36}, {"ARCTG", 13},
    {"ARCTAN", 8}, {"ARCCTG", 14}, {"ARCCOT", 15}, {"ARCSIN", 6}, {"ARCCOS", 7},
    {"RANDOM", 34},
};

// Rounds to nearest, ties to even, as the classic conversion to a 32-bit integer.
bool ToInt32(double v, std::int64_t& out)
{
    const double r = std::nearbyint(v);
    // The test is written in the negative so that NaN fails it too. The rounding takes 2.5 to 2
    // and 3.5 to 4.
    if (!(r >= -2147483648.0 && r <= 2147483647.0))
        return false;
    out = static_cast<std::int64_t>(r);
    return true;
}

double ArcSine(double x)
{
    if (x < -1 || x > 1)
        return 0;
    // At 1 and -1 the formula below would divide by zero.
    if (x == 1 || x == -1)
        return x * HalfPi;
    return std::atan(x / std::sqrt(1 - x * x));
}

double ArcCosine(double x)
{
    if (x < -1 || x > 1)
        return 0;
    if (x == 0)
        return HalfPi;
    return HalfPi - ArcSine(x);
}

} // namespace

int MatchFunction(std::string_view text)
{
    for (const Prefix& p : Prefixes) {
        // Only the beginning has to match, in capitals: "SIN(X)" gives 0, while "SI" is too short
        // and gives -1.
        if (text.substr(0, p.Name.size()) == p.Name)
            return p.Code;
    }
    return -1;
}

bool ApplyBinary(int op, double a, double b, double& result)
{
    switch (op) {
    case 0: result = a + b; break;
    case 1: result = a - b; break;
    case 2: result = a * b; break;
    case 3:
        if (b == 0)
            return false;
        result = a / b;
        break;
    case 4: {
        std::int64_t ia, ib;
        // The rounded divisor is tested as well, since 0.4 is not zero but rounds to it.
        if (b == 0 || !ToInt32(a, ia) || !ToInt32(b, ib) || ib == 0)
            return false;
        const std::int64_t q = ia / ib;
        if (q > 2147483647)  // -2147483648 \ -1
            return false;
        result = static_cast<double>(q);
        break;
    }
    case 5: {
        std::int64_t ia, ib;
        if (!ToInt32(a, ia) || !ToInt32(b, ib) || ib == 0)
            return false;
        // The remainder takes the sign of the left side: -7 % 3 is -1.
        result = static_cast<double>(ia % ib);
        break;
    }
    case 6:
        // A negative base has a real power only for a whole exponent.
        if (a < 0 && b != std::floor(b))
            return false;
        result = std::pow(a, b);
        break;
    default:
        return false;
    }
    // This catches overflow and cases such as 0 ^ -1, which pow() returns as infinity.
    return std::isfinite(result);
}

bool ApplyFunction(int function, double x, double y, double draw, double& result)
{
    switch (function) {
    case 0: result = std::sin(x); break;
    case 1: result = std::cos(x); break;
    case 2: case 3: result = std::tan(x); break;
    case 4: case 5:
        if (std::sin(x) == 0)
            return false;
        result = 1 / std::tan(x);
        break;
    case 6: case 9: result = ArcSine(x); break;
    case 7: case 10: result = ArcCosine(x); break;
    case 8: case 11: case 12: case 13: result = std::atan(x); break;
    case 14: case 15: case 16: result = HalfPi - std::atan(x); break;
    case 25:
        if (x <= 0)
            return false;
        result = std::log(x);
        break;
    case 26:
        if (x <= 0)
            return false;
        result = std::log(x) / std::log(10.0);
        break;
    case 27:
        if (x <= 0 || y <= 0 || y == 1)
            return false;
        // y is the base: x = 8 and y = 2 give 3. A base of 1 is refused above because its
        // logarithm is zero.
        result = std::log(x) / std::log(y);
        break;
    case 28: result = std::exp(x); break;
    case 29:
        if (x < 0)
            return false;
        result = std::sqrt(x);
        break;
    // Rounds down, not towards zero: -2.5 becomes -3.
    case 30: result = std::floor(x); break;
    case 32: result = std::fabs(x); break;
    case 33: result = x > 0 ? 1 : (x < 0 ? -1 : 0); break;
    // A draw from 0 to 1 is spread over x to y: 10, 20 and 0.25 give 12.5.
    case 34: result = x + draw * (y - x); break;
    case 35: case 37: result = x * DegreesPerRadian; break;
    case 36: case 38: result = x * RadiansPerDegree; break;
    // The -1 that MatchFunction() returns for an unknown name ends here.
    default: return false;
    }
    return std::isfinite(result);
}

} // namespace formulon::arith
