/*
 * Checks that CVerb conjugates German verbs purely by spelling rules, as if every verb were weak.
 * SetInfinitiv() cleans the text, derives the stem and fills the bare present and imperative; the
 * simple past and the perfect stay empty until FillImperfekt() and FillPerfekt() are called. The
 * first flag of each Fill method adds the persons, or "Sie" and the exclamation mark for the
 * imperative, and PersonApplied() reports it. The helpers turn a CGrammarForms into a list so that
 * a whole tense is compared at once.
 */
#include "CVerb.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Qt::Literals::StringLiterals;

namespace {

using Forms = std::vector<QString>;

// Leaves out the third person plural, which gets no pronoun when persons are applied and so would
// not fit withPersons().
Forms five(const CGrammarForms& f)
{
    return {f.Singular1(), f.Singular2(), f.Singular3(), f.Plural1(), f.Plural2()};
}

// Takes all six slots, for bare forms and for checks that a tense is completely empty.
Forms six(const CGrammarForms& f)
{
    return {f.Singular1(), f.Singular2(), f.Singular3(), f.Plural1(), f.Plural2(), f.Plural3()};
}

// Picks the three slots an imperative uses: du in Singular2, Sie in Plural1 and ihr in Plural2.
Forms imperative(const CGrammarForms& f)
{
    return {f.Singular2(), f.Plural1(), f.Plural2()};
}

// Builds the expected texts from bare forms: "mache" in first place becomes "ich mache". The list
// may hold at most five forms, because a sixth would read past the end of the pronouns.
Forms withPersons(const Forms& bare)
{
    const Forms pronouns = {"ich", "du", "er", "wir", "ihr"};
    Forms result;
    for (std::size_t i = 0; i < bare.size(); ++i)
        result.push_back(pronouns[i] + u' ' + bare[i]);
    return result;
}

// The verb comes back with its bare present and imperative already filled, provided the infinitive
// yields a stem.
CVerb verb(const QString& infinitive)
{
    CVerb v;
    v.SetInfinitiv(infinitive);
    return v;
}

// One verb with its expected forms. Present and past are written bare and get their pronouns in
// the test, while the imperative is written complete with "Sie" and "!".
struct Example {
    QString infinitive, stem;
    Forms present, imperative, past;
    QString participle;
};

class WorkedExample : public testing::TestWithParam<Example> {};

// Fills the tenses one after another on the same object, so a Fill method that depends on
// leftovers of an earlier one would show up here.
TEST_P(WorkedExample, ConjugatesByRule)
{
    const Example& e = GetParam();
    CVerb v = verb(e.infinitive);
    EXPECT_EQ(v.Stem(), e.stem);
    v.FillPrasens(true);
    EXPECT_EQ(five(v.Prasens()), withPersons(e.present));
    v.FillImperativ(true);
    EXPECT_EQ(imperative(v.Imperativ()), e.imperative);
    v.FillImperfekt(true);
    EXPECT_EQ(five(v.Imperfekt()), withPersons(e.past));
    EXPECT_EQ(v.Partizip2(), e.participle);
    // The second flag chooses the auxiliary: false is haben, true is sein. The participle is the
    // same for both.
    v.FillPerfekt(true, false);
    EXPECT_EQ(five(v.Perfekt()),
              withPersons({"habe " + e.participle, "hast " + e.participle, "hat " + e.participle,
                           "haben " + e.participle, "habt " + e.participle}));
}

// Each verb stands for one spelling rule: a plain stem, a linking e after t, tm and chn, the du
// form after z, ß and ss, infinitives in -ern and -eln that lose just the n, and -ieren, whose
// participle has no "ge". Test names use the index because GoogleTest allows just ASCII letters,
// digits and underscores there, which rules out "heißen".
INSTANTIATE_TEST_SUITE_P(
    Verbs, WorkedExample,
    testing::Values(
        Example{"machen", "mach", {"mache", "machst", "macht", "machen", "macht"},
                {"mache!", "machen Sie!", "macht!"}, {"machte", "machtest", "machte", "machten", "machtet"},
                "gemacht"},
        Example{"arbeiten", "arbeit", {"arbeite", "arbeitest", "arbeitet", "arbeiten", "arbeitet"},
                {"arbeite!", "arbeiten Sie!", "arbeitet!"},
                {"arbeitete", "arbeitetest", "arbeitete", "arbeiteten", "arbeitetet"}, "gearbeitet"},
        Example{"atmen", "atm", {"atme", "atmest", "atmet", "atmen", "atmet"}, {"atme!", "atmen Sie!", "atmet!"},
                {"atmete", "atmetest", "atmete", "atmeten", "atmetet"}, "geatmet"},
        Example{"rechnen", "rechn", {"rechne", "rechnest", "rechnet", "rechnen", "rechnet"},
                {"rechne!", "rechnen Sie!", "rechnet!"},
                {"rechnete", "rechnetest", "rechnete", "rechneten", "rechnetet"}, "gerechnet"},
        Example{"tanzen", "tanz", {"tanze", "tanzt", "tanzt", "tanzen", "tanzt"},
                {"tanze!", "tanzen Sie!", "tanzt!"}, {"tanzte", "tanztest", "tanzte", "tanzten", "tanztet"},
                "getanzt"},
        Example{u"heißen"_s, u"heiß"_s, {u"heiße"_s, u"heißt"_s, u"heißt"_s, u"heißen"_s, u"heißt"_s},
                {u"heiße!"_s, u"heißen Sie!"_s, u"heißt!"_s},
                {u"heißte"_s, u"heißtest"_s, u"heißte"_s, u"heißten"_s, u"heißtet"_s}, u"geheißt"_s},
        Example{u"küssen"_s, u"küss"_s, {u"küsse"_s, u"küßt"_s, u"küßt"_s, u"küssen"_s, u"küßt"_s},
                {u"küsse!"_s, u"küssen Sie!"_s, u"küsst!"_s},
                {u"küsste"_s, u"küsstest"_s, u"küsste"_s, u"küssten"_s, u"küsstet"_s}, u"geküsst"_s},
        Example{"wandern", "wander", {"wandere", "wanderst", "wandert", "wandern", "wandert"},
                {"wandere!", "wandern Sie!", "wandert!"},
                {"wanderte", "wandertest", "wanderte", "wanderten", "wandertet"}, "gewandert"},
        Example{"sammeln", "sammel", {"sammele", "sammelst", "sammelt", "sammeln", "sammelt"},
                {"sammele!", "sammeln Sie!", "sammelt!"},
                {"sammelte", "sammeltest", "sammelte", "sammelten", "sammeltet"}, "gesammelt"},
        Example{"studieren", "studier", {"studiere", "studierst", "studiert", "studieren", "studiert"},
                {"studiere!", "studieren Sie!", "studiert!"},
                {"studierte", "studiertest", "studierte", "studierten", "studiertet"}, "studiert"}),
    [](const testing::TestParamInfo<Example>& info) { return std::to_string(info.index); });

// Forms(6) is six empty strings, and a default QString compares equal to "", so untouched slots
// pass.
TEST(Verb, NewVerbIsEmpty)
{
    CVerb v;
    EXPECT_EQ(v.Infinitiv(), "");
    EXPECT_EQ(v.Translation(), "");
    EXPECT_EQ(v.InfLen(), 0);
    for (const CGrammarForms* f : {&v.Prasens(), &v.Imperativ(), &v.Imperfekt(), &v.Perfekt()}) {
        EXPECT_EQ(six(*f), Forms(6));
        EXPECT_FALSE(f->PersonApplied());
    }
}

// The setter conjugates without persons. Anyone who needs the past or the perfect must ask for it,
// as the last two checks show.
TEST(Verb, SettingTheInfinitiveFillsBarePresentAndImperative)
{
    CVerb v = verb("machen");
    EXPECT_EQ(six(v.Prasens()), (Forms{"mache", "machst", "macht", "machen", "macht", "machen"}));
    EXPECT_FALSE(v.Prasens().PersonApplied());
    EXPECT_EQ(imperative(v.Imperativ()), (Forms{"mache", "machen", "macht"}));
    EXPECT_FALSE(v.Imperativ().PersonApplied());
    EXPECT_EQ(six(v.Imperfekt()), Forms(6));
    EXPECT_EQ(six(v.Perfekt()), Forms(6));
}

// The three unused slots stay empty even with the flag set, so no stray "!" may appear in them.
TEST(Verb, ImperativeFillsOnlyDuSieAndIhr)
{
    CVerb v = verb("machen");
    v.FillImperativ(true);
    EXPECT_EQ(v.Imperativ().Singular1(), "");
    EXPECT_EQ(v.Imperativ().Singular3(), "");
    EXPECT_EQ(v.Imperativ().Plural3(), "");
}

// InfLen() is the length after trimming: the text has eight characters with its blanks, the stored
// infinitive six.
TEST(Verb, InfinitiveIsLowerCasedAndTrimmed)
{
    CVerb v = verb(" Lernen ");
    EXPECT_EQ(v.Infinitiv(), "lernen");
    EXPECT_EQ(v.InfLen(), 6);
    EXPECT_EQ(v.Prasens().Singular2(), "lernst");
}

// Full upper-casing turns ß into SS, but lower-casing must keep it, or the stem "grüß" would fall
// under the rules for ss.
TEST(Verb, LowerCasingKeepsSharpS)
{
    CVerb v = verb(u"GRÜßEN"_s);
    EXPECT_EQ(v.Infinitiv(), u"grüßen"_s);
    EXPECT_EQ(v.Prasens().Singular2(), u"grüßt"_s);  // ß is a sibilant ending
    EXPECT_EQ(verb(u"GRÜẞEN"_s).Infinitiv(), u"grüßen"_s);  // the capital sharp s too
}

// A tab stays part of the infinitive.
TEST(Verb, OnlyBlanksAreTrimmed)
{
    EXPECT_EQ(verb("\tmachen").Infinitiv(), "\tmachen");
}

TEST(Verb, OneLetterIsIgnored)
{
    CVerb v = verb("m");
    EXPECT_EQ(v.Infinitiv(), "");
    EXPECT_EQ(six(v.Prasens()), Forms(6));
    EXPECT_EQ(six(v.Imperativ()), Forms(6));
}

// Too short a text is ignored as a whole, so the previous verb remains complete instead of being
// half replaced.
TEST(Verb, OneLetterKeepsTheOldInfinitiveAndForms)
{
    CVerb v = verb("machen");
    v.SetInfinitiv("x");
    EXPECT_EQ(v.Infinitiv(), "machen");
    EXPECT_EQ(v.Prasens().Singular1(), "mache");
}

// " x" has two characters and passes the length check, then shrinks to "x". The infinitive changes
// but the forms of "machen" remain, so the two need not belong together after such a call.
TEST(Verb, LengthCountsBeforeTrimming)
{
    CVerb v = verb("machen");
    v.SetInfinitiv(" x");
    EXPECT_EQ(v.Infinitiv(), "x");
    EXPECT_EQ(v.Prasens().Singular1(), "mache");  // no stem: the forms stay
}

// "-en" is cut off, while "-ern" and "-eln" lose just the n: "wandern" gives "wander". Other
// endings, as in "tun" and "sein", give an empty stem, and "en" has nothing left once its ending
// is gone.
TEST(Verb, StemRules)
{
    EXPECT_EQ(verb("machen").Stem(), "mach");
    EXPECT_EQ(verb("en").Stem(), "");
    EXPECT_EQ(verb("wandern").Stem(), "wander");
    EXPECT_EQ(verb("sammeln").Stem(), "sammel");
    EXPECT_EQ(verb("tun").Stem(), "");
    EXPECT_EQ(verb("sein").Stem(), "");
}

// Without a stem the Fill methods must not write anything, not even a lone pronoun, auxiliary or
// "Sie!", although all flags are set.
TEST(Verb, VerbsWithoutStemGetNoForms)
{
    for (const char* infinitive : {"tun", "sein", "en"}) {
        CVerb v = verb(infinitive);
        v.FillPrasens(true);
        v.FillImperativ(true);
        v.FillImperfekt(true);
        v.FillPerfekt(true, true);
        for (const CGrammarForms* f : {&v.Prasens(), &v.Imperativ(), &v.Imperfekt(), &v.Perfekt()})
            EXPECT_EQ(six(*f), Forms(6)) << infinitive;
    }
}

// The stem "hab" takes the regular endings, hence "habst". The auxiliary in the perfect is
// irregular, "hast", so it cannot be taken from this rule.
TEST(Verb, TypedHabenIsConjugatedByRule)
{
    CVerb v = verb("haben");
    EXPECT_EQ(five(v.Prasens()), (Forms{"habe", "habst", "habt", "haben", "habt"}));
}

// There is no list of irregular verbs: "geh" + "te" gives "gehte", where real German has "ging".
TEST(Verb, StrongVerbsComeOutWeak)
{
    CVerb v = verb("gehen");
    v.FillImperfekt(false);
    EXPECT_EQ(v.Imperfekt().Singular1(), "gehte");
    EXPECT_EQ(v.Partizip2(), "gegeht");
}

// The participle gets its "ge" in spite of the prefix "be", unlike the -ieren verbs, which go
// without it.
TEST(Verb, NoPrefixIsRecognised)
{
    EXPECT_EQ(verb("bezahlen").Partizip2(), "gebezahlt");
}

// An e goes between stem and ending where the bare ending would be hard to say: "red" + "e" + "st"
// is "redest". A final m or n is not enough by itself; the letters before it count as well.
TEST(Verb, LinkingEAfterEachEnding)
{
    // The last one, two or three characters of the stem decide.
    EXPECT_EQ(verb("reden").Prasens().Singular2(), "redest");       // d
    EXPECT_EQ(verb("widmen").Prasens().Singular3(), "widmet");      // dm
    EXPECT_EQ(verb("ordnen").Prasens().Plural2(), "ordnet");        // dn
    EXPECT_EQ(verb("regnen").Prasens().Singular3(), "regnet");      // gn
    EXPECT_EQ(verb("zeichnen").Prasens().Singular2(), "zeichnest"); // chn
    // "lern" ends in rn, which is not among the endings, so "st" follows directly.
    EXPECT_EQ(verb("lernen").Prasens().Singular2(), "lernst");      // rn: none
}

// After s, x and z the du form adds just "t", since the stem already ends in an s sound: "reis" +
// "t" is "reist", the same as the er form.
TEST(Verb, SibilantDuForm)
{
    EXPECT_EQ(verb("reisen").Prasens().Singular2(), "reist");
    EXPECT_EQ(verb("mixen").Prasens().Singular2(), "mixt");
    EXPECT_EQ(verb("sitzen").Prasens().Singular2(), "sitzt");
}

// In the present ss turns into ß before the ending t, so "küss" + "t" is "küßt", while "küsse"
// with its vowel ending keeps ss. Imperative, past and participle keep ss throughout, although
// "küsst" has the same ending.
TEST(Verb, DoubleSOnlyBecomesSharpSInThePresent)
{
    CVerb v = verb(u"küssen"_s);
    EXPECT_EQ(six(v.Prasens()), (Forms{u"küsse"_s, u"küßt"_s, u"küßt"_s, u"küssen"_s, u"küßt"_s, u"küssen"_s}));
    v.FillImperativ(false);
    EXPECT_EQ(v.Imperativ().Plural2(), u"küsst"_s);
    v.FillImperfekt(false);
    EXPECT_EQ(v.Imperfekt().Singular2(), u"küsstest"_s);
    EXPECT_EQ(v.Partizip2(), u"geküsst"_s);
}

// Each call builds the forms anew, so a second one must not give "ich ich mache", and a call with
// false takes the pronouns away again.
TEST(Verb, FillPrasensTwiceAppliesPersonsOnce)
{
    CVerb v = verb("machen");
    v.FillPrasens(true);
    v.FillPrasens(true);
    EXPECT_EQ(v.Prasens().Singular1(), "ich mache");
    EXPECT_TRUE(v.Prasens().PersonApplied());
    v.FillPrasens(false);
    EXPECT_EQ(v.Prasens().Singular1(), "mache");
    EXPECT_FALSE(v.Prasens().PersonApplied());
}

// The slot gets the separating blank but no pronoun, so code that shows it with persons on must
// expect the leading blank.
TEST(Verb, ThirdPluralWithPersonsIsABlankAndTheInfinitive)
{
    CVerb v = verb("machen");
    v.FillPrasens(true);
    EXPECT_EQ(v.Prasens().Plural3(), " machen");
}

// FillImperativ() must leave the present as it found it. Both halves give the imperative the
// opposite flag to the present's state, so mixing up the two would be noticed.
TEST(Verb, ImperativeRestoresThePersonsOfThePresent)
{
    CVerb v = verb("machen");
    v.FillPrasens(true);
    v.FillImperativ(false);
    EXPECT_EQ(v.Prasens().Singular1(), "ich mache");
    EXPECT_TRUE(v.Prasens().PersonApplied());

    CVerb bare = verb("machen");
    bare.FillImperativ(true);
    EXPECT_EQ(bare.Prasens().Singular1(), "mache");
    EXPECT_FALSE(bare.Prasens().PersonApplied());
}

// Going back from true to false must remove the "Sie" and every "!", and clear the flag as well.
TEST(Verb, ImperativeWithoutSieIsBare)
{
    CVerb v = verb("arbeiten");
    v.FillImperativ(true);
    v.FillImperativ(false);
    EXPECT_EQ(imperative(v.Imperativ()), (Forms{"arbeite", "arbeiten", "arbeitet"}));
    EXPECT_FALSE(v.Imperativ().PersonApplied());
}

// The third plural equals the first, "machten". As in the present, filling twice with persons must
// not double the pronoun.
TEST(Verb, SimplePastWithoutPersonsAndItsThirdPlural)
{
    CVerb v = verb("machen");
    v.FillImperfekt(false);
    EXPECT_EQ(six(v.Imperfekt()), (Forms{"machte", "machtest", "machte", "machten", "machtet", "machten"}));
    EXPECT_FALSE(v.Imperfekt().PersonApplied());
    v.FillImperfekt(true);
    v.FillImperfekt(true);
    EXPECT_EQ(v.Imperfekt().Singular1(), "ich machte");
    EXPECT_TRUE(v.Imperfekt().PersonApplied());
}

TEST(Verb, PerfectWithSein)
{
    CVerb v = verb("machen");
    v.FillPerfekt(true, true);
    EXPECT_EQ(five(v.Perfekt()), withPersons({"bin gemacht", "bist gemacht", "ist gemacht", "sind gemacht",
                                               "seid gemacht"}));
    // The missing pronoun leaves its blank in front of the auxiliary here too.
    EXPECT_EQ(v.Perfekt().Plural3(), " sind gemacht");
    // Switching from sein to haben on a filled verb must replace the auxiliary and drop the
    // pronouns in one go.
    v.FillPerfekt(false, false);
    EXPECT_EQ(six(v.Perfekt()),
              (Forms{"habe gemacht", "hast gemacht", "hat gemacht", "haben gemacht", "habt gemacht", "haben gemacht"}));
    EXPECT_FALSE(v.Perfekt().PersonApplied());
}

// Setting a translation must not trigger a new conjugation or alter the forms, and text outside
// Latin script is kept.
TEST(Verb, TranslationIsAPlainValue)
{
    CVerb v = verb("machen");
    v.SetTranslation(u"делать"_s);
    EXPECT_EQ(v.Translation(), u"делать"_s);
    EXPECT_EQ(v.Prasens().Singular1(), "mache");
}

TEST(Verb, FillWithVerbCopiesWithoutConjugating)
{
    CVerb source = verb("machen");
    source.SetTranslation("to make");
    source.FillPrasens(true);
    source.FillImperfekt(true);
    source.FillPerfekt(true, true);

    // The target starts as another verb, so any form that was not copied would still show
    // "arbeiten".
    CVerb copy = verb("arbeiten");
    copy.FillWithVerb(source);
    EXPECT_EQ(copy.Infinitiv(), "machen");
    EXPECT_EQ(copy.Translation(), "to make");
    EXPECT_EQ(six(copy.Prasens()), six(source.Prasens()));
    EXPECT_EQ(six(copy.Imperativ()), six(source.Imperativ()));
    EXPECT_EQ(six(copy.Imperfekt()), six(source.Imperfekt()));
    EXPECT_EQ(six(copy.Perfekt()), six(source.Perfekt()));
    // The texts are copied with their pronouns, "ich mache", but the flag is not: the copy reports
    // false where the source reports true. PersonApplied() therefore does not describe the texts
    // of a copy.
    EXPECT_FALSE(copy.Prasens().PersonApplied());

    // The infinitive is copied as it is, not through the setter.
    CVerb raw;
    CVerb target;
    target.FillWithVerb(raw);
    EXPECT_EQ(target.Infinitiv(), "");
}

TEST(Verb, ConjugateRefillsTheBareForms)
{
    CVerb v = verb("machen");
    // Prasens() and Imperativ() give access to the verb's own forms, so these edits change the
    // verb itself and stay until the next refill.
    v.Prasens().SetSingular1("x");
    v.Imperativ().SetPlural2("y");
    v.Conjugate();
    EXPECT_EQ(v.Prasens().Singular1(), "mache");
    EXPECT_EQ(v.Imperativ().Plural2(), "macht");
    v.Prasens().SetSingular1("x");
    // Like Conjugate(), this rebuilds the present from the stored infinitive and overwrites the
    // edit.
    v.FillVerbInfo();
    EXPECT_EQ(v.Prasens().Singular1(), "mache");
}

} // namespace
