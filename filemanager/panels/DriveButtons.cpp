/*
 * Derives button numbers from DriveLetters, the sorted upper-case drive list: a letter's index
 * plus 1.
 */
#include "DriveButtons.h"

#include "core/VnState.h"
#include "core/UiPort.h"

#include "platform/Fs.h"

#include <algorithm>

void BuildDriveButtons(VnState& st)
{
    st.MarkedDrive = {0, 1, 1};
    QString letters;
    for (QChar c : platform::fs::driveLetters())
        if (c.isLetter())
            letters += c.toUpper();
    std::sort(letters.begin(), letters.end());
    st.DriveLetters = letters;
    MarkDriveButtons(st);
}

void MarkDriveButtons(VnState& st)
{
    for (int p : {1, 2}) {
        // With letters "ACD" a panel on D: gets 3; a drive missing from the list keeps its former
        // mark.
        const int i = st.DriveLetters.indexOf(st.Panel[p].PanelDrive.left(1).toUpper());
        if (i >= 0)
            st.MarkedDrive[p] = i + 1;
    }
    st.ui().driveMarksChanged();
}
