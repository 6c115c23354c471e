#include "NameRules.h"

#include <QList>

namespace {

// Letter for letter, so a name keeps its length (ß stays ß, İ gives i).
QString MapLetters(const QString& text, char32_t (*map)(char32_t))
{
    QString out;
    out.reserve(text.size());
    for (char32_t c : text.toUcs4()) {
        const char32_t m = map(c);
        out += QString::fromUcs4(&m, 1);
    }
    return out;
}

char32_t Lower(char32_t c) { return QChar::toLower(c); }
char32_t Upper(char32_t c) { return QChar::toUpper(c); }

// First letter of every blank-separated word upper case, every other letter lower.
QString ProperCase(const QString& text)
{
    QString out;
    bool wordStart = true;
    for (char32_t c : text.toUcs4()) {
        const char32_t m = wordStart ? QChar::toUpper(c) : QChar::toLower(c);
        out += QString::fromUcs4(&m, 1);
        wordStart = QChar::isSpace(c);
    }
    return out;
}

} // namespace

QString CloneProposal(const QString& name)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));
    if (dot < 0)
        return name + QLatin1Char('2');
    return name.left(dot) + QStringLiteral("2.") + name.mid(dot + 1);
}

QString CasedName(const QString& name, int mode)
{
    const qsizetype dot = name.indexOf(QLatin1Char('.'));   // -1: no extension
    const QString head = name.left(dot + 1), tail = name.mid(dot + 1);
    switch (mode) {
    case 1: return MapLetters(name, Lower);
    case 2: return dot < 0 ? ProperCase(name) : ProperCase(head) + MapLetters(tail, Lower);
    case 4: return dot < 0 ? name : head + MapLetters(tail, Lower);
    case 5: return dot < 0 ? name : head + MapLetters(tail, Upper);
    default: return name;
    }
}
