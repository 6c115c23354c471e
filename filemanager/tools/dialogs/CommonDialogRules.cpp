/*
 * Turns the settings of the common dialogs into the forms the window side takes, with plain
 * functions that keep no state. ParseDialogFilter makes the pairs that NameFilters takes,
 * NameFilterIndex picks one of the resulting list, and FileBufferSize gives the size that
 * CutToBuffer cuts to.
 */
#include "CommonDialogRules.h"

#include <algorithm>

namespace {
constexpr std::uint32_t rgb(int r, int g, int b)
{
    return std::uint32_t(r) | std::uint32_t(g) << 8 | std::uint32_t(b) << 16;
}
} // namespace

QList<DialogFilter> ParseDialogFilter(const QString& filter)
{
    const QStringList pieces = filter.split(QLatin1Char('|'));
    QList<DialogFilter> result;
    // Steps by whole pairs, so a last piece without a partner is dropped: "Text|*.txt|" splits
    // into three pieces and gives one filter.
    for (qsizetype i = 0; i + 1 < pieces.size(); i += 2) {
        QStringList patterns;
        for (const QString& p : pieces[i + 1].split(QLatin1Char(';'))) {
            if (!p.trimmed().isEmpty())
                patterns << p.trimmed();
        }
        if (!patterns.isEmpty())
            result.append({pieces[i], patterns});
    }
    return result;
}

QStringList NameFilters(const QList<DialogFilter>& filters)
{
    QStringList result;
    for (const DialogFilter& f : filters) {
        QStringList patterns;
        for (const QString& p : f.patterns)
            patterns << (p == QLatin1String("*.*") ? QStringLiteral("*") : p);
        result << QStringLiteral("%1 (%2)").arg(f.description, patterns.join(QLatin1Char(' ')));
    }
    return result;
}

int NameFilterIndex(int filterIndex, int count)
{
    return filterIndex >= 1 && filterIndex <= count ? filterIndex - 1 : 0;
}

int FileBufferSize(int maxFileSize)
{
    return maxFileSize <= 0 ? 255 : maxFileSize;
}

QString CutToBuffer(const QString& text, int bufferSize)
{
    // A size of 255 takes 254 characters. The lower limit of 0 matters because left() returns the
    // whole text for a negative length.
    return text.left(std::max(0, bufferSize - 1));
}

QString FolderAnswer(const QString& classicFolder)
{
    QString f = classicFolder;
    // Three characters with a colon second are a drive root: "C:\\" loses one backslash and stops
    // at "C:\", while "C:\DOCS\" becomes "C:\DOCS".
    while (f.endsWith(QLatin1Char('\\')) && !(f.size() == 3 && f[1] == QLatin1Char(':')))
        f.chop(1);
    return f;
}

std::array<std::uint32_t, 16> DefaultCustomColours()
{
    return {rgb(255, 0, 0),   rgb(255, 64, 0),  rgb(255, 128, 0), rgb(255, 191, 0),
            rgb(255, 255, 0), rgb(191, 255, 0), rgb(128, 255, 0), rgb(64, 255, 0),
            rgb(0, 255, 255), rgb(0, 191, 255), rgb(0, 128, 255), rgb(0, 64, 255),
            rgb(64, 0, 255),  rgb(128, 0, 255), rgb(191, 0, 255), rgb(255, 0, 255)};
}
