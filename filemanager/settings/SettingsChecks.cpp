#include "SettingsChecks.h"

#include "core/Helpers.h"
#include "core/VnState.h"

#include "platform/Fs.h"

#include <QRegularExpression>

bool IsColourText(const QString& text)
{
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
    return ok && v >= 6 && v <= 72;
}

SettingsProblem MissingProgramPath()
{
    return {QStringLiteral("Vandor path is not set.\n\rPlease enter program path."),
            QStringLiteral("No path specified")};
}

SettingsProblem UnusableSetting(const VnState& st)
{
    const QString title = QStringLiteral("Vandor settings");
    const struct {
        const char* caption;
        const QString& value;
    } colours[] = {
        {"Title bar color", st.S.TitleBar.text()},   {"Panels color", st.S.Panels.text()},
        {"Cursor color", st.S.Cursor.text()},        {"Used space color", st.S.UsedSpace.text()},
        {"Free space color", st.S.FreeSpace.text()}, {"Filename color", st.S.Filename.text()},
        {"Selected filename color", st.S.SelectedFilename.text()},
    };
    for (const auto& c : colours)
        if (!IsColourText(c.value))
            return {QString::fromLatin1(c.caption) + QStringLiteral(" \"") + c.value
                        + QStringLiteral("\" is not three numbers from 0 to 255."),
                    title};
    if (!IsUsableFontSize(st.S.FontSize.text()))
        return {QStringLiteral("The font size \"") + st.S.FontSize.text()
                    + QStringLiteral("\" can't be used. Please choose a size from 6 to 72."),
                title};
    if (st.S.Path.trimmed().isEmpty() || !PathExists(AddBackslash(st.S.Path)))
        return MissingProgramPath();
    const QString& pic = st.S.BackGroundPicture;
    if (!pic.isEmpty() && !pic.contains(QLatin1Char('!')) && UpperCase(pic) != QLatin1String("DESKTOP")
        && (!PathExists(pic) || platform::fs::isFolder(pic)))
        return {QStringLiteral("Can't find the background picture ") + pic + QLatin1Char('.'), title};
    return {};
}
