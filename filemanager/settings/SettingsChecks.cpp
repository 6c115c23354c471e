/*
 * Judges the settings held in memory before they are written. UnusableSetting() walks the values
 * in a fixed order, calls the two text checks for the colours and the font size, looks on the disk
 * for the program folder and the picture, and returns at the first refusal. An empty problem text
 * is the caller's sign to go on.
 */
#include "SettingsChecks.h"

#include "core/Helpers.h"
#include "core/Settings.h"

#include "platform/Fs.h"

#include <QRegularExpression>

bool IsColourText(const QString& text)
{
    // At most three digits a number, so toInt() can't overflow below; "255 128 0" passes, "256 0
    // 0" matches here and fails the range test.
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d{1,3})\\s+(\\d{1,3})\\s+(\\d{1,3})\\s*$"));
    const QRegularExpressionMatch m = re.match(text);
    if (!m.hasMatch())
        return false;
    for (int i = 1; i <= 3; ++i)
        if (m.captured(i).toInt() > 255)
            return false;
    return true;
}

bool IsUsableFontSize(const QString& text)
{
    bool ok = false;
    const double v = text.trimmed().toDouble(&ok);
    // A text such as "nan" can convert, but fails the comparison and is refused.
    return ok && v >= 6 && v <= 72;
}

SettingsProblem MissingProgramPath()
{
    return {QStringLiteral("Vandor path is not set.\n\rPlease enter program path."),
            QStringLiteral("No path specified")};
}

SettingsProblem UnusableSetting(const Settings& s)
{
    const QString title = QStringLiteral("Vandor settings");
    const struct {
        const char* caption;
        const QString& value;
    } colours[] = {
        {"Title bar color", s.TitleBar.text()},   {"Panels color", s.Panels.text()},
        {"Cursor color", s.Cursor.text()},        {"Used space color", s.UsedSpace.text()},
        {"Free space color", s.FreeSpace.text()}, {"Filename color", s.Filename.text()},
        {"Selected filename color", s.SelectedFilename.text()},
    };
    for (const auto& c : colours)
        if (!IsColourText(c.value))
            return {QString::fromLatin1(c.caption) + QStringLiteral(" \"") + c.value
                        + QStringLiteral("\" is not three numbers from 0 to 255."),
                    title};
    if (!IsUsableFontSize(s.FontSize.text()))
        return {QStringLiteral("The font size \"") + s.FontSize.text()
                    + QStringLiteral("\" can't be used. Please choose a size from 6 to 72."),
                title};
    if (s.Path.trimmed().isEmpty() || !PathExists(AddBackslash(s.Path)))
        return MissingProgramPath();
    // A "!" switches the picture off and "DESKTOP" in any case names no file, so neither is looked
    // up.
    const QString& pic = s.BackGroundPicture;
    if (!pic.isEmpty() && !pic.contains(QLatin1Char('!')) && UpperCase(pic) != QLatin1String("DESKTOP")
        && (!PathExists(pic) || platform::fs::isFolder(pic)))
        return {QStringLiteral("Can't find the background picture ") + pic + QLatin1Char('.'), title};
    return {};
}
