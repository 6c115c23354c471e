#pragma once
// CGrammarForms: the six person forms of one tense of one verb (three singular, three
// plural) and whether the personal pronouns stand in front of them. Writing any form
// clears PersonApplied, so the flag holds only between ApplyPerson and the next write.

#include <QString>

class CGrammarForms {
public:
    bool PersonApplied() const { return personApplied_; }
    void SetPersonApplied(bool value) { personApplied_ = value; }

    const QString& Plural3() const { return plural3_; }
    const QString& Plural2() const { return plural2_; }
    const QString& Plural1() const { return plural1_; }
    const QString& Singular3() const { return singular3_; }
    const QString& Singular2() const { return singular2_; }
    const QString& Singular1() const { return singular1_; }
    void SetPlural3(const QString& vData) { write(plural3_, vData); }
    void SetPlural2(const QString& vData) { write(plural2_, vData); }
    void SetPlural1(const QString& vData) { write(plural1_, vData); }
    void SetSingular3(const QString& vData) { write(singular3_, vData); }
    void SetSingular2(const QString& vData) { write(singular2_, vData); }
    void SetSingular1(const QString& vData) { write(singular1_, vData); }

    // Puts each pronoun of persons and a blank in front of its form, then sets
    // PersonApplied. No guard: applying twice prefixes twice.
    void ApplyPerson(const CGrammarForms& persons);
    // The same with the pronouns ich, du, er, wir, ihr of the shared grammar data.
    void ApplyPerson();

    // Copies the six forms of other; PersonApplied ends false.
    void FillWith(const CGrammarForms& other);
    void AppendToAll(const QString& s);
    void PrependToAll(const QString& s);

private:
    void write(QString& form, const QString& value)
    {
        form = value;
        personApplied_ = false;
    }

    bool personApplied_ = false;
    QString singular1_, singular2_, singular3_;
    QString plural1_, plural2_, plural3_;
};
