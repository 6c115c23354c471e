/*
 * Each operation here rewrites the six forms through the setters, by prefixing, copying or
 * appending text. Since a setter clears PersonApplied, only ApplyPerson leaves the flag true.
 */
#include "CGrammarForms.h"

#include "Axiom.h"

void CGrammarForms::ApplyPerson(const CGrammarForms& persons)
{
    const QString blank = QStringLiteral(" ");
    // The pronoun comes first: "ich" and "mache" give "ich mache". An empty form still gets its
    // pronoun and the blank.
    SetSingular1(persons.Singular1() + blank + Singular1());
    SetSingular2(persons.Singular2() + blank + Singular2());
    SetSingular3(persons.Singular3() + blank + Singular3());
    SetPlural1(persons.Plural1() + blank + Plural1());
    SetPlural2(persons.Plural2() + blank + Plural2());
    SetPlural3(persons.Plural3() + blank + Plural3());
    // Has to come last, because each of the six setters above puts the flag back to false.
    personApplied_ = true;
}

void CGrammarForms::ApplyPerson()
{
    ApplyPerson(Axiom::Instance().Persons);
}

void CGrammarForms::FillWith(const CGrammarForms& other)
{
    // Only the texts are taken over; pronouns already inside other's forms come along as part of
    // them.
    SetSingular1(other.Singular1());
    SetSingular2(other.Singular2());
    SetSingular3(other.Singular3());
    SetPlural1(other.Plural1());
    SetPlural2(other.Plural2());
    SetPlural3(other.Plural3());
}

void CGrammarForms::AppendToAll(const QString& s)
{
    SetSingular1(Singular1() + s);
    SetSingular2(Singular2() + s);
    SetSingular3(Singular3() + s);
    SetPlural1(Plural1() + s);
    SetPlural2(Plural2() + s);
    SetPlural3(Plural3() + s);
}

void CGrammarForms::PrependToAll(const QString& s)
{
    SetSingular1(s + Singular1());
    SetSingular2(s + Singular2());
    SetSingular3(s + Singular3());
    SetPlural1(s + Plural1());
    SetPlural2(s + Plural2());
    SetPlural3(s + Plural3());
}
