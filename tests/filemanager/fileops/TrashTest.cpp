// Deleting to the Trash (DeleteToTrash "Yes"): the selection, the cursor entry and a drop
// go to the home trash of the sandbox with their info files; Shift+Delete deletes for
// good; what cannot be trashed is deleted only when the user says so.
#include "CopyFixture.h"

#include "fileops/FileOps.h"

#include <QDir>

namespace {

using namespace answers;

class TrashDelete : public FileOpsTest {
protected:
    void SetUp() override
    {
        FileOpsTest::SetUp();
        oldData_ = qgetenv("XDG_DATA_HOME");
        qputenv("XDG_DATA_HOME", QFile::encodeName(trash()).chopped(6));
        st.S.DeleteToTrash = true;
    }
    void TearDown() override
    {
        qputenv("XDG_DATA_HOME", oldData_);
        FileOpsTest::TearDown();
    }
    QString trash() const { return sb.dir.path() + "/data/Trash"; }
    QStringList trashed() const { return QDir(trash() + "/files").entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden, QDir::Name); }
    QStringList infos() const { return QDir(trash() + "/info").entryList(QDir::Files, QDir::Name); }
    QByteArray oldData_;
};

} // namespace

TEST_F(TrashDelete, TheSelectionAndTheCursorEntryGoToTheTrash)
{
    file("X/a.txt");
    file("X/b.txt", "kept in the trash");
    file("X/keep.txt");
    file("X/SUB/deep.txt");
    ::chmod(QFile::encodeName(host("X/b.txt")).constData(), 0444);   // read-only: no question
    panels("C:\\X\\", "C:\\X\\SUB\\");
    select({"a.txt", "SUB"});
    ui.expectBox("Sure to move 2 files in C:\\X\\ to the Trash?", "Confirm", YesNo, MsgIcon::Question, Yes);
    DeleteEntries(st);
    EXPECT_EQ(listing("X"), (QStringList{"b.txt", "keep.txt"}));
    EXPECT_EQ(trashed(), (QStringList{"SUB", "a.txt"}));
    EXPECT_EQ(infos(), (QStringList{"SUB.trashinfo", "a.txt.trashinfo"}));
    EXPECT_EQ(ReadHostFile(trash() + "/files/SUB/deep.txt"), "data");
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\");   // it showed the trashed folder
    EXPECT_EQ(ui.waits.first(), "Moving 2 files in C:\\X\\ to the Trash");

    cursorOn("b.txt");
    ui.expectBox("Do you wish to move C:\\X\\b.txt to the Trash?", "Confirm delete", YesNo,
                 MsgIcon::Question, Yes);
    DeleteEntries(st);
    EXPECT_EQ(listing("X"), QStringList{"keep.txt"});
    EXPECT_EQ(ReadHostFile(trash() + "/files/b.txt"), "kept in the trash");
    EXPECT_EQ(cursorName(), "keep.txt");
    EXPECT_TRUE(ui.notices.isEmpty());

    // Shift+Delete: the classic question, and gone for good.
    ui.expectBox("Do you wish to delete C:\\X\\keep.txt?", "Confirm delete", YesNo, MsgIcon::Question, Yes);
    DeleteEntries(st, true);
    EXPECT_EQ(listing("X"), QStringList{});
    EXPECT_EQ(trashed(), (QStringList{"SUB", "a.txt", "b.txt"}));
}

TEST_F(TrashDelete, WhatCannotBeTrashedIsDeletedOnlyWhenTheUserSaysSo)
{
    // The home trash cannot be made: a file stands where its folder would be.
    QDir().mkpath(sb.dir.path() + "/data");
    ASSERT_TRUE(WriteHostFile(trash(), "in the way"));
    const QString why = "the Trash folder " + trash() + " cannot be used";
    const auto cannot = [&](const QString& path) {
        return path + " cannot be moved to the Trash (" + why + "). Delete it permanently?";
    };
    for (const char* n : {"a", "b", "c"}) file(QString("X/") + n);
    panels("C:\\X\\", "C:\\");

    // No keeps it, Yes deletes it, Cancel ends the rest.
    select({"a", "b", "c"});
    ui.expectBox("Sure to move 3 files in C:\\X\\ to the Trash?", "Confirm", YesNo, MsgIcon::Question, Yes);
    ui.expectBox(cannot("C:\\X\\a"), "Cannot move to the Trash", MsgButtons::YesNoCancel, MsgIcon::Question, No);
    ui.expectBox(cannot("C:\\X\\b"), "Cannot move to the Trash", MsgButtons::YesNoCancel, MsgIcon::Question, Yes);
    ui.expectBox(cannot("C:\\X\\c"), "Cannot move to the Trash", MsgButtons::YesNoCancel, MsgIcon::Question, Cancel);
    DeleteEntries(st);
    EXPECT_EQ(listing("X"), (QStringList{"a", "c"}));

    // The cursor entry: No keeps it.
    open(1, "C:\\X\\");
    cursorOn("a");
    ui.expectBox("Do you wish to move C:\\X\\a to the Trash?", "Confirm delete", YesNo, MsgIcon::Question, Yes);
    ui.expectBox(cannot("C:\\X\\a"), "Cannot move to the Trash", MsgButtons::YesNoCancel, MsgIcon::Question, No);
    DeleteEntries(st);
    EXPECT_EQ(listing("X"), (QStringList{"a", "c"}));
    EXPECT_EQ(ReadHostFile(trash()), "in the way");
}

TEST_F(TrashDelete, ADropOnDeleteGoesToTheTrashToo)
{
    file("X/a.txt");
    panels("C:\\X\\", "C:\\");
    ui.expectBox("Sure to move 1 file to the Trash?", "Confirm", YesNo, MsgIcon::Question, Yes);
    DeleteDroppedFiles(st, {"C:\\X\\a.txt"});
    EXPECT_EQ(listing("X"), QStringList{});
    EXPECT_EQ(trashed(), QStringList{"a.txt"});
}
