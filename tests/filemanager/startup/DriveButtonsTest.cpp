// Drive buttons: one per drive present, in letter order, the panel's drive marked.
#include "Sandbox.h"

#include "panels/DriveButtons.h"
#include "panels/InfoLine.h"
#include "panels/PanelListing.h"
#include "core/Helpers.h"
#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QLocale>
#include <QRegularExpression>

#include <algorithm>

TEST(DriveButtons, OnePerDriveInOrderAndMarked)
{
    Sandbox sb;
    for (const char* d : {"a", "e"})
        QDir(sb.dir.path()).mkpath(d);
    platform::fs::setDriveTable(QString("E=%1/e;C=%1/c;A=%1/a;D=%1/d").arg(sb.dir.path()));
    VnState st = sb.state();
    st.Panel[1].PanelDrive = "C";
    st.Panel[2].PanelDrive = "E";
    BuildDriveButtons(st, st.ui());
    ASSERT_TRUE(st.DriveLetters.startsWith("ACDE"));
    EXPECT_EQ(st.DriveLetters.indexOf('C') + 1, 2);   // button 2 is C
    EXPECT_EQ(st.MarkedDrive[1], 2);
    EXPECT_EQ(st.MarkedDrive[2], 4);
    st.Panel[1].PanelDrive = "D";
    MarkDriveButtons(st, st.ui());
    EXPECT_EQ(st.MarkedDrive[1], 3);
    // A drive without a button leaves the mark where it was.
    st.Panel[1].PanelDrive = "Q";
    MarkDriveButtons(st, st.ui());
    EXPECT_EQ(st.MarkedDrive[1], 3);
}

TEST(DriveButtons, MarkFollowsWhateverReadsThePanelOnAnotherDrive)
{
    Sandbox sb;
    VnState st = sb.state();
    BuildDriveButtons(st, st.ui());
    ASSERT_EQ(st.MarkedDrive[2], 1);
    // A command that only sets the path (a fast folder, a typed folder) and reads the panel.
    st.Panel[2].PanelPath = "D:\\";
    ReadPanel(st, 2);
    EXPECT_EQ(st.Panel[2].PanelDrive, "D");
    EXPECT_EQ(st.MarkedDrive[2], 2);
    EXPECT_EQ(st.MarkedDrive[1], 1);
}

TEST(DriveButtons, TooltipTellsTheSizesOfAFixedDisk)
{
    Sandbox sb;
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const QString total = FormatBytes(DriveTotalBytes("C"));
    // Other programs write to the same disk meanwhile, so the free figure may move while
    // the tooltip is made: it must lie between the readings just before and just after.
    const QRegularExpression shape("^Drive C: ([0-9,]+) bytes total, ([0-9,]+) bytes free$");
    bool bracketed = false;
    QString tip;
    for (int i = 0; i < 50 && !bracketed; ++i) {
        const std::int64_t before = DriveFreeBytes("C");
        tip = DriveButtonTooltip('C');
        const std::int64_t after = DriveFreeBytes("C");
        const QRegularExpressionMatch m = shape.match(tip);
        ASSERT_TRUE(m.hasMatch()) << tip.toStdString();
        EXPECT_EQ(m.captured(1), total);
        const std::int64_t shown = QString(m.captured(2)).remove(',').toLongLong();
        bracketed = std::min(before, after) <= shown && shown <= std::max(before, after)
                    && m.captured(2) == FormatBytes(shown);
    }
    EXPECT_TRUE(bracketed) << tip.toStdString();
    EXPECT_GT(DriveTotalBytes("C"), std::int64_t(0));
    // A letter that is no drive: no tooltip.
    EXPECT_EQ(DriveButtonTooltip('Q'), "");
}
