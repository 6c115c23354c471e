/*
 * Writes doubles as short text and reads typed numbers back. The test and the conversion both go
 * through ReadWith, the C locale first and the given locale second, so a text that passes
 * IsNumeric is read by ReadNumber in the same form.
 */
#include "NumberText.h"

#include <charconv>
#include <cmath>

namespace formulon {

std::string NumberText(double value)
{
    // Negative zero compares equal to 0 and ends here too, before to_chars could write its sign.
    if (value == 0)
        return "0";
    char buffer[40];
    // %G with 15 digits: plain between 1E-4 and 1E15, trailing zeros dropped.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, value,
                                 std::chars_format::general, 15);
    std::string text(buffer, r.ptr);
    for (char& c : text) {
        if (c == 'e')
            c = 'E';
    }
    return text;
}

namespace {

bool ReadWith(const QLocale& locale, const QString& text, double& out)
{
    bool ok = false;
    out = locale.toDouble(text.trimmed(), &ok);
    return ok && std::isfinite(out);
}

} // namespace

bool IsNumeric(const QString& text, const QLocale& locale)
{
    double v;
    return ReadWith(QLocale::c(), text, v) || ReadWith(locale, text, v);
}

double ReadNumber(const QString& text, const QLocale& locale)
{
    double v;
    if (ReadWith(QLocale::c(), text, v) || ReadWith(locale, text, v))
        return v;
    return 0;
}

bool IsWholeInRange(const QString& text, double low, double high, const QLocale& locale)
{
    if (!IsNumeric(text, locale))
        return false;
    const double v = ReadNumber(text, locale);
    // Comparing with the floor accepts "3.0" as whole and rejects "3.5".
    return v == std::floor(v) && v >= low && v <= high;
}

} // namespace formulon
