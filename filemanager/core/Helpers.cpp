/*
 * Path, text, number, date and sound helpers that share no state with each other; only NextToken
 * remembers anything between calls. Paths are split at the backslash as plain text, without
 * touching the disk, and PathExists alone asks the file system. Failures there and in the sound
 * player are caught here, so callers need no handlers of their own.
 */
#include "Helpers.h"

#include "Settings.h"

#include "platform/Fs.h"
#include "platform/Sound.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#include <cmath>

QString AddBackslash(const QString& text)
{
    if (text.isEmpty() || text.endsWith(QLatin1Char('\\')))
        return text;
    return text + QLatin1Char('\\');
}

bool PathExists(const QString& path)
{
    if (path.size() == 3 && path.endsWith(QLatin1String(":\\")))
        return true;
    if (path.isEmpty())
        return false;
    try {
        return platform::fs::exists(path);
    } catch (...) {
        // A look-up that throws counts as not found.
        return false;
    }
}

QString FileNamePart(const QString& path)
{
    const int i = path.lastIndexOf(QLatin1Char('\\'));
    // A path ending in a backslash gives an empty name.
    return i < 0 ? path : path.mid(i + 1);
}

QString FolderPart(const QString& path)
{
    const int i = path.lastIndexOf(QLatin1Char('\\'));
    // "C:\Docs\a.txt" gives "C:\DOCS\"; a bare "a.txt" gives an empty text.
    return i < 0 ? QString() : UpperCase(path.left(i + 1));
}

QString UpperCase(const QString& text)
{
    QString out;
    out.reserve(text.size());
    // Goes by whole code points, so letters outside the 16-bit range are not split into
    // surrogates.
    for (char32_t c : text.toUcs4()) {
        const char32_t u = QChar::toUpper(c);
        out += QString::fromUcs4(&u, 1);
    }
    return out;
}

QString PluralSuffix(long long number)
{
    return number == 1 ? QString() : QStringLiteral("s");
}

QString FilesText(long long number)
{
    return QString::number(number) + QStringLiteral(" file") + PluralSuffix(number);
}

QString NextToken(const QString& text, const QString& delimiters)
{
    // One scan per thread: starting another before the first is done replaces its text and
    // position.
    thread_local QString source;
    thread_local int position = 0;   // 0-based
    thread_local QString delims;

    if (!delimiters.isEmpty())
        delims = delimiters;
    if (!text.isEmpty()) {
        source = text;
        position = 0;
    }
    int start = position;
    while (start < source.size() && delims.contains(source.at(start)))
        ++start;
    if (start >= source.size())
        return QString();
    int end = start;
    while (end < source.size() && !delims.contains(source.at(end)))
        ++end;
    // Steps over the delimiter. For "a;b" the position goes 0, 2, 4; 4 lies past the size of 3,
    // and the next call returns an empty text.
    position = end + 1;
    return source.mid(start, end - start).trimmed();
}

double LeadingNumber(const QString& text, bool* found)
{
    int i = 0;
    const int n = text.size();
    while (i < n && (text[i] == QLatin1Char(' ') || text[i] == QLatin1Char('\t')))
        ++i;
    const int begin = i;
    if (i < n && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-')))
        ++i;
    int digits = 0;
    // isDigit also accepts digits of other scripts, hence the limit to ASCII.
    while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; ++digits; }
    if (i < n && text[i] == QLatin1Char('.')) {
        ++i;
        while (i < n && text[i].isDigit() && text[i].unicode() < 128) { ++i; ++digits; }
    }
    if (digits == 0) {
        if (found) *found = false;
        return 0;
    }
    int end = i;
    // The exponent counts only if it has digits: "2e3x" gives 2000, "5e" gives 5.
    if (i < n && (text[i] == QLatin1Char('e') || text[i] == QLatin1Char('E'))) {
        int j = i + 1;
        if (j < n && (text[j] == QLatin1Char('+') || text[j] == QLatin1Char('-')))
            ++j;
        int expDigits = 0;
        while (j < n && text[j].isDigit() && text[j].unicode() < 128) { ++j; ++expDigits; }
        if (expDigits > 0)
            end = j;
    }
    if (found) *found = true;
    const double v = text.mid(begin, end - begin).toDouble();
    return std::isnan(v) ? 0 : v;
}

QString FormatBytes(long long bytes)
{
    return QLocale::system().toString(bytes);
}

QString LongTimeFormat(const QLocale& locale)
{
    // The zone with the space before it; compiled once, the clock asks every second.
    static const QRegularExpression zone(QStringLiteral("\\s*t+"));
    QString format = locale.timeFormat(QLocale::LongFormat);
    format.remove(zone);
    // Trims the blank left over when the zone stands first.
    return format.trimmed();
}

QString GeneralDateText(const QDateTime& when)
{
    const QLocale locale;
    return locale.toString(when.date(), QLocale::ShortFormat) + QLatin1Char(' ')
           + locale.toString(when.time(), LongTimeFormat(locale));
}

void PlayEventSound(const Settings& s, const QString& eventName)
{
    if (eventName.isEmpty() || !s.PlaySound)
        return;
    // The name is compared without regard to case; other names pass unchanged.
    const QString event = eventName.toUpper() == QLatin1String("ABOUT")
                              ? QStringLiteral("systemstart") : eventName;
    try {
        platform::sound::playEvent(event);
    } catch (...) {
    }
}
