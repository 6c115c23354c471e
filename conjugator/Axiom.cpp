/*
 * Builds the shared German conjugation data and hands out a single instance of it. Small helpers
 * fill the pronouns and ending sets, and makeAuxiliary then conjugates haben and sein against the
 * very Axiom still being constructed. Whatever runs during that step must use the rules passed to
 * it and not call Instance(), because re-entering the initialisation of a static local is
 * undefined behaviour.
 */
#include "Axiom.h"

#include <array>
#include <initializer_list>

namespace {

CGrammarForms makePersons()
{
    CGrammarForms persons;
    persons.SetSingular1(QStringLiteral("ich"));
    persons.SetSingular2(QStringLiteral("du"));
    persons.SetSingular3(QStringLiteral("er"));
    persons.SetPlural1(QStringLiteral("wir"));
    persons.SetPlural2(QStringLiteral("ihr"));
    return persons;
}

CSortedCollection<QString> makeSet(std::initializer_list<const char16_t*> endings)
{
    CSortedCollection<QString> set;
    for (const char16_t* ending : endings)
        set.Add(QString::fromUtf16(ending));
    return set;
}

// An auxiliary: conjugated by rule through its infinitive, then given its own present
// forms, Singular1 to Plural3.
CVerb makeAuxiliary(const Axiom& rules, const char16_t* infinitive, const char16_t* translation,
                    const std::array<const char16_t*, 6>& present)
{
    CVerb verb(rules);
    verb.SetInfinitiv(QString::fromUtf16(infinitive));
    verb.SetTranslation(QString::fromUtf16(translation));
    // A reference into verb, so the setters below change the forms that are returned; on a copy
    // they would be lost.
    CGrammarForms& p = verb.Prasens();
    p.SetSingular1(QString::fromUtf16(present[0]));
    p.SetSingular2(QString::fromUtf16(present[1]));
    p.SetSingular3(QString::fromUtf16(present[2]));
    p.SetPlural1(QString::fromUtf16(present[3]));
    p.SetPlural2(QString::fromUtf16(present[4]));
    p.SetPlural3(QString::fromUtf16(present[5]));
    return verb;
}

} // namespace

// Members are initialised in declaration order, so the auxiliaries see finished endings.
Axiom::Axiom()
    : Persons(makePersons())
    , EEndings(makeSet({u"t", u"d", u"tm", u"dm", u"dn", u"gn", u"fft", u"chn"}))
    , SibilantEndings(makeSet({u"s", u"z", u"x", u"ß"}))
    , HabenVerb(makeAuxiliary(*this, u"haben", u"иметь", {u"habe", u"hast", u"hat", u"haben", u"habt", u"haben"}))
    , SeinVerb(makeAuxiliary(*this, u"sein", u"быть", {u"bin", u"bist", u"ist", u"sind", u"seid", u"sind"}))
{
}

const Axiom& Axiom::Instance()
{
    // Initialised once, even when several threads make the first call together; the others wait
    // until it is finished.
    static const Axiom instance;
    return instance;
}
