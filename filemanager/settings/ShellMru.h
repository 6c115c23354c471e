#pragma once
// The shell's most-recently-used lists (the Run history, the find history): values named
// by lower-case letters under one section, and "MRUList" naming them, most recent first.
// The Run dialog and the find dialog of the desktop keep theirs the same way.

#include <QString>
#include <QStringList>

class ShellMru {
public:
    // section: below "Software\Microsoft\Windows", e.g. "CurrentVersion\Explorer\RunMRU".
    explicit ShellMru(QString section) : section_(std::move(section)) {}

    // The letters of MRUList, anything that is not a..z and repeats left out.
    QString letters() const;
    // The values MRUList names, in its order; empty values left out.
    QStringList values() const;
    // Whether a letter of MRUList names exactly this value.
    bool holds(const QString& value) const;
    // Stores the value under the next free letter put in front; with 26 letters the last
    // letter moves to the front and its value is overwritten. One transaction.
    void record(const QString& value) const;

private:
    QString section_;
};
