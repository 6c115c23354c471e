#pragma once
// CVerb: one German verb conjugated by rule alone, as a weak verb: present,
// imperative (du, Sie, ihr), simple past and perfect with haben or sein.
// Setting Infinitiv fills the present and imperative without pronouns; the Fill
// operations then refill single tenses on demand. A verb whose infinitive ends in
// none of "en", "ern", "eln" has no stem, and the Fill operations leave it alone.

#include "CGrammarForms.h"

#include <QString>

class Axiom;

class CVerb {
public:
    // A verb conjugated with the shared grammar data.
    CVerb();
    // A verb conjugated with the given grammar data (which must outlive it).
    explicit CVerb(const Axiom& rules);

    CGrammarForms& Imperativ() { return imperativ_; }
    CGrammarForms& Imperfekt() { return imperfekt_; }
    CGrammarForms& Prasens() { return prasens_; }
    CGrammarForms& Perfekt() { return perfekt_; }
    const CGrammarForms& Imperativ() const { return imperativ_; }
    const CGrammarForms& Imperfekt() const { return imperfekt_; }
    const CGrammarForms& Prasens() const { return prasens_; }
    const CGrammarForms& Perfekt() const { return perfekt_; }

    void FillVerbInfo();
    void Conjugate();
    void FillPrasens(bool AddPerson);
    void FillImperativ(bool AddSie);
    void FillImperfekt(bool AddPerson);
    void FillPerfekt(bool AddPerson, bool UseSein);

    QString Partizip2() const;
    QString Stem() const;
    int InfLen() const { return static_cast<int>(infinitiv_.size()); }

    const QString& Infinitiv() const { return infinitiv_; }
    // Ignored when vData has fewer than 2 characters; otherwise lower-cases and trims
    // it, then conjugates the present and the imperative without pronouns.
    void SetInfinitiv(const QString& vData);

    const QString& Translation() const { return translation_; }
    void SetTranslation(const QString& vNewValue) { translation_ = vNewValue; }

    // Copies infinitive (without conjugating), translation and the four tenses.
    void FillWithVerb(const CVerb& other);

private:
    bool takesLinkingE(const QString& stem) const;

    const Axiom* rules_;
    QString infinitiv_;
    QString translation_;
    CGrammarForms prasens_, imperativ_, imperfekt_, perfekt_;
};
