/*
 * Keeps a most-recently-used list in which values are stored under single letters and MRUList
 * gives their order, newest first. letters() cleans that order before the other methods use it, so
 * they can count on at most 26 different letters from a to z.
 */
#include "ShellMru.h"

#include "CRegSettings.h"
#include "RegistryStore.h"

namespace {

const QString kMruList = QStringLiteral("MRUList");

// A list edited elsewhere never makes two entries share a letter.
QString cleanLetters(const QString& stored)
{
    QString out;
    for (const QChar c : stored.toLower())
        if (c >= u'a' && c <= u'z' && !out.contains(c) && out.size() < 26)
            out += c;
    return out;
}

} // namespace

QString ShellMru::letters() const
{
    return cleanLetters(CRegSettings().GetSetting(section_, kMruList, QString()));
}

QStringList ShellMru::values() const
{
    CRegSettings r;
    QStringList out;
    for (const QChar letter : letters()) {
        const QString value = r.GetSetting(section_, QString(letter), QString());
        if (!value.isEmpty())
            out << value;
    }
    return out;
}

bool ShellMru::holds(const QString& value) const
{
    CRegSettings r;
    // The comparison is exact, including upper and lower case.
    for (const QChar letter : letters())
        if (r.GetSetting(section_, QString(letter), QString()) == value)
            return true;
    return false;
}

// Does not look for the value among the existing entries; holds() answers that.
void ShellMru::record(const QString& value) const
{
    CRegSettings r;
    QString list = letters();
    QChar letter;
    if (list.size() < 26) {
        // Tries the letter after a gapless run first: three entries give "d". If that is taken, as
        // in "dab", the search from "a" finds "c".
        letter = QChar(char16_t(u'a' + list.size()));
        for (char16_t c = u'a'; list.contains(letter) && c <= u'z'; ++c)
            letter = QChar(c);
        list.prepend(letter);
    } else {
        // With all 26 letters in use, the oldest entry's letter moves to the front and its value
        // is overwritten.
        letter = list.back();
        list = letter + list.left(25);
    }
    registry::WriteBatch batch;
    r.SaveSetting(section_, QString(letter), value);
    r.SaveSetting(section_, kMruList, list);
}
