// Lossless names and the wildcard match of the file list.
#include "platform/Fs.h"

#include <gtest/gtest.h>

using namespace platform::fs;

namespace {

// Checks two pure string functions from tables, without a sandbox: the mapping between host names
// and their display form, and the wildcard match. A byte that cannot be shown as it is becomes the
// character U+F000 plus its value, and the reverse mapping must restore the exact bytes.
struct NameCase {
    const char* label;
    QByteArray host;
    QString display;
};

TEST(Names, DisplayFormMapsBackExactly)
{
    // For example, byte FF is shown as U+F0FF and a backslash, 5C, as U+F05C.
    const NameCase cases[] = {
        {"plain", "readme.txt", QStringLiteral("readme.txt")},
        {"utf8", "M\xC3\xBCller", QStringLiteral(u"Müller")},
        {"invalid byte", "a\xFF" "b", QStringLiteral(u"a\uF0FFb")},
        {"truncated sequence", "x\xC3", QStringLiteral(u"x\uF0C3")},
        {"overlong slash", "\xC0\xAF", QStringLiteral(u"\uF0C0\uF0AF")},
        {"backslash", "a\\b", QStringLiteral(u"a\uF05Cb")},
        {"colon and star", "a:b*", QStringLiteral(u"a\uF03Ab\uF02A")},
        {"newline", "line\nbreak", QStringLiteral(u"line\uF00Abreak")},
        {"question quote pipe", "?\"|<>", QStringLiteral(u"\uF03F\uF022\uF07C\uF03C\uF03E")},
        {"leading dash", "-rf", QStringLiteral("-rf")},
        {"shell syntax", "$(touch x)", QStringLiteral("$(touch x)")},
        // A real character of the escape range must not read back as a byte.
        {"escape range itself", "\xEF\x80\x80", QStringLiteral(u"\uF0EF\uF080\uF080")},
    };
    for (const NameCase& c : cases) {
        EXPECT_EQ(displayName(c.host), c.display) << c.label;
        EXPECT_EQ(hostName(displayName(c.host)), c.host) << c.label;
    }
}

TEST(Names, EveryByteSurvives)
{
    // Zero and slash are left out because no host name can contain them. From 80 upwards a lone
    // byte between two letters is not valid UTF-8, so this covers the escapes too.
    for (int b = 1; b < 256; ++b) {
        if (b == '/') continue;
        const QByteArray host = QByteArray("n") + char(b) + "e";
        EXPECT_EQ(hostName(displayName(host)), host) << "byte " << b;
    }
}

struct MatchCase {
    const char* pattern;
    const char* name;
    bool match;
};

TEST(Names, WildcardMatch)
{
    // The pattern must cover the whole name, so "*a*b" rejects a trailing c. A final ".*" may
    // match nothing, while "?" needs one character.
    const MatchCase cases[] = {
        {"*.*", "abc", true},        // no dot still matches
        {"*.*", "abc.txt", true},
        {"*.*", ".profile", true},
        {"*", "abc", true},
        {"*.txt", "A.TXT", true},    // case ignored
        {"*.TXT", "a.txt", true},
        {"*.txt", "a.txt.bak", false},
        {"*.txt", "txt", false},
        {"a?c", "abc", true},
        {"a?c", "ac", false},
        {"a?c", "abbc", false},
        {"?", "", false},
        {"*a*b", "xaxxb", true},
        {"*a*b", "xaxxbc", false},
        {"vn*.tmp", "vn12.tmp", true},
        {"vn*.tmp", "xvn12.tmp", false},
        {"abc.*", "abc", true},
        {"abc.*", "abd", false},
        {"", "abc", false},
    };
    for (const MatchCase& c : cases)
        EXPECT_EQ(wildcardMatch(QString::fromUtf8(c.pattern), QString::fromUtf8(c.name)), c.match)
            << c.pattern << " vs " << c.name;
}

} // namespace
