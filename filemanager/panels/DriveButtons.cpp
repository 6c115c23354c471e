/*
 * Keeps the row of drive letters and each panel's marked button, and words the buttons' tooltips.
 * Building stores the sorted letters in the panels' state, then marks from them, so the letters
 * must be there before marking is called alone. Tooltips ask the drive afresh and use no stored
 * state.
 */
#include "DriveButtons.h"

#include "InfoLine.h"
#include "core/Helpers.h"
#include "core/PanelRecord.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <algorithm>

void BuildDriveButtons(PanelsState& st, UiPort& ui)
{
    // Index 0 is only a filler, as panels count from 1; both marks start on button 1.
    st.MarkedDrive = {0, 1, 1};
    QString letters;
    for (QChar c : platform::fs::driveLetters())
        if (c.isLetter())
            letters += c.toUpper();
    std::sort(letters.begin(), letters.end());
    st.DriveLetters = letters;
    MarkDriveButtons(st, ui);
}

void MarkDriveButtons(PanelsState& st, UiPort& ui)
{
    for (int p : {1, 2}) {
        // Buttons count from 1: with letters "ACD", drive "D:" is found at 2 and marks button 3. A
        // drive not in the row leaves the old mark.
        const int i = st.DriveLetters.indexOf(st.Panel[p].PanelDrive.left(1).toUpper());
        if (i >= 0)
            st.MarkedDrive[p] = i + 1;
    }
    ui.driveMarksChanged();
}

QString DriveButtonTooltip(QChar letter)
{
    const QString x(letter);
    const QString type = DriveTypeCode(x);
    const auto sizes = [&] {
        return QStringLiteral("Drive ") + x + QStringLiteral(": ") + FormatBytes(DriveTotalBytes(x))
               + QStringLiteral(" bytes total, ") + FormatBytes(DriveFreeBytes(x))
               + QStringLiteral(" bytes free");
    };
    if (type == QLatin1String("3"))
        return sizes();
    if (type == QLatin1String("5"))
        return DriveTotalBytes(x) != 0 ? sizes() : QStringLiteral("No CD in drive ") + x + QStringLiteral(":");
    if (type == QLatin1String("2") || type == QLatin1String("4") || type == QLatin1String("6"))
        return QStringLiteral("Drive ") + x + QStringLiteral(":");
    return {};
}
