// The properties window on real files: its four views, sizes counted off the window's
// thread, attributes set on disk and refusals reported, the drive line and the volume
// label's refusal, the space chart's colours, and the window's keys (offscreen).
#include "fileops/ScriptedUi.h"
#include "MainWindowFixture.h"

#include "panels/Selection.h"
#include "core/Helpers.h"
#include "tools/properties/Properties.h"
#include "tools/properties/ui/Props.h"
#include "tools/properties/ui/SpaceChart.h"

#include "platform/Fs.h"

#include "../../shared/ChildRun.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <thread>
#include <unistd.h>

namespace fs = platform::fs;
using namespace answers;

namespace {

// The scripted window side, keeping what the info lines show.
struct PropsUi : ScriptedUi {
    QString info[3];
    void setPanelInfo(int p, const QString& text) override { info[p] = text; }
};

class PropertiesTest : public PanelsFixture<PropsUi> {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_properties_tests"); }
    PropertiesTest() : PanelsFixture(true)
    {
        st.S.PlaySound = false;
        st.S.UsedSpace.setText("255 0 0");
        st.S.FreeSpace.setText("0 0 255");
        st.S.ItemGradientFill = false;
        sb.makeFolder("P/sub/deeper");
        sb.makeFile("P/one.txt", "1");
        sb.makeFile("P/empty.txt", "");
        sb.makeFile("P/big.txt", QByteArray(1234, 'b'));
        sb.makeFile("P/sub/a", QByteArray(1000, 'a'));
        sb.makeFile("P/sub/deeper/b", QByteArray(24, 'b'));
        open(2, "C:\\");
        open(1, "C:\\P\\");
        st.ActivePanel = 1;
    }
    void select(const QStringList& names)
    {
        for (const QString& n : names)
            st.Panel[1].select(indexOf(n));
    }
    // What a view's folder count gives, waited for as the window does.
    void finish(PropsModel& m)
    {
        std::vector<QString> folders;
        for (const auto& f : m.folders)
            folders.push_back(f.second);
        FolderSizeCount count(folders);
        while (!count.done())
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        FinishProps(st, m, count.sizes());
    }
};

TEST_F(PropertiesTest, TheFileViewShowsPathSizeDateAndAttributes)
{
    // One byte takes the singular, none the plural, and 1234 the thousands separator.
    const struct {
        const char* name;
        const char* size;
    } cases[] = {{"one.txt", "1 byte"}, {"empty.txt", "0 bytes"}, {"big.txt", "1,234 bytes"}};
    for (const auto& c : cases) {
        cursorOn(c.name);
        const PropsModel m = LoadProps(st);
        EXPECT_EQ(m.view, PropsView::File);
        EXPECT_EQ(m.caption, "Filename:");
        EXPECT_EQ(m.text1, QString("C:\\P\\") + c.name);
        EXPECT_EQ(PropsSizeText(m.size), c.size);
        EXPECT_FALSE(m.dateText.isEmpty());
        EXPECT_TRUE(m.attributesEnabled);
        // With no folders listed there is nothing to count, so the size is final without
        // FinishProps.
        EXPECT_TRUE(m.folders.empty());
    }
}

TEST_F(PropertiesTest, AFolderIsCountedAndItsSizeKeptInThePanel)
{
    cursorOn("sub");
    PropsModel m = LoadProps(st);
    EXPECT_EQ(m.view, PropsView::Folder);
    EXPECT_FALSE(m.attributesEnabled);
    EXPECT_TRUE(m.counting);
    // While counting, sizeText takes the number's place in front of the same ending: "Counting
    // size in" + " byte" + "s", the suffix for 0.
    EXPECT_EQ(m.sizeText + " byte" + PluralSuffix(0), "Counting size in bytes");
    finish(m);
    EXPECT_EQ(m.size, 1024);
    // FinishProps also stores the total in the panel's record at the entry's index. The next
    // LoadProps takes it from there instead of counting again.
    EXPECT_EQ(st.Panel[1].Record.Sizes[std::size_t(indexOf("sub"))], 1024);
    // Known now: a second opening needs no count.
    m = LoadProps(st);
    EXPECT_FALSE(m.counting);
    EXPECT_EQ(m.size, 1024);
}

TEST_F(PropertiesTest, SeveralEntriesAddFolderSizesAndAFolderDisablesTheAttributes)
{
    select({"big.txt", "one.txt"});
    PropsModel m = LoadProps(st);
    EXPECT_EQ(m.view, PropsView::Several);
    EXPECT_EQ(m.caption, "Selected:");
    EXPECT_EQ(m.text1, "2 files in C:\\P\\");
    EXPECT_TRUE(m.setAttribVisible);
    EXPECT_FALSE(m.counting);
    EXPECT_EQ(m.size, 1235);
    select({"sub"});
    m = LoadProps(st);
    EXPECT_EQ(m.text1, "3 files in C:\\P\\");
    EXPECT_TRUE(m.counting);
    finish(m);
    EXPECT_EQ(m.size, 1235 + 1024);
    EXPECT_EQ(st.Panel[1].selectedBytes(), 1235 + 1024);
    EXPECT_FALSE(m.attributesEnabled);
    // Opened again: the size is known, the folder still takes the attributes away.
    m = LoadProps(st);
    EXPECT_FALSE(m.counting);
    EXPECT_FALSE(m.attributesEnabled);
}

TEST_F(PropertiesTest, AnEmptyPanelShowsOnlyTheDrive)
{
    sb.makeFolder("E");
    open(1, "C:\\E\\");
    // A drive root without entries.
    st.Panel[1].Record.Names = {QString()};
    st.Panel[1].Record.Sizes = {-1};
    const PropsModel m = LoadProps(st);
    EXPECT_EQ(m.view, PropsView::DriveOnly);
    EXPECT_TRUE(m.driveLine.startsWith("C: "));
    EXPECT_TRUE(m.driveLine.endsWith(" free"));
}

TEST_F(PropertiesTest, TheDriveLine)
{
    // The numbers are total, then free. Without a label the total follows the colon directly; with
    // one, the label stands in brackets with a comma after it.
    EXPECT_EQ(DriveLineText('C', "", 1000, 10), "C: 1,000 total, 10 free");
    EXPECT_EQ(DriveLineText('D', "WORK", 1000, 10), "D:  (WORK), 1,000 total, 10 free");
    // A total of 0 is shown as 2,147,483,648, which is 2 to the power of 31, while a free figure
    // of 0 stays 0.
    EXPECT_EQ(DriveLineText('C', "", 0, 0), "C: 2,147,483,648 total, 0 free");
    // Both figures are beyond 32 bits and must come out whole.
    EXPECT_EQ(DriveLineText('C', "", 6000000000000LL, 5000000000LL),
              "C: 6,000,000,000,000 total, 5,000,000,000 free");
}

TEST_F(PropertiesTest, AttributesAreSetOnDiskAndARefusalIsNeverSuccess)
{
    const QString path = "C:\\P\\one.txt";
    QString message;
    ASSERT_TRUE(SetOneAttribute(path, fs::ReadOnly, true, &message));
    EXPECT_TRUE(fs::attributes(path) & fs::ReadOnly);
    struct stat s;
    ASSERT_EQ(::stat(QFile::encodeName(sb.host("P/one.txt")).constData(), &s), 0);
    // Checked on the host file as well, not only through fs::attributes: read-only has to clear
    // the write bits of owner, group and others, which 0222 covers.
    EXPECT_EQ(s.st_mode & 0222, 0u);
    ASSERT_TRUE(SetOneAttribute(path, fs::ReadOnly, false, &message));
    EXPECT_FALSE(fs::attributes(path) & fs::ReadOnly);
    // Hidden and system need the extended attribute: where the file system holds it they
    // stick, elsewhere the call says so and the disk is unchanged.
    for (int bit : {int(fs::Hidden), int(fs::System)}) {
        message.clear();
        const bool ok = SetOneAttribute(path, bit, true, &message);
        // The result must agree with what is read back from the disk, so the test holds on file
        // systems with and without extended attributes.
        EXPECT_EQ(ok, bool(fs::attributes(path) & bit));
        if (!ok) {
            EXPECT_EQ(message, bit == fs::Hidden ? "Cannot set hidden attribute" : "Cannot set system attribute");
        }
    }
    // A file that is gone cannot take any.
    EXPECT_FALSE(SetOneAttribute("C:\\P\\nothing", fs::ReadOnly, true, &message));
    EXPECT_EQ(message, "Cannot set read-only attribute");
}

TEST_F(PropertiesTest, SetAttribGivesEverySelectedEntryExactlyTheCheckedBits)
{
    select({"big.txt", "one.txt"});
    QString message;
    ASSERT_TRUE(SetSelectedAttributes(st, fs::ReadOnly, &message));
    EXPECT_EQ(message, "Attributes successfully set on 2 files");
    EXPECT_TRUE(fs::attributes("C:\\P\\big.txt") & fs::ReadOnly);
    EXPECT_TRUE(fs::attributes("C:\\P\\one.txt") & fs::ReadOnly);
    // An entry outside the selection keeps its attributes.
    EXPECT_FALSE(fs::attributes("C:\\P\\empty.txt") & fs::ReadOnly);
    // The mask is the whole wanted state, not a list of bits to add: 0 takes read-only off again.
    ASSERT_TRUE(SetSelectedAttributes(st, 0, &message));
    EXPECT_FALSE(fs::attributes("C:\\P\\big.txt") & fs::ReadOnly);
    // An entry gone meanwhile stops it with the error.
    QFile::remove(sb.host("P/big.txt"));
    // The file was removed behind the panel's back, so the selection still names it and the call
    // meets the error on disk.
    EXPECT_FALSE(SetSelectedAttributes(st, fs::ReadOnly, &message));
    EXPECT_TRUE(message.startsWith("File system error #")) << message.toStdString();
}

// Through a link nothing is set: the window shows the link's own attributes, and R, H and
// S on it are refused, whether the link points inside the drive or out of it; what it
// points to keeps its mode and its extended attribute. A refusal in the several view names
// the entry.
TEST_F(PropertiesTest, ALinkKeepsWhatItPointsToAsItWas)
{
    sb.makeFile("P/target.txt", "t");
    const QByteArray target = QFile::encodeName(sb.host("P/target.txt"));
    const QByteArray outside = QFile::encodeName(sb.dir.path()) + "/outside.txt";
    ASSERT_TRUE(WriteHostFile(QFile::decodeName(outside), "o"));
    for (const QByteArray& t : {target, outside})
        ASSERT_EQ(::chmod(t.constData(), 0444), 0);
    ASSERT_EQ(::symlink("target.txt", QFile::encodeName(sb.host("P/lnfile")).constData()), 0);
    ASSERT_EQ(::symlink(outside.constData(), QFile::encodeName(sb.host("P/lnout")).constData()), 0);
    open(1, "C:\\P\\");
    const auto unchanged = [&] {
        for (const QByteArray& t : {target, outside}) {
            struct stat s;
            ASSERT_EQ(::stat(t.constData(), &s), 0);
            EXPECT_EQ(s.st_mode & 07777, 0444u) << t.constData();
            char buf[64];
            EXPECT_LT(::getxattr(t.constData(), "user.DOSATTRIB", buf, sizeof buf), 0) << t.constData();
        }
    };
    for (const char* link : {"lnfile", "lnout"}) {
        SCOPED_TRACE(link);
        cursorOn(link);
        const PropsModel m = LoadProps(st);
        EXPECT_EQ(m.view, PropsView::File);
        EXPECT_EQ(m.attributes, 0);   // its target is read-only, the link is not
        const QString path = QString("C:\\P\\") + link;
        const struct {
            int bit;
            bool on;
            const char* refusal;
        } cases[] = {
            {fs::ReadOnly, true, "Cannot set read-only attribute"},
            {fs::Hidden, true, "Cannot set hidden attribute"},
            {fs::System, true, "Cannot set system attribute"},
        };
        for (const auto& c : cases) {
            QString message;
            EXPECT_FALSE(SetOneAttribute(path, c.bit, c.on, &message));
            EXPECT_EQ(message, c.refusal);
        }
        unchanged();
    }
    // The window: R on the link is refused and the box stays unticked.
    cursorOn("lnfile");
    {
        ActivePanelProps panel(st);
        Props w(st.ui(), st.S, panel, nullptr);
        w.Load();
        auto* readOnly = w.findChild<QCheckBox*>("ReadOnly");
        ASSERT_TRUE(readOnly);
        EXPECT_FALSE(readOnly->isChecked());
        ui.expectBox("Cannot set read-only attribute", "Disk access error", OkOnly, MsgIcon::Exclamation, Ok);
        QTest::keyClick(&w, Qt::Key_R);
        EXPECT_FALSE(readOnly->isChecked());
    }
    select({"one.txt", "lnfile"});
    QString message;
    EXPECT_FALSE(SetSelectedAttributes(st, fs::ReadOnly, &message));
    EXPECT_EQ(message, "File system error #1: Permission denied\r\nC:\\P\\lnfile");
    unchanged();
}

// A folder that cannot be counted, or that holds one, keeps its size unknown (-1): the
// info line shows no size for it and the window says the count is incomplete. Only an
// ordinary user meets an unreadable folder: the count runs in a child as one, on folders
// below an open root.
TEST_F(PropertiesTest, AFolderThatCannotBeCountedHasNoSize)
{
    childrun::OpenRoot open;
    ASSERT_TRUE(open.valid());
    for (const char* f : {"c", "c/P", "c/P/noread", "c/P/holder", "c/P/holder/locked"})
        ASSERT_TRUE(open.folder(f, 0755));
    ASSERT_TRUE(WriteHostFile(QFile::decodeName(open / "c/P/file.txt"), "12345"));
    ASSERT_TRUE(WriteHostFile(QFile::decodeName(open / "c/P/holder/f"), "1234567890"));
    ASSERT_TRUE(WriteHostFile(QFile::decodeName(open / "c/P/noread/inside"), "x"));
    for (const char* f : {"c/P/noread", "c/P/holder/locked"})
        ASSERT_EQ(::chmod((open / f).constData(), 0), 0);
    const childrun::Outcome out = childrun::run(
        [&] {
            fs::setDriveTable(QString("C=%1").arg(QFile::decodeName(open / "c")));
            this->open(1, "C:\\P\\");
            for (const char* folder : {"noread", "holder"}) {
                SCOPED_TRACE(folder);
                cursorOn(folder);
                PropsModel m = LoadProps(st);
                EXPECT_TRUE(m.counting);
                finish(m);
                EXPECT_TRUE(m.incomplete);
                EXPECT_EQ(m.sizeText, "Incomplete: a folder cannot be read");
                EXPECT_EQ(st.Panel[1].Record.Sizes[std::size_t(indexOf(folder))], -1);
                EXPECT_TRUE(ui.info[1].startsWith(folder)) << ui.info[1].toStdString();
                EXPECT_FALSE(ui.info[1].contains(QString(folder) + "   0")) << ui.info[1].toStdString();
            }
            select({"holder", "file.txt"});
            PropsModel m = LoadProps(st);
            finish(m);
            EXPECT_TRUE(m.incomplete);
            EXPECT_EQ(m.sizeText, "At least 5 bytes (incomplete)");
            EXPECT_EQ(st.Panel[1].selectedBytes(), 5);
            return ::testing::Test::HasFailure() ? 1 : 0;
        },
        true);
    ASSERT_TRUE(out.finished);
    EXPECT_EQ(out.code, 0);
}

TEST_F(PropertiesTest, TheVolumeLabelIsRefusedClearly)
{
    try {
        SetDriveLabel('C', "A TWELVE CHR");
        // Reached only if SetDriveLabel returns without throwing.
        FAIL() << "a label was claimed to be set";
    } catch (const platform::Error& e) {
        EXPECT_EQ(e.description(), "Volume labels cannot be changed on this system");
    }
    EXPECT_EQ(fs::volumeLabel('C'), "");
}

TEST_F(PropertiesTest, FolderCountsAre64BitAndFollowALinkLoopOnce)
{
    // The link's target is relative to its own folder: from P/sub/deeper, "../.." is P. A count of
    // sub thus reaches P, and through it sub again.
    ASSERT_EQ(::symlink("../..", QFile::encodeName(sb.host("P/sub/deeper/up")).constData()), 0);
    // Following the link adds P's own files to sub's 1024, while sub, met a second time, adds
    // nothing: 2259 in all.
    EXPECT_EQ(CountTreeBytes("C:\\P\\sub\\"), 1024 + 1 + 0 + 1234);
    // A sparse file larger than 32 bits.
    QFile big(sb.host("P/sparse"));
    ASSERT_TRUE(big.open(QIODevice::WriteOnly));
    // More than 4,294,967,296, so a 32-bit sum would wrap. Resizing sets the length without
    // writing the bytes, and it is the length that has to be counted.
    ASSERT_TRUE(big.resize(5000000000LL));
    big.close();
    // Started at P, the link leads back to the folder already being counted and adds nothing.
    EXPECT_EQ(CountTreeBytes("C:\\P\\"), 5000000000LL + 1024 + 1 + 1234);
}

TEST_F(PropertiesTest, TheChartShowsUsedAndFreeAndATinyShareOnlyFree)
{
    QImage img(200, 140, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::white);
    DrawSpaceChart(img, st.S, 0, 0, 199, 139, 25, 75);
    // Used runs from three o'clock counter-clockwise: the upper right quarter is red.
    EXPECT_EQ(img.pixelColor(150, 30), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(50, 80), QColor(0, 0, 255));
    // The side below the free part: the free colour less 40 per component, as a magnitude.
    EXPECT_EQ(img.pixelColor(100, 125), QColor(40, 40, 215));
    img.fill(Qt::white);
    DrawSpaceChart(img, st.S, 0, 0, 199, 139, 0.0001, 999.9999);
    EXPECT_EQ(img.pixelColor(150, 30), QColor(0, 0, 255));
    EXPECT_EQ(img.pixelColor(195, 60), QColor(0, 0, 255));
}

TEST_F(PropertiesTest, TheWindowTogglesAttributesByKeyAndClosesOnEsc)
{
    cursorOn("one.txt");
    ActivePanelProps panel(st);
    Props w(st.ui(), st.S, panel, nullptr);
    w.Load();
    auto* readOnly = w.findChild<QCheckBox*>("ReadOnly");
    ASSERT_TRUE(readOnly);
    EXPECT_FALSE(readOnly->isChecked());
    EXPECT_EQ(w.findChild<QLineEdit*>("Text1")->text(), "C:\\P\\one.txt");
    EXPECT_EQ(w.findChild<QLabel*>("Label3")->text(), "1 byte");
    QTest::keyClick(&w, Qt::Key_R);
    EXPECT_TRUE(readOnly->isChecked());
    EXPECT_TRUE(fs::attributes("C:\\P\\one.txt") & fs::ReadOnly);
    QTest::keyClick(&w, Qt::Key_R);
    EXPECT_FALSE(fs::attributes("C:\\P\\one.txt") & fs::ReadOnly);
    EXPECT_TRUE(w.isVisible());
    QTest::keyClick(&w, Qt::Key_Escape);
    EXPECT_FALSE(w.isVisible());
}

TEST_F(PropertiesTest, TheWindowCountsAFolderWithoutWaitingAndReportsARefusedLabel)
{
    cursorOn("sub");
    ActivePanelProps panel(st);
    Props w(st.ui(), st.S, panel, nullptr);
    w.Load();
    EXPECT_TRUE(w.isVisible());
    auto* size = w.findChild<QLabel*>("Label3");
    QTRY_COMPARE(size->text(), QString("1,024 bytes"));
    EXPECT_FALSE(w.findChild<QCheckBox*>("ReadOnly")->isEnabled());
    auto* editor = w.findChild<QLineEdit*>("VolumeLabel");
    editor->setText("NEW");
    ui.expectBox("Volume labels cannot be changed on this system", "Cannot set volume label", OkOnly,
                 MsgIcon::Exclamation, Ok);
    w.applyVolumeLabel();
    EXPECT_EQ(editor->text(), "");
    EXPECT_FALSE(editor->isVisible());
    QTest::keyClick(&w, Qt::Key_Return);
    EXPECT_FALSE(w.isVisible());
}

} // namespace
