/*
 * Pins how a set of six grammatical forms behaves when pronouns, prefixes or suffixes are joined
 * to it. ApplyPerson rewrites the forms and raises a flag; later edits lower that flag but leave
 * the pronouns in the text. The flag therefore tells whether the last step was applying persons,
 * not whether the forms contain them.
 */
#include "CGrammarForms.h"

#include "QStringPrinter.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<QString> forms(const CGrammarForms& f)
{
    return {f.Singular1(), f.Singular2(), f.Singular3(), f.Plural1(), f.Plural2(), f.Plural3()};
}

// Fills the forms in the order singular 1 to 3, then plural 1 to 3. The list must hold at least
// six strings, since the indexing is unchecked.
CGrammarForms set(const std::vector<QString>& six)
{
    CGrammarForms f;
    f.SetSingular1(six[0]);
    f.SetSingular2(six[1]);
    f.SetSingular3(six[2]);
    f.SetPlural1(six[3]);
    f.SetPlural2(six[4]);
    f.SetPlural3(six[5]);
    return f;
}

TEST(GrammarForms, NewSetIsEmptyWithoutPersons)
{
    CGrammarForms f;
    EXPECT_FALSE(f.PersonApplied());
    EXPECT_EQ(forms(f), std::vector<QString>(6));
}

TEST(GrammarForms, ApplyPersonOnANewSetGivesPronounsAndBlanks)
{
    CGrammarForms f;
    f.ApplyPerson();
    EXPECT_TRUE(f.PersonApplied());
    // The result is pronoun, space, form. The third plural has an empty default pronoun, so only
    // the space is left.
    EXPECT_EQ(forms(f), (std::vector<QString>{"ich ", "du ", "er ", "wir ", "ihr ", " "}));
}

TEST(GrammarForms, ApplyPersonPrefixesEveryForm)
{
    CGrammarForms f = set({"mache", "machst", "macht", "machen", "macht", "machen"});
    f.ApplyPerson();
    EXPECT_EQ(forms(f), (std::vector<QString>{"ich mache", "du machst", "er macht", "wir machen", "ihr macht",
                                              " machen"}));
}

TEST(GrammarForms, ApplyPersonHasNoGuard)
{
    CGrammarForms f = set({"mache", "", "", "", "", ""});
    f.ApplyPerson();
    f.ApplyPerson();
    // The flag does not block a second call, so callers must apply persons once.
    EXPECT_EQ(f.Singular1(), "ich ich mache");
}

TEST(GrammarForms, ApplyPersonTakesGivenPronouns)
{
    CGrammarForms persons = set({"1", "2", "3", "4", "5", "6"});
    CGrammarForms f = set({"a", "b", "c", "d", "e", "f"});
    f.ApplyPerson(persons);
    EXPECT_EQ(forms(f), (std::vector<QString>{"1 a", "2 b", "3 c", "4 d", "5 e", "6 f"}));
}

TEST(GrammarForms, WritingAnyFormClearsTheFlag)
{
    // Pointers to members let one loop run the same check on all six setters.
    void (CGrammarForms::*setters[])(const QString&) = {
        &CGrammarForms::SetSingular1, &CGrammarForms::SetSingular2, &CGrammarForms::SetSingular3,
        &CGrammarForms::SetPlural1,   &CGrammarForms::SetPlural2,   &CGrammarForms::SetPlural3};
    for (auto setter : setters) {
        CGrammarForms f;
        // Raises the flag first, so that the check below sees the setter lower it.
        f.ApplyPerson();
        (f.*setter)("x");
        EXPECT_FALSE(f.PersonApplied());
    }
}

TEST(GrammarForms, FillWithCopiesFormsButNotTheFlag)
{
    CGrammarForms other = set({"a", "b", "c", "d", "e", "f"});
    other.ApplyPerson();
    CGrammarForms f;
    f.FillWith(other);
    // The copied text includes the pronouns already joined to the source, such as "ich a", even
    // though the copy's flag stays down.
    EXPECT_EQ(forms(f), forms(other));
    EXPECT_FALSE(f.PersonApplied());
}

TEST(GrammarForms, AppendAfterApplyKeepsPronounsButClearsTheFlag)
{
    CGrammarForms f = set({"habe", "hast", "hat", "haben", "habt", "haben"});
    f.ApplyPerson();
    // Applying persons before adding the participle puts the pronoun in front of the auxiliary:
    // "ich " + "habe" + " gemacht".
    f.AppendToAll(" gemacht");
    EXPECT_FALSE(f.PersonApplied());
    EXPECT_EQ(forms(f), (std::vector<QString>{"ich habe gemacht", "du hast gemacht", "er hat gemacht",
                                              "wir haben gemacht", "ihr habt gemacht", " haben gemacht"}));
}

TEST(GrammarForms, PrependToAll)
{
    CGrammarForms f = set({"a", "b", "c", "d", "e", ""});
    // Raised by hand, without joining pronouns, so that only PrependToAll can have lowered it. An
    // empty form takes the prefix too.
    f.SetPersonApplied(true);
    f.PrependToAll("-");
    EXPECT_FALSE(f.PersonApplied());
    EXPECT_EQ(forms(f), (std::vector<QString>{"-a", "-b", "-c", "-d", "-e", "-"}));
}

} // namespace
