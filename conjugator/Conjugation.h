#pragma once
// What the conjugator window shows for one typed text: the present, the imperative
// (du, Sie, ihr), the simple past and the perfect, each with its pronouns. Every call
// conjugates a fresh verb; nothing carries over from one text to the next. The third
// person plural and the translation are never shown.

#include <QString>

#include <array>

struct ConjugationTable {
    std::array<QString, 5> Prasens;    // ich, du, er, wir, ihr
    std::array<QString, 3> Imperativ;  // du, Sie, ihr
    std::array<QString, 5> Imperfekt;  // ich, du, er, wir, ihr
    std::array<QString, 5> Perfekt;    // ich, du, er, wir, ihr
};

ConjugationTable ConjugateText(const QString& text, bool useSein);
