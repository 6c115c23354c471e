#pragma once
// What the find window searches for and how it writes what it found: the size and date
// conditions as the user typed them, the result lines, the summary, and the pattern
// history the desktop's own find dialog shares.

#include <QDateTime>
#include <QString>
#include <QStringList>

#include <cstdint>

struct FindCriteria {
    enum class Size { Bigger, Smaller, Equal };
    enum class Date { Newer, Older, Dated };

    QString pattern = QStringLiteral("*.*");
    bool includeHidden = true;    // hidden and system files too
    Size sizeTest = Size::Bigger;
    QString sizeSpec = QStringLiteral("0");
    Date dateTest = Date::Newer;
    QString dateSpec;             // as shown; DefaultDateText() when untouched
    QDateTime date;               // the comparison date (set by ReadDateSpec)

    // "bigger than:" exactly "0" takes every size, empty files too.
    bool sizeApplies() const;
    // "newer than:" with the untouched default date takes every date.
    bool dateApplies() const;
    bool sizeMatches(std::int64_t length) const;
    bool dateMatches(std::int64_t lastWriteMs) const;

    // Works out once what the two tests above ask for, so a walk that calls them for
    // every hit formats and parses nothing more. Changing a field afterwards needs
    // another prepare().
    void prepare();

private:
    bool prepared_ = false;
    bool sizeOn_ = true, dateOn_ = true;
    double sizeValue_ = 0;
};

// 1 January 1985, 12:00:00, the date the conditions start from.
QDateTime DefaultDate();
// That date as the date box shows it in the user's locale.
QString DefaultDateText();
// Reads a typed date (the locale's forms, with or without the time, and the classic
// "dd.mm.yy hh:mm:ss"); invalid when it cannot be read.
QDateTime ParseDateText(const QString& text);
// Fills criteria.date from dateSpec and writes dateSpec back in the standard form; an
// unreadable text becomes the default date. Empty texts become "0" and the default first.
void ReadCriteriaTexts(FindCriteria& criteria);

// "C:\DOCS\A.TXT   1,234 bytes"; and the path back out of such a line.
QString ResultLine(const QString& path, std::int64_t length);
QString ResultPath(const QString& line);
// "3 files found, 1,234 bytes used".
QString FindSummary(std::int64_t count, std::int64_t total);

// The find history ("Doc Find Spec MRU"): the patterns, most recent first, each once
// (compared trimmed and lower-cased), and recording a pattern searched for.
QStringList FindHistory();
void RecordFindPattern(const QString& pattern);

// Ctrl+Backspace in the folder box: the last folder level goes.
QString DropLastFolder(const QString& text);
