/*
 * Pins the shared grammar data that the conjugation rules start from: the pronouns, the two sets
 * of endings, and the verbs haben and sein with their irregular forms. The tests read it through
 * the one Axiom instance and do not change it.
 */
#include "Axiom.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

std::vector<QString> forms(const CGrammarForms& f)
{
    return {f.Singular1(), f.Singular2(), f.Singular3(), f.Plural1(), f.Plural2(), f.Plural3()};
}

TEST(Axiom, IsBuiltOnceForTheProcess)
{
    EXPECT_EQ(&Axiom::Instance(), &Axiom::Instance());
}

TEST(Axiom, PersonsLeaveTheThirdPluralEmpty)
{
    // The empty sixth pronoun is what later leaves a bare leading space before third plural forms.
    EXPECT_EQ(forms(Axiom::Instance().Persons), (std::vector<QString>{"ich", "du", "er", "wir", "ihr", ""}));
}

TEST(Axiom, EndingSets)
{
    const Axiom& a = Axiom::Instance();
    // Copied into a vector so that the comparison covers the order of the endings as well as their
    // values.
    EXPECT_EQ(std::vector<QString>(a.EEndings.begin(), a.EEndings.end()),
              (std::vector<QString>{"chn", "d", "dm", "dn", "fft", "gn", "t", "tm"}));
    EXPECT_EQ(std::vector<QString>(a.SibilantEndings.begin(), a.SibilantEndings.end()),
              (std::vector<QString>{u"s"_s, u"x"_s, u"z"_s, u"ß"_s}));
}

TEST(Axiom, HabenHasItsOwnPresentOverTheRuleForms)
{
    const CVerb& haben = Axiom::Instance().HabenVerb;
    EXPECT_EQ(haben.Infinitiv(), "haben");
    EXPECT_EQ(haben.Translation(), u"иметь"_s);
    // The irregular present replaces what the rules would build, while the imperative below is
    // still the rules' own.
    EXPECT_EQ(forms(haben.Prasens()), (std::vector<QString>{"habe", "hast", "hat", "haben", "habt", "haben"}));
    // Its imperative came from the rules when the infinitive was set.
    EXPECT_EQ(haben.Imperativ().Singular2(), "habe");
    EXPECT_EQ(haben.Imperativ().Plural2(), "habt");
}

TEST(Axiom, SeinHasNoStemButItsOwnPresent)
{
    const CVerb& sein = Axiom::Instance().SeinVerb;
    EXPECT_EQ(sein.Infinitiv(), "sein");
    EXPECT_EQ(sein.Translation(), u"быть"_s);
    EXPECT_EQ(sein.Stem(), "");
    EXPECT_EQ(forms(sein.Prasens()), (std::vector<QString>{"bin", "bist", "ist", "sind", "seid", "sind"}));
    // Without a stem no imperative is built, so all six forms stay empty.
    EXPECT_EQ(forms(sein.Imperativ()), std::vector<QString>(6));
}

} // namespace
