/*
 * Turns the typed size and date conditions into tests on a file's length and write time, and
 * formats and reads back the find window's texts. ReadCriteriaTexts comes first, since it fills
 * date and writes dateSpec in the form that dateApplies compares; prepare() then stores what
 * sizeMatches and dateMatches need. The pattern history goes through ShellMru.
 */
#include "FindCriteria.h"

#include "settings/ShellMru.h"
#include "core/Helpers.h"

#include <QLocale>

namespace {

const QString kFindMru = QStringLiteral("CurrentVersion\\Explorer\\Doc Find Spec MRU");

// A two-digit year reads as 1930..2029, as the classic date conversion did.
QDateTime fixCentury(QDateTime d, const QString& format)
{
    // Qt puts a two-digit year in the 1900s, so 29 arrives as 1929 and becomes 2029, while 30
    // stays 1930. A format with "yyyy" is left alone, as there 1929 is meant.
    if (d.isValid() && !format.contains(QLatin1String("yyyy")) && d.date().year() < 1930)
        d = d.addYears(100);
    return d;
}

} // namespace

QDateTime DefaultDate()
{
    return QDateTime(QDate(1985, 1, 1), QTime(12, 0, 0));
}

QString DefaultDateText()
{
    return GeneralDateText(DefaultDate());
}

QDateTime ParseDateText(const QString& typed)
{
    const QString text = typed.simplified();
    const QLocale locale;
    const QString shortDate = locale.dateFormat(QLocale::ShortFormat);
    const QString longDate = locale.dateFormat(QLocale::LongFormat);
    const QStringList times{LongTimeFormat(locale), locale.timeFormat(QLocale::ShortFormat),
                            QStringLiteral("H:mm:ss"), QStringLiteral("H:mm")};
    // The first form that reads the whole text wins, so the locale's own order of day and month
    // goes before the fixed forms. Each date form is tried with the times first and then alone,
    // which gives midnight.
    for (const QString& date : {shortDate, longDate, QStringLiteral("dd.MM.yy"),
                                QStringLiteral("dd.MM.yyyy"), QStringLiteral("yyyy-MM-dd")}) {
        for (const QString& time : times) {
            const QString format = date + QLatin1Char(' ') + time;
            const QDateTime d = fixCentury(locale.toDateTime(text, format), format);
            if (d.isValid())
                return d;
        }
        const QDate day = locale.toDate(text, date);
        if (day.isValid())
            return fixCentury(QDateTime(day, QTime(0, 0)), date);
    }
    return {};
}

void ReadCriteriaTexts(FindCriteria& c)
{
    if (c.sizeSpec.isEmpty())
        c.sizeSpec = QStringLiteral("0");
    const QDateTime d = c.dateSpec.isEmpty() ? DefaultDate() : ParseDateText(c.dateSpec);
    c.date = d.isValid() ? d : DefaultDate();
    c.dateSpec = GeneralDateText(c.date);
}

bool FindCriteria::sizeApplies() const
{
    // The text is compared, not its number: "00" counts as a condition.
    return !(sizeTest == Size::Bigger && sizeSpec == QLatin1String("0"));
}

bool FindCriteria::dateApplies() const
{
    return !(dateTest == Date::Newer && dateSpec == DefaultDateText());
}

void FindCriteria::prepare()
{
    sizeOn_ = sizeApplies();
    dateOn_ = dateApplies();
    sizeValue_ = LeadingNumber(sizeSpec);
    prepared_ = true;
}

bool FindCriteria::sizeMatches(std::int64_t length) const
{
    // Without prepare() the conditions are worked out from the texts on each call.
    if (!(prepared_ ? sizeOn_ : sizeApplies()))
        return true;
    const double v = prepared_ ? sizeValue_ : LeadingNumber(sizeSpec);
    const double l = double(length);
    switch (sizeTest) {
    case Size::Bigger: return l > v;
    case Size::Smaller: return l < v;
    case Size::Equal: return l == v;
    }
    return true;
}

bool FindCriteria::dateMatches(std::int64_t lastWriteMs) const
{
    if (!(prepared_ ? dateOn_ : dateApplies()))
        return true;
    const QDateTime t = QDateTime::fromMSecsSinceEpoch(lastWriteMs);
    switch (dateTest) {
    // Newer and Older are both strict, so a file written at exactly this moment is neither.
    case Date::Newer: return t > date;
    case Date::Older: return t < date;
    // Only the calendar day counts, in local time; the time of day in date is ignored.
    case Date::Dated: return t.date() == date.date();
    }
    return true;
}

QString ResultLine(const QString& path, std::int64_t length)
{
    return path + QStringLiteral("   ") + FormatBytes(length) + QStringLiteral(" byte")
           + PluralSuffix(length);
}

QString ResultPath(const QString& line)
{
    const qsizetype cut = line.indexOf(QStringLiteral("   "));
    return cut < 0 ? line : line.left(cut);
}

QString FindSummary(std::int64_t count, std::int64_t total)
{
    return FilesText(count)
           + QStringLiteral(" found, ") + FormatBytes(total) + QStringLiteral(" byte")
           + PluralSuffix(total) + QStringLiteral(" used");
}

QStringList FindHistory()
{
    QStringList out, seen;
    // The first spelling met is kept as stored: after "*.TXT", a later "*.txt" is skipped.
    for (const QString& value : ShellMru(kFindMru).values()) {
        const QString key = value.trimmed().toLower();
        if (key.isEmpty() || seen.contains(key))
            continue;
        seen << key;
        out << value;
    }
    return out;
}

void RecordFindPattern(const QString& pattern)
{
    const ShellMru mru(kFindMru);
    if (!mru.holds(pattern))
        mru.record(pattern);
}

QString DropLastFolder(const QString& text)
{
    QString t = text;
    // A closing backslash has to go first, or the loop would stop at once: "C:\DOCS\TOOLS\"
    // becomes "C:\DOCS\", and "C:\" becomes empty.
    if (t.endsWith(u'\\'))
        t.chop(1);
    while (!t.isEmpty() && !t.endsWith(u'\\'))
        t.chop(1);
    return t;
}
