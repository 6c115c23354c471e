/*
 * Runs a temporary CVerb through its four tenses and copies the forms into a table of plain
 * strings.
 */
#include "Conjugation.h"

#include "CVerb.h"

namespace {

std::array<QString, 5> fiveForms(const CGrammarForms& f)
{
    return {f.Singular1(), f.Singular2(), f.Singular3(), f.Plural1(), f.Plural2()};
}

} // namespace

ConjugationTable ConjugateText(const QString& text, bool useSein)
{
    CVerb verb;
    verb.SetInfinitiv(text);
    // SetInfinitiv has already filled the present without pronouns, so they only need to be put in
    // front. For a text without a stem each line is just the pronoun and a blank.
    verb.Prasens().ApplyPerson();
    ConjugationTable table;
    table.Prasens = fiveForms(verb.Prasens());
    verb.FillImperativ(true);
    const CGrammarForms& imperativ = verb.Imperativ();
    table.Imperativ = {imperativ.Singular2(), imperativ.Plural1(), imperativ.Plural2()};
    verb.FillImperfekt(true);
    table.Imperfekt = fiveForms(verb.Imperfekt());
    verb.FillPerfekt(true, useSein);
    table.Perfekt = fiveForms(verb.Perfekt());
    return table;
}
