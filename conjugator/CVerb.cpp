/*
 * Builds the tenses by joining fixed endings to the stem that Stem cuts from the infinitive.
 * SetInfinitiv leads through FillVerbInfo and Conjugate to the present and the imperative; the
 * simple past and the perfect are filled only when asked for. The ending sets in rules_ decide
 * where a linking "e" or a shortened du form is used. The perfect joins the present of a helper
 * verb from rules_ to the result of Partizip2.
 */
#include "CVerb.h"

#include "Axiom.h"

using namespace Qt::Literals::StringLiterals;

namespace {

// The text without leading and trailing blanks (only blanks, as the classic Trim).
QString trimBlanks(const QString& text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    // For a text of blanks alone the first loop has already reached last, so this one stops at
    // once and the result is empty.
    while (last > first && text[last - 1] == u' ')
        --last;
    return text.mid(first, last - first);
}

} // namespace

CVerb::CVerb() : CVerb(Axiom::Instance()) {}

CVerb::CVerb(const Axiom& rules) : rules_(&rules) {}

void CVerb::FillVerbInfo()
{
    Conjugate();
}

void CVerb::Conjugate()
{
    FillPrasens(false);
    FillImperativ(false);
}

void CVerb::SetInfinitiv(const QString& vData)
{
    if (vData.size() < 2)
        return;
    // Unicode lower-casing keeps ß as ß.
    infinitiv_ = trimBlanks(vData.toLower());
    FillVerbInfo();
}

QString CVerb::Stem() const
{
    // "machen" gives "mach". "wandern" does not end in "en" and loses only its "n" below, giving
    // "wander". The empty result for other endings is the sign on which the Fill operations return
    // early.
    if (infinitiv_.endsWith(u"en"_s))
        return infinitiv_.chopped(2);
    if (infinitiv_.endsWith(u"ern"_s) || infinitiv_.endsWith(u"eln"_s))
        return infinitiv_.chopped(1);
    return {};
}

// A linking "e" follows a stem whose last one, two or three characters are an
// ending of the EEndings set.
bool CVerb::takesLinkingE(const QString& stem) const
{
    // QString::right returns the whole text when it is shorter than n, so short stems need no
    // check of their own.
    for (qsizetype n = 1; n <= 3; ++n)
        if (rules_->EEndings.FindItem(stem.right(n)) != 0)
            return true;
    return false;
}

void CVerb::FillPrasens(bool AddPerson)
{
    const QString st = Stem();
    if (st.isEmpty())
        return;
    CGrammarForms& p = prasens_;
    // The regular endings are written first and the special cases overwrite them below, so the
    // order of the blocks decides which rule wins.
    p.SetSingular1(st + u"e"_s);
    p.SetSingular2(st + u"st"_s);
    if (rules_->SibilantEndings.FindItem(st.right(1)) != 0)
        p.SetSingular2(st + u"t"_s);
    p.SetSingular3(st + u"t"_s);
    p.SetPlural1(infinitiv_);
    p.SetPlural2(st + u"t"_s);
    p.SetPlural3(p.Plural1());
    // Runs after the sibilant rule, so a stem that meets both conditions ends with "est" for du.
    if (takesLinkingE(st)) {
        p.SetSingular2(st + u"est"_s);
        p.SetSingular3(st + u"et"_s);
        p.SetPlural2(st + u"et"_s);
    }
    // Overrides both earlier rules: "küss" loses its "ss" and becomes "küßt", which er and ihr
    // then copy.
    if (st.endsWith(u"ss"_s)) {
        p.SetSingular2(st.chopped(2) + u"ßt"_s);
        p.SetSingular3(p.Singular2());
        p.SetPlural2(p.Singular3());
    }
    // Pronouns go on last, since the rules above write bare forms and every write clears the flag.
    if (AddPerson)
        p.ApplyPerson(rules_->Persons);
    else
        p.SetPersonApplied(false);
}

void CVerb::FillImperativ(bool AddSie)
{
    // The du form below is copied from the present's ich form, which must be bare for that. The
    // present is therefore refilled without pronouns, and the earlier state is remembered so that
    // the last step can restore it.
    const bool presentHadPersons = prasens_.PersonApplied();
    FillPrasens(false);
    const QString st = Stem();
    if (st.isEmpty())
        return;
    CGrammarForms& i = imperativ_;
    i.SetSingular2(prasens_.Singular1());
    i.SetPlural1(infinitiv_);
    i.SetPlural2(takesLinkingE(st) ? st + u"et"_s : st + u"t"_s);
    // With AddSie, "machen" becomes "machen Sie!", while the du and ihr forms only gain the
    // exclamation mark.
    if (AddSie) {
        i.SetSingular2(i.Singular2() + u"!"_s);
        i.SetPlural1(i.Plural1() + u" Sie!"_s);
        i.SetPlural2(i.Plural2() + u"!"_s);
    } else {
        i.SetPersonApplied(false);
    }
    if (presentHadPersons)
        FillPrasens(true);
}

void CVerb::FillImperfekt(bool AddPerson)
{
    const QString st = Stem();
    if (st.isEmpty())
        return;
    // The linking "e" goes in front of every ending alike, so it is joined to the base once.
    // Without it "mach" gives "machte", "machtest", "machten".
    const QString b = takesLinkingE(st) ? st + u"e"_s : st;
    CGrammarForms& i = imperfekt_;
    i.SetSingular1(b + u"te"_s);
    i.SetSingular2(b + u"test"_s);
    i.SetSingular3(b + u"te"_s);
    i.SetPlural1(b + u"ten"_s);
    i.SetPlural2(b + u"tet"_s);
    i.SetPlural3(i.Plural1());  // sie machten, like wir
    if (AddPerson)
        i.ApplyPerson(rules_->Persons);
}

QString CVerb::Partizip2() const
{
    const QString st = Stem();
    const QString r = takesLinkingE(st) ? st + u"et"_s : st + u"t"_s;
    // Stems in "ier" take no "ge": "studier" stays without it, while "mach" with a plain "t" gives
    // "gemacht".
    return st.right(3) == u"ier"_s ? r : u"ge"_s + r;
}

void CVerb::FillPerfekt(bool AddPerson, bool UseSein)
{
    // Partizip2 does not test for an empty stem itself, so it is done here.
    if (Stem().isEmpty())
        return;
    const QString p = Partizip2();
    // The helper's forms are copied, so the shared verb stays unchanged. The text then grows from
    // "habe" to "habe gemacht" to "ich habe gemacht".
    perfekt_.FillWith(UseSein ? rules_->SeinVerb.Prasens() : rules_->HabenVerb.Prasens());
    perfekt_.AppendToAll(u' ' + p);
    if (AddPerson)
        perfekt_.ApplyPerson(rules_->Persons);
}

void CVerb::FillWithVerb(const CVerb& other)
{
    // rules_ is not copied: later Fill calls on this verb go on using its own grammar data.
    infinitiv_ = other.infinitiv_;
    translation_ = other.translation_;
    prasens_.FillWith(other.prasens_);
    imperativ_.FillWith(other.imperativ_);
    imperfekt_.FillWith(other.imperfekt_);
    perfekt_.FillWith(other.perfekt_);
}
