/*
 * Checks ConjugateText from the infinitive to the finished display strings, with pronouns and
 * exclamation marks in place. Its second argument picks sein instead of haben as the auxiliary of
 * the perfect. The tables hold five persons, without the third plural, and three imperatives.
 */
#include "Conjugation.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <array>

namespace {

TEST(ConjugateText, Machen)
{
    const ConjugationTable t = ConjugateText("machen", false);
    EXPECT_EQ(t.Prasens,
              (std::array<QString, 5>{"ich mache", "du machst", "er macht", "wir machen", "ihr macht"}));
    // The order is singular, polite form, plural, which the window's imperative labels follow too.
    EXPECT_EQ(t.Imperativ, (std::array<QString, 3>{"mache!", "machen Sie!", "macht!"}));
    EXPECT_EQ(t.Imperfekt,
              (std::array<QString, 5>{"ich machte", "du machtest", "er machte", "wir machten", "ihr machtet"}));
    EXPECT_EQ(t.Perfekt, (std::array<QString, 5>{"ich habe gemacht", "du hast gemacht", "er hat gemacht",
                                                 "wir haben gemacht", "ihr habt gemacht"}));
}

TEST(ConjugateText, SeinChangesOnlyThePerfect)
{
    const ConjugationTable haben = ConjugateText("machen", false);
    const ConjugationTable sein = ConjugateText("machen", true);
    EXPECT_EQ(sein.Prasens, haben.Prasens);
    EXPECT_EQ(sein.Imperativ, haben.Imperativ);
    EXPECT_EQ(sein.Imperfekt, haben.Imperfekt);
    EXPECT_EQ(sein.Perfekt, (std::array<QString, 5>{"ich bin gemacht", "du bist gemacht", "er ist gemacht",
                                                    "wir sind gemacht", "ihr seid gemacht"}));
}

TEST(ConjugateText, TextThatIsNotYetAVerbShowsOnlyPronouns)
{
    // None of these is an infinitive: "mach" still lacks its -en. The present then shows each
    // pronoun with its joining space and no form, and the other tenses are blank.
    for (const char* text : {"", "m", "mach"}) {
        const ConjugationTable t = ConjugateText(text, false);
        EXPECT_EQ(t.Prasens, (std::array<QString, 5>{"ich ", "du ", "er ", "wir ", "ihr "})) << text;
        EXPECT_EQ(t.Imperativ, (std::array<QString, 3>{})) << text;
        EXPECT_EQ(t.Imperfekt, (std::array<QString, 5>{})) << text;
        EXPECT_EQ(t.Perfekt, (std::array<QString, 5>{})) << text;
    }
}

TEST(ConjugateText, NothingCarriesOver)
{
    // The result is dropped on purpose: this call only gives a full perfect a chance to leak into
    // the next one.
    ConjugateText("machen", true);
    const ConjugationTable t = ConjugateText("mach", false);
    EXPECT_EQ(t.Perfekt, (std::array<QString, 5>{}));
}

} // namespace
