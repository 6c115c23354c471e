// Drive buttons: one per drive present, in letter order, the panel's drive marked.
#include "Sandbox.h"

#include "panels/DriveButtons.h"
#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QDir>

TEST(DriveButtons, OnePerDriveInOrderAndMarked)
{
    Sandbox sb;
    for (const char* d : {"a", "e"})
        QDir(sb.dir.path()).mkpath(d);
    platform::fs::setDriveTable(QString("E=%1/e;C=%1/c;A=%1/a;D=%1/d").arg(sb.dir.path()));
    VnState st = sb.state();
    st.Panel[1].PanelDrive = "C";
    st.Panel[2].PanelDrive = "E";
    BuildDriveButtons(st);
    ASSERT_TRUE(st.DriveLetters.startsWith("ACDE"));
    EXPECT_EQ(st.DriveLetters.indexOf('C') + 1, 2);   // button 2 is C
    EXPECT_EQ(st.MarkedDrive[1], 2);
    EXPECT_EQ(st.MarkedDrive[2], 4);
    st.Panel[1].PanelDrive = "D";
    MarkDriveButtons(st);
    EXPECT_EQ(st.MarkedDrive[1], 3);
    // A drive without a button leaves the mark where it was.
    st.Panel[1].PanelDrive = "Q";
    MarkDriveButtons(st);
    EXPECT_EQ(st.MarkedDrive[1], 3);
}
