#pragma once
// Axiom: the fixed data the conjugation rules use, built once before the first verb:
// the personal pronouns, the stem endings that take a linking "e", the sibilant
// endings whose du form takes "t" instead of "st", and the auxiliaries haben and sein
// with their irregular present forms. Never changed after it is built.

#include "CGrammarForms.h"
#include "CSortedCollection.h"
#include "CVerb.h"

#include <QString>

class Axiom {
public:
    // The process-wide data; built on the first call.
    static const Axiom& Instance();

    Axiom();
    Axiom(const Axiom&) = delete;
    Axiom& operator=(const Axiom&) = delete;

    // Built in this order; the auxiliaries are conjugated with the endings above them.
    const CGrammarForms Persons;                      // ich, du, er, wir, ihr; Plural3 empty
    const CSortedCollection<QString> EEndings;        // t, d, tm, dm, dn, gn, fft, chn
    const CSortedCollection<QString> SibilantEndings; // s, z, x, ß
    const CVerb HabenVerb;                            // present habe … haben
    const CVerb SeinVerb;                             // present bin … sind
};
