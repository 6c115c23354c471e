// Deleting on real sandbox folders: the selection, the cursor entry, folder trees with
// protected files and sub-folders, and the other panel losing its folder.
#include "CopyFixture.h"

#include "fileops/Delete.h"
#include "fileops/FileOps.h"

#include <sys/stat.h>

namespace fs = platform::fs;

namespace {

using namespace answers;

class Delete : public FileOpsTest {
protected:
    void readOnly(const QString& rel) { ::chmod(QFile::encodeName(host(rel)).constData(), 0555); }
    void system(const QString& cls) { fs::setAttributes(cls, fs::attributes(cls) | fs::System); }
};

} // namespace

TEST_F(Delete, SelectionAsksOnceAndSkipsTheParentEntry)
{
    file("X/a.txt");
    file("X/b.txt");
    file("X/keep.txt");
    file("X/SUB/deep.txt");
    panels("C:\\X\\", "C:\\X\\SUB\\");
    select({"a.txt", "SUB"});
    st.Panel[1].select(0);   // ".." is never selected
    cursorOn("b.txt");

    // The count is a.txt plus SUB: a folder counts as one whatever it holds, and the attempt to
    // select ".." adds nothing.
    ui.expectBox("Sure to kill 2 files in C:\\X\\?", "Confirm", YesNo, MsgIcon::Question, No);
    DeleteEntries(st);
    EXPECT_EQ(listing("X"), (QStringList{"SUB", "a.txt", "b.txt", "keep.txt"}));

    // Nothing is selected again here, so the same count of 2 also shows that answering No left the
    // selection alone.
    ui.expectBox("Sure to kill 2 files in C:\\X\\?", "Confirm", YesNo, MsgIcon::Question, Yes);
    DeleteEntries(st);
    EXPECT_EQ(listing("X"), (QStringList{"b.txt", "keep.txt"}));
    EXPECT_TRUE(there("X"));
    EXPECT_EQ(ui.waits.first(), "Deleting 2 files in C:\\X\\");
    // The panel goes to the root of the drive, not to C:\X\, the nearest folder that still exists.
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\");   // it showed the deleted folder
    EXPECT_EQ(cursorName(), "b.txt");
}

TEST_F(Delete, ThePlainPrefixSendsASiblingPanelToTheRoot)
{
    file("DATA/x");
    file("DATA2/y");
    panels("C:\\", "C:\\DATA2\\");
    select({"DATA"});
    ui.expectBox("Sure to kill 1 file in C:\\?", "Confirm", YesNo, MsgIcon::Question, Yes);
    DeleteEntries(st);
    EXPECT_FALSE(there("DATA"));
    EXPECT_EQ(read("DATA2/y"), "data");
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\");
}

TEST_F(Delete, ReadOnlyFilesOfASelection)
{
    for (const char* n : {"r1", "r2", "r3", "w"}) file(QString("X/") + n);
    for (const char* n : {"X/r1", "X/r2", "X/r3"}) readOnly(n);
    panels("C:\\X\\", "C:\\");
    const auto ro = [](const char* n) {
        return QString("C:\\X\\") + n + " is read-only. Do you still wish to kill it?";
    };

    // Cancel ends at once: nothing further goes.
    select({"r1", "r2", "w"});
    ui.expectBox("Sure to kill 3 files in C:\\X\\?", "Confirm", YesNo, MsgIcon::Question, Yes);
    // r1 comes first, so Cancel here also spares w, which is writable and would have raised no
    // question.
    ui.expectBox(ro("r1"), "Read-only file", MsgButtons::YesNoCancel, MsgIcon::Question, Cancel);
    DeleteEntries(st);
    EXPECT_EQ(listing("X"), (QStringList{"r1", "r2", "r3", "w"}));
    EXPECT_EQ(ui.closes, 1);

    // No keeps one; Yes then Yes to all deletes the others without asking.
    open(1, "C:\\X\\");
    select({"r1", "r2", "r3", "w"});
    ui.expectBox("Sure to kill 4 files in C:\\X\\?", "Confirm", YesNo, MsgIcon::Question, Yes);
    // A No brings no "Yes to all?" offer; only the first Yes, given for r2, does. Accepting it
    // covers r3, so no box is queued for that one, and w needs none.
    ui.expectBox(ro("r1"), "Read-only file", MsgButtons::YesNoCancel, MsgIcon::Question, No);
    ui.expectBox(ro("r2"), "Read-only file", MsgButtons::YesNoCancel, MsgIcon::Question, Yes);
    ui.expectBox("Delete all read-only files?", "Yes to all?", YesNo, MsgIcon::Question, Yes);
    DeleteEntries(st);
    EXPECT_EQ(listing("X"), QStringList{"r1"});
}

// A large selection's files that raise no question go on several threads; before each
// read-only question every file ahead of it has gone and none behind it, and Cancel keeps
// everything from there on.
TEST_F(Delete, ManyFilesStillAskInTheirOrder)
{
    constexpr int kFiles = 300;
    // Padding to three digits makes name order equal number order (f002 before f010), which both
    // the j > k check and the expected listing rely on.
    const auto name = [](int i) { return QString("f%1").arg(i, 3, 10, QChar('0')); };
    const QList<int> protectedOnes{50, 150, 250};
    QStringList names;
    for (int i = 0; i < kFiles; ++i) {
        names << name(i);
        file("X/" + name(i));
        if (protectedOnes.contains(i)) readOnly("X/" + name(i));
    }
    panels("C:\\X\\", "C:\\");
    select(names);
    const auto ro = [&](int i) { return "C:\\X\\" + name(i) + " is read-only. Do you still wish to kill it?"; };
    ui.expectBox("Sure to kill 300 files in C:\\X\\?", "Confirm", YesNo, MsgIcon::Question, Yes);
    ui.expectBox(ro(50), "Read-only file", MsgButtons::YesNoCancel, MsgIcon::Question, Yes);
    // Refusing the offer keeps the questions coming, so that 150 and 250 are still asked about.
    ui.expectBox("Delete all read-only files?", "Yes to all?", YesNo, MsgIcon::Question, No);
    ui.expectBox(ro(150), "Read-only file", MsgButtons::YesNoCancel, MsgIcon::Question, No);
    ui.expectBox(ro(250), "Read-only file", MsgButtons::YesNoCancel, MsgIcon::Question, Cancel);
    ui.asked = [&](const QString& text) {
        for (int k : protectedOnes) {
            if (text != ro(k)) continue;
            // At the question about k, a file must exist exactly when its number is above k: at
            // 150, f149 is gone and f151 is there. The protected ones are left out because their
            // fate depends on the answers.
            for (int j = 0; j < kFiles; ++j)
                if (!protectedOnes.contains(j) && there("X/" + name(j)) != (j > k))
                    ADD_FAILURE() << name(j).toStdString() << " at the question about " << k;
        }
    };
    DeleteEntries(st);
    // The hook captures locals of this test by reference, so it must not outlive them in the
    // fixture's ui.
    ui.asked = nullptr;
    // f150 was kept by No, and f250 to f299 by Cancel: 51 names in all.
    QStringList left{name(150)};
    for (int i = 250; i < kFiles; ++i) left << name(i);
    EXPECT_EQ(listing("X"), left);
}

TEST_F(Delete, CursorFileThatIsReadOnlyAndSystem)
{
    file("X/sys.dat", "keep me");
    system("C:\\X\\sys.dat");
    readOnly("X/sys.dat");
    file("X/z.txt");
    panels("C:\\X\\", "C:\\");
    const QString ask = "Do you wish to delete C:\\X\\sys.dat?";
    const QString ro = "C:\\X\\sys.dat is read-only. Do you still wish to kill it?";
    const QString sy = "C:\\X\\sys.dat is a system file. Do you still wish to kill it?";

    // No has to come first: it keeps the file, so the second round can go through the same three
    // questions and delete it.
    for (MsgResult second : {No, Yes}) {
        cursorOn("sys.dat");
        ui.expectBox(ask, "Confirm delete", YesNo, MsgIcon::Question, Yes);
        ui.expectBox(ro, "Read-only file", YesNo, MsgIcon::None, Yes);
        ui.expectBox(sy, "System file", YesNo, MsgIcon::None, second);
        DeleteEntries(st);
        EXPECT_EQ(there("X/sys.dat"), second == No);
    }
    EXPECT_EQ(cursorName(), "z.txt");   // on the neighbour
}

TEST_F(Delete, CursorFolderOffersYesToAllOnce)
{
    file("T/a/r1");
    file("T/a/r2");
    file("T/b/s1");
    file("T/plain");
    readOnly("T/a/r1");
    readOnly("T/a/r2");
    system("C:\\T\\b\\s1");
    panels("C:\\", "C:\\T\\a\\");
    cursorOn("T");
    ui.expectBox("Do you wish to delete C:\\T?", "Confirm delete", YesNo, MsgIcon::Question, Yes);
    ui.expectBox("r1 is read-only. Do you still wish to kill it?", "Read-only file", YesNo, MsgIcon::None, Yes);
    ui.expectBox("Delete all read-only files?", "Yes to all?", YesNo, MsgIcon::Question, Yes);
    // Yes to all for read-only files covers r2. The system file s1 raises no question inside a
    // folder, unlike sys.dat under the cursor.
    DeleteEntries(st);
    EXPECT_FALSE(there("T"));
    EXPECT_EQ(ui.waits.first(), "Deleting C:\\T\r\nplease wait...");
    EXPECT_EQ(st.Panel[2].PanelPath, "C:\\");

    // Without Yes to all each file is asked about, the offer is not made again.
    file("U/r1");
    file("U/r2");
    readOnly("U/r1");
    readOnly("U/r2");
    open(1, "C:\\");
    cursorOn("U");
    ui.expectBox("Do you wish to delete C:\\U?", "Confirm delete", YesNo, MsgIcon::Question, Yes);
    ui.expectBox("r1 is read-only. Do you still wish to kill it?", "Read-only file", YesNo, MsgIcon::None, Yes);
    ui.expectBox("Delete all read-only files?", "Yes to all?", YesNo, MsgIcon::Question, No);
    // Keeping r2 also keeps U itself, since the folder is not empty.
    ui.expectBox("r2 is read-only. Do you still wish to kill it?", "Read-only file", YesNo, MsgIcon::None, No);
    DeleteEntries(st);
    EXPECT_EQ(listing("U"), QStringList{"r2"});
}

TEST_F(Delete, AProtectedSubFolderIsAskedAboutEvenInASelection)
{
    // No attribute is set on .hid; the leading dot is all that sets it apart from A and B, which
    // raise no such question.
    file("S/A/.hid/in");
    file("S/A/later");
    file("S/B/x");
    readOnly("S/B/x");
    panels("C:\\S\\", "C:\\");
    select({"A", "B"});
    ui.expectBox("Sure to kill 2 files in C:\\S\\?", "Confirm", YesNo, MsgIcon::Question, Yes);
    ui.expectBox("C:\\S\\A\\.hid is a read-only folder. Delete anyway?", "Confirmation", YesNo,
                 MsgIcon::Exclamation, No);
    DeleteEntries(st);
    // No keeps that folder and what was not yet deleted; the sibling still goes, its
    // read-only file without a question.
    EXPECT_EQ(read("S/A/.hid/in"), "data");
    EXPECT_EQ(read("S/A/later"), "data");
    EXPECT_FALSE(there("S/B"));
}

TEST_F(Delete, ALinkToAFolderGoesWithoutWhatItPointsTo)
{
    file("OUTSIDE/precious.txt", "precious");
    sb.makeFolder("T");
    // Asserted, because without the link the test would pass and prove nothing.
    ASSERT_EQ(::symlink(QFile::encodeName(host("OUTSIDE")).constData(),
                        QFile::encodeName(host("T/link")).constData()), 0);
    ASSERT_EQ(::symlink(QFile::encodeName(host("OUTSIDE")).constData(),
                        QFile::encodeName(host("toplink")).constData()), 0);
    panels("C:\\", "C:\\");
    cursorOn("T");
    ui.expectBox("Do you wish to delete C:\\T?", "Confirm delete", YesNo, MsgIcon::Question, Yes);
    DeleteEntries(st);
    EXPECT_FALSE(there("T"));
    // The first half met a link inside a deleted tree; here the link is itself the selected entry.
    // The final read covers both, as following either link would have removed precious.txt.
    select({"toplink"});
    ui.expectBox("Sure to kill 1 file in C:\\?", "Confirm", YesNo, MsgIcon::Question, Yes);
    DeleteEntries(st);
    EXPECT_FALSE(there("toplink"));
    EXPECT_EQ(read("OUTSIDE/precious.txt"), "precious");
}
