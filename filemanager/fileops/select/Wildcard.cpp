// Pattern matching for selection masks, worked on code points so that "?" takes one
// character even outside the basic plane.
#include "Wildcard.h"

#include "core/Helpers.h"

#include <QList>
#include <vector>

namespace {

enum class Kind { Literal, AnyRun, AnyOne, Digit, List };

struct Token {
    Kind kind = Kind::Literal;
    char32_t ch = 0;
    bool negated = false;
    std::vector<std::pair<char32_t, char32_t>> ranges;   // inclusive, for List
};

char32_t lower(char32_t c) { return QChar::toLower(c); }

// "[...]" starting at i (the "["); false when no "]" closes it.
bool parseList(const std::vector<char32_t>& p, std::size_t& i, Token& t)
{
    std::size_t j = i + 1;
    t.kind = Kind::List;
    if (j < p.size() && p[j] == U'!') {
        t.negated = true;
        ++j;
    }
    while (j < p.size() && p[j] != U']') {
        const char32_t a = p[j];
        // "-" between two characters makes a range; first or last it is itself.
        if (j + 2 < p.size() && p[j + 1] == U'-' && p[j + 2] != U']') {
            t.ranges.emplace_back(a, p[j + 2]);   // a descending range holds nothing
            j += 3;
        } else {
            t.ranges.emplace_back(a, a);
            ++j;
        }
    }
    if (j >= p.size())
        return false;
    i = j + 1;
    return true;
}

std::vector<Token> tokens(const QString& pattern)
{
    std::vector<char32_t> p;
    for (char32_t c : pattern.toUcs4())
        p.push_back(lower(c));
    std::vector<Token> out;
    std::size_t i = 0;
    while (i < p.size()) {
        Token t;
        switch (p[i]) {
        case U'*':
            // Runs of "*" are one.
            if (out.empty() || out.back().kind != Kind::AnyRun) {
                t.kind = Kind::AnyRun;
                out.push_back(t);
            }
            ++i;
            continue;
        case U'?': t.kind = Kind::AnyOne; ++i; break;
        case U'#': t.kind = Kind::Digit; ++i; break;
        case U'[':
            if (!parseList(p, i, t)) {
                t = Token{};
                t.ch = U'[';
                ++i;
            }
            break;
        default: t.ch = p[i]; ++i; break;
        }
        out.push_back(std::move(t));
    }
    return out;
}

bool fits(const Token& t, char32_t c)
{
    switch (t.kind) {
    case Kind::Literal: return t.ch == c;
    case Kind::AnyOne: return true;
    case Kind::Digit: return c >= U'0' && c <= U'9';
    case Kind::List: {
        bool in = false;
        for (const auto& [from, to] : t.ranges)
            if (c >= from && c <= to) {
                in = true;
                break;
            }
        return in != t.negated;
    }
    case Kind::AnyRun: break;
    }
    return false;
}

} // namespace

bool MaskMatch(const QString& pattern, const QString& name)
{
    const std::vector<Token> pat = tokens(pattern);
    std::vector<char32_t> s;
    for (char32_t c : name.toUcs4())
        s.push_back(lower(c));

    // Every token but "*" takes exactly one character, so backtracking to the last "*"
    // is enough and runs in linear-times-pattern steps.
    std::size_t pi = 0, si = 0;
    std::size_t starP = std::size_t(-1), starS = 0;
    while (si < s.size()) {
        if (pi < pat.size() && pat[pi].kind == Kind::AnyRun) {
            starP = pi++;
            starS = si;
        } else if (pi < pat.size() && fits(pat[pi], s[si])) {
            ++pi;
            ++si;
        } else if (starP != std::size_t(-1)) {
            pi = starP + 1;
            si = ++starS;
        } else {
            return false;
        }
    }
    while (pi < pat.size() && pat[pi].kind == Kind::AnyRun)
        ++pi;
    return pi == pat.size();
}

QStringList MaskPatterns(const QString& mask)
{
    if (!mask.contains(QLatin1Char(';')))
        return {mask};
    QStringList out;
    for (QString t = NextToken(mask, QStringLiteral(";")); !t.isEmpty();
         t = NextToken(QString(), QString()))
        out << t;
    return out;
}
