#pragma once
// Small helpers every part of the file manager uses: classic path pieces, plurals and
// a tokenizer with remembered state.

#include <QString>

class QDateTime;
class QLocale;

QString AddBackslash(const QString& text);
// True for an existing file or folder (hidden, system, read-only included), and for any
// three-character drive root such as "A:\" whether or not the drive is ready.
bool PathExists(const QString& path);
QString FileNamePart(const QString& path);
// The path without its file name, upper-cased, keeping the final backslash.
QString FolderPart(const QString& path);
QString PluralSuffix(long long number);
// "1 file", "2 files".
QString FilesText(long long number);
// Upper case letter for letter (ß stays ß), so an upper-cased path still names the same
// entries through the case-insensitive look-up.
QString UpperCase(const QString& text);

// Tokenizer with remembered state: start a scan with the text and the delimiters, then
// call with empty texts for the further tokens. Tokens come back trimmed of blanks.
QString NextToken(const QString& text, const QString& delimiters);

// The number a text begins with, in the manner of the classic Val: leading blanks, a sign,
// digits, a fraction and an exponent; 0 when the text does not begin with a number.
double LeadingNumber(const QString& text, bool* found = nullptr);

// Byte counts in the classic "#,###,###,##0" form with the locale's grouping.
QString FormatBytes(long long bytes);

// The locale's long time format without the time zone, which a date in a list or a
// title-bar clock has no room for.
QString LongTimeFormat(const QLocale& locale);
// The general date: the short date and the time with seconds, in the locale's manner.
QString GeneralDateText(const QDateTime& when);

struct Settings;
// Plays the sound of a named event without waiting, unless PlaySound is off. "About"
// plays the system start sound.
void PlayEventSound(const Settings& s, const QString& eventName);
