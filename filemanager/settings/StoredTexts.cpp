// How the stored texts of the settings schema are read and written: the one place that
// knows them as text (the schema in core/ holds only their types).

#include "core/Settings.h"

#include "core/Helpers.h"

#include <algorithm>
#include <cmath>

// Only the exact spellings count: "yes" or an empty text gives no value, which leaves the choice
// of a default to the caller.
std::optional<bool> FlagFromText(const QString& text)
{
    if (text == QLatin1String("Yes"))
        return true;
    if (text == QLatin1String("No"))
        return false;
    return std::nullopt;
}

QString FlagText(bool on) { return on ? QStringLiteral("Yes") : QStringLiteral("No"); }

// Red goes to the lowest byte, then green, then blue: "255 128 0" becomes 255 + 128 * 256 = 33023.
std::uint32_t ColourFromSetting(const QString& text)
{
    std::uint32_t colour = 0;
    for (int i = 0; i < 3; ++i) {
        // NextToken() gets the text once and empty arguments after that, so it goes on from where
        // it stopped. An empty setting is passed as a blank, or the first call would look like a
        // continuation.
        const QString token = NextToken(i == 0 ? (text.isEmpty() ? QStringLiteral(" ") : text) : QString(),
                                        i == 0 ? QStringLiteral(" ") : QString());
        double v = std::nearbyint(LeadingNumber(token));
        // Negative components are taken as 0; the dialogs never produce them.
        if (!(v > 0))
            v = 0;
        if (v > 255)
            v = 255;
        colour |= std::uint32_t(v) << (8 * i);
    }
    return colour;
}

int RedOf(std::uint32_t colour) { return int(colour & 0xFF); }
int GreenOf(std::uint32_t colour) { return int((colour >> 8) & 0xFF); }
// No mask here: the top byte must be 0, as ColourFromSetting() leaves it, or the result passes
// 255.
int BlueOf(std::uint32_t colour) { return int(colour / 65536); }

QString ColourText(std::uint32_t colour)
{
    return QStringLiteral("%1 %2 %3").arg(RedOf(colour)).arg(GreenOf(colour)).arg(BlueOf(colour));
}

// A text without a number gives 90; others are held to 60..300 and lose their fraction, so "120.7"
// gives 120 and "20" gives 60.
std::int64_t EntryWidthFromSetting(const QString& text)
{
    bool found = false;
    const double v = LeadingNumber(text, &found);
    if (!found)
        return 90;
    if (v < 60)
        return 60;
    if (v > 300)
        return 300;
    return std::int64_t(v);
}

double FontSizeFromSetting(const QString& text)
{
    const double v = LeadingNumber(text);
    // Zero, negative and NaN sizes become 8 and not the lower limit, while "4" is raised to 6.
    if (!(v > 0))
        return 8;
    return std::clamp(v, 6.0, 72.0);
}

namespace {
struct SortName {
    SortBy sort;
    const char* text;
};
const SortName kSortNames[] = {
    {SortBy::Name, "Name"}, {SortBy::Extension, "Extension"}, {SortBy::Size, "Size"},
    {SortBy::Date, "Date"}, {SortBy::Special, "Special"},
};
} // namespace

SortBy SortCodec::parse(const QString& text)
{
    for (const SortName& s : kSortNames)
        if (text == QLatin1String(s.text))
            return s.sort;
    // SortBy::Other has no row in the table, so an unknown text comes in as Other and text() gives
    // it back as an empty string.
    return SortBy::Other;
}

QString SortCodec::text(SortBy v)
{
    for (const SortName& s : kSortNames)
        if (s.sort == v)
            return QString::fromLatin1(s.text);
    return QString();
}

WindowPlacement ParseWindowPosition(const QString& setting)
{
    WindowPlacement p;
    if (setting == QLatin1String("Center"))
        return p;
    if (setting == QLatin1String("Maximized")) {
        p.kind = WindowPlacement::Maximized;
        return p;
    }
    if (setting == QLatin1String("Minimized")) {
        p.kind = WindowPlacement::Minimized;
        return p;
    }
    // Any text but the three words, compared with case, is taken as left, top, width and height.
    int n[4] = {0, 0, 0, 0};
    for (int i = 0; i < 4; ++i) {
        const QString t = NextToken(i == 0 ? (setting.isEmpty() ? QStringLiteral(" ") : setting) : QString(),
                                    i == 0 ? QStringLiteral(" ") : QString());
        double v = LeadingNumber(t);
        // Far beyond any screen; the window layer still moves it back on screen.
        if (v > 1e8) v = 1e8;
        if (v < -1e8) v = -1e8;
        // The limits above keep v inside the range of int; converting a larger double is
        // undefined.
        n[i] = int(v);
    }
    p.kind = WindowPlacement::Bounds;
    p.twips = QRect(n[0], n[1], n[2], n[3]);
    return p;
}

QString WindowPositionCodec::text(const WindowPlacement& v)
{
    switch (v.kind) {
    case WindowPlacement::Center:
        return QStringLiteral("Center");
    case WindowPlacement::Maximized:
        return QStringLiteral("Maximized");
    case WindowPlacement::Minimized:
        return QStringLiteral("Minimized");
    case WindowPlacement::Bounds:
        break;
    }
    const QRect& r = v.twips;
    // The order ParseWindowPosition() reads: a size, not the right and bottom edges.
    return QStringLiteral("%1 %2 %3 %4").arg(r.left()).arg(r.top()).arg(r.width()).arg(r.height());
}
