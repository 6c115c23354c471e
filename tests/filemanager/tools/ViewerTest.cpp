// The picture viewer and the quick preview offscreen, on pictures the tests write: every
// format, broken and huge files, placement, keys, dragging, stepping through the panel,
// and the pop-up menu's commands on the disk.
#include "PictureFixtures.h"
#include "MainWindowFixture.h"
#include "ScriptedPort.h"
#include "Watchdog.h"

#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/QuickPreview.h"
#include "tools/viewer/ViewerRules.h"
#include "tools/viewer/ui/Quick.h"
#include "tools/viewer/ui/Viewer.h"
#include "startup/ActivePanelForViewer.h"

#include "platform/picture/Picture.h"
#include "platform/Fs.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QClipboard>
#include <QFile>
#include <QImageReader>
#include <QMenu>
#include <QPointer>
#include <QScreen>
#include <QTest>

#include "../../shared/ChildRun.h"

#include <sys/stat.h>
#include <unistd.h>

namespace {

using namespace answers;

// Shared ground for the viewer tests: pictures go into C:\PICS of the sandbox, panel 1 lists them,
// and the viewer opens over a bare widget that plays the main window. Messages and prompts go
// through the scripted ui, so a test queues its answers before the action that asks.
class ViewerTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_viewer_tests"); }
    // Animation is off here so that geometry can be compared exactly right after opening; the
    // animation test turns it on again. Manager mode is on, which makes open() hand the viewer a
    // panel to step through.
    ViewerTest()
    {
        st.Ui = &ui;
        st.ManagerMode = true;
        st.S.GraphicViewerAnimation = false;
        st.RowsPerColumn = 20;
        ListAllByName(st, false);
        sb.makeFolder("PICS");
        screen = QGuiApplication::primaryScreen()->geometry().size();
    }
    // The viewer works with st, ui and main, so it has to be gone before the members are
    // destroyed. A test that stops at a failed ASSERT may still have one open.
    ~ViewerTest() override
    {
        if (Viewer* v = Viewer::current())
            v->close();
        // Deferred deletions wait for an event loop, and none runs between tests; sending them by
        // hand with a null receiver carries them out for whatever objects have one pending.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    void write(const QString& name, const QByteArray& bytes) { sb.makeFile("PICS/" + name, bytes); }
    // Reads the folder once, so pictures meant to be stepped through have to be written before
    // this call. The current folder is set as well because the tests open pictures by bare name.
    void showPics()
    {
        st.Panel[1].PanelPath = "C:\\PICS\\";
        st.Panel[1].PanelDrive = "C";
        platform::fs::setCurrentFolder("C:\\PICS");
        ReadPanel(st, 1);
    }
    // The search goes by prefix and may stop on a longer name, hence the check of the caption. A
    // failed ASSERT here leaves this helper but not the calling test.
    void cursorOn(const QString& name)
    {
        LocateEntryByPrefix(st, name, 1);
        ASSERT_EQ(SlotCaption(st, 1, st.Panel[1].CursorSlot), name);
    }
    // Opens a picture by way of ToolFilePath, as the tools do, and returns the viewer still open
    // afterwards. A null result means that it closed itself, for instance on a broken picture.
    Viewer* open(const QString& name)
    {
        st.Tools.ToolFilePath = name;
        std::unique_ptr<ViewerPanel> panel;
        if (st.ManagerMode)
            panel = std::make_unique<ActivePanelForViewer>(st);
        // The pointer v may dangle once the deferred deletions below have run, so the result is
        // asked of Viewer::current() instead. In opener mode the panel stays null.
        auto* v = new Viewer(ui, st.Tools, st.S, std::move(panel), &main);
        v->open();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return Viewer::current();
    }
    // The expected place at first opening: the corner is worked out from the bare picture, while
    // the window is 6 pixels larger each way and capped at the screen. On a 1024 x 768 screen a
    // 200 x 100 picture gives left 412, top 334, size 206 x 106.
    QRect centred(QSize pic) const
    {
        return QRect(screen.width() / 2 - pic.width() / 2, screen.height() / 2 - pic.height() / 2,
                     std::min(pic.width() + 6, screen.width()), std::min(pic.height() + 6, screen.height()));
    }
    // Sends the press straight to the viewer, so it needs no focus and is handled before the call
    // returns. No release follows, which suffices because the viewer's keys act on the press.
    static void key(Viewer* v, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QKeyEvent press(QEvent::KeyPress, k, m);
        QCoreApplication::sendEvent(v, &press);
    }

    // The order matters: st is built from sb, so sb has to be declared first and is destroyed
    // after it.
    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
    QWidget main;
    QSize screen;
};

// The extensions mix upper and lower case on purpose, so recognition by name has to ignore case.
TEST_F(ViewerTest, EveryFormatOpensCentredAtItsNaturalSize)
{
    struct Case { const char* name; QByteArray bytes; QSize size; };
    const Case cases[] = {
        {"plain.bmp", fixtures::bmp(200, 100), {200, 100}},
        {"coded.RLE", fixtures::rle(300, 40), {300, 40}},
        {"photo.JPG", fixtures::jpg(120, 90), {120, 90}},
        {"dot.gif", fixtures::gif(), {1, 1}},
        {"icon.ico", fixtures::ico(32, 32), {32, 32}},
        {"arrow.cur", fixtures::cur(32, 32), {32, 32}},
        {"drawing.wmf", fixtures::wmf(240, 160), {240, 160}},
    };
    for (const Case& c : cases)
        write(c.name, c.bytes);
    showPics();
    for (const Case& c : cases) {
        Viewer* v = open(c.name);
        ASSERT_TRUE(v) << c.name << " " << ui.notices.join('|').toStdString();
        EXPECT_EQ(v->pictureSize(), c.size) << c.name;
        EXPECT_EQ(v->geometry(), centred(c.size)) << c.name;
        EXPECT_EQ(v->action("Size")->text(), QString("Size: %1x%2").arg(c.size.width()).arg(c.size.height()));
        EXPECT_FALSE(main.isEnabled()) << "the main window takes no input while the viewer shows";
        // Closing takes effect within the call: the main window is enabled and the tool path
        // emptied at once, which the next round of the loop relies on.
        v->CloseForm();
        EXPECT_TRUE(main.isEnabled());
        EXPECT_TRUE(st.Tools.ToolFilePath.isEmpty());
    }
    EXPECT_TRUE(ui.notices.isEmpty()) << ui.notices.join('|').toStdString();
}

// The exact pixel size of a drawn metafile is left open. The decoder's own result is held to a
// lower bound, and the viewer is then required to show that same size.
TEST_F(ViewerTest, EnhancedMetafileIsDrawn)
{
    write("chart.emf", fixtures::emf(200, 120));
    const platform::picture::Decoded d = platform::picture::load(sb.host("PICS/chart.emf").toLocal8Bit());
    ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
    EXPECT_GT(d.image.width(), 50);
    EXPECT_GT(d.image.height(), 30);
    showPics();
    Viewer* v = open("chart.emf");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->pictureSize(), d.image.size());
    EXPECT_EQ(v->action("Make")->text(), "Make chart.bmp");
}

// A failed opening has to undo everything it began: one message naming the file, no viewer left,
// the main window enabled and the tool path empty.
TEST_F(ViewerTest, BrokenEmptyAndHugePicturesGiveAMessageAndClose)
{
    const QByteArray jpeg = fixtures::jpg(400, 300);
    const std::pair<const char*, QByteArray> cases[] = {
        {"empty.bmp", QByteArray()},
        {"text.gif", QByteArray("this is not a picture at all")},
        {"huge.bmp", fixtures::hugeBmpHeader()},
        {"damaged.wmf", fixtures::wmf(100, 100).left(30)},
        {"damaged.emf", fixtures::emf(100, 100).left(60)},
    };
    for (const auto& [name, bytes] : cases)
        write(name, bytes);
    showPics();
    for (const auto& [name, bytes] : cases) {
        // Cleared for each case so that the count of one below belongs to this picture alone.
        ui.notices.clear();
        SCOPED_TRACE(name);
        EXPECT_EQ(open(name), nullptr) << name;
        ASSERT_EQ(ui.notices.size(), 1) << name;
        EXPECT_TRUE(ui.notices[0].startsWith(QString("Can't show ") + name + ": ")) << ui.notices[0].toStdString();
        EXPECT_TRUE(main.isEnabled());
        EXPECT_TRUE(st.Tools.ToolFilePath.isEmpty());
    }
    // A truncated JPEG shows what arrived.
    write("cut.jpg", jpeg.left(jpeg.size() / 3));
    // The JPEG header near the start carries the dimensions, so a third of the bytes still gives
    // the full 400 x 300. The file was written after the panel was read, so opening does not
    // depend on the listing.
    Viewer* v = open("cut.jpg");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->pictureSize(), QSize(400, 300));
    v->CloseForm();
    // A missing name closes at once, without a word.
    ui.notices.clear();
    EXPECT_EQ(open("gone.bmp"), nullptr);
    EXPECT_TRUE(ui.notices.isEmpty());
}

// Opening a FIFO for reading waits until a writer comes, and /dev/zero never ends, so the kind of
// file has to be settled before any reading. The second name is a symbolic link, so it is the
// target that counts and not the entry itself.
TEST_F(ViewerTest, NamesThatAreNotRegularFilesAreRefusedWithoutBlocking)
{
    ASSERT_EQ(::mkfifo(QFile::encodeName(sb.host("PICS/fifo.bmp")).constData(), 0644), 0);
    ASSERT_EQ(::symlink("/dev/zero", QFile::encodeName(sb.host("PICS/zero.jpg")).constData()), 0);
    showPics();
    Quick quick;
    for (const char* name : {"fifo.bmp", "zero.jpg"}) {
        SCOPED_TRACE(name);
        ui.notices.clear();
        {
            // The inner block limits the watchdog to the opening; the preview below has its own
            // deadline in waitForIdle.
            Watchdog watchdog(std::chrono::seconds(20), std::string("viewing ") + name);
            EXPECT_EQ(open(name), nullptr);
        }
        ASSERT_EQ(ui.notices.size(), 1);
        EXPECT_EQ(ui.notices[0], QString(name) + " is not a regular file.");
        EXPECT_TRUE(main.isEnabled());
        // Hovering it leaves the preview hidden, and its worker free for the next picture.
        quick.preview(QString("C:\\PICS\\") + name, QPoint(0, 0));
        ASSERT_TRUE(quick.waitForIdle(10000)) << "the preview's decode blocked";
        EXPECT_FALSE(quick.isVisible());
    }
}

TEST_F(ViewerTest, AHugeJpegIsShownScaledWithinTheMemoryLimit)
{
    // 12000 x 9000 pixels would take 432 MB decoded; the reader scales it down instead.
    QImage big(12000, 9000, QImage::Format_Grayscale8);
    // One byte a pixel keeps the test's own picture at 108 MB; the 432 MB come from four bytes a
    // pixel.
    big.fill(128);
    write("vast.jpg", fixtures::encoded(big, "jpg"));
    const platform::picture::Decoded d = platform::picture::load(sb.host("PICS/vast.jpg").toLocal8Bit());
    ASSERT_FALSE(d.image.isNull()) << d.error.toStdString();
    // The natural size stays that of the file even though the image held in memory is smaller;
    // code that needs the picture's real dimensions cannot take them from the image.
    EXPECT_EQ(d.natural, QSize(12000, 9000));
    EXPECT_LE(qint64(d.image.sizeInBytes()), platform::picture::kAllocationLimit);
    // Scaling rounds to whole pixels, so the ratio of 1.333 is compared with a small tolerance.
    EXPECT_NEAR(double(d.image.width()) / d.image.height(), 12000.0 / 9000.0, 0.01);
}

// A FIFO or a device named like a picture is refused at once, never read (in a child with
// a deadline, so that a wait fails the test).
TEST_F(ViewerTest, AFifoIsNoPictureAndIsNotWaitedOn)
{
    const QByteArray pipe = QFile::encodeName(sb.host("PICS/pipe.bmp"));
    ASSERT_EQ(::mkfifo(pipe.constData(), 0600), 0);
    // The verdict comes back as the exit code: 1 if either path gave an image or was not marked as
    // no regular file, 0 if both were refused. A wait shows up separately, as a child that did not
    // finish.
    const childrun::Outcome out = childrun::run([&] {
        for (const QByteArray& path : {pipe, QByteArray("/dev/zero")}) {
            const platform::picture::Decoded d = platform::picture::load(path);
            if (!d.image.isNull() || !d.notRegular)
                return 1;
        }
        return 0;
    });
    ASSERT_TRUE(out.finished) << "the picture waited on the FIFO";
    EXPECT_EQ(out.code, 0);
}

TEST_F(ViewerTest, WidePictureOpensOffTheScreenScrollsAndCentresAfterStepping)
{
    // More than twice the screen's width puts the left edge off the screen. With a screen 800 wide
    // the picture is 2000 wide and opens at 400 - 1000 = -600, while the window itself is capped
    // at 800.
    const int wide = screen.width() * 2 + 400;
    write("a_wide.bmp", fixtures::bmp(wide, 100));
    write("b_small.bmp", fixtures::bmp(50, 40));
    write("notes.txt", "x");
    showPics();
    cursorOn("a_wide.bmp");
    Viewer* v = open("a_wide.bmp");
    ASSERT_TRUE(v);
    EXPECT_EQ(v->geometry().left(), screen.width() / 2 - wide / 2);
    EXPECT_LT(v->geometry().left(), 0);
    EXPECT_EQ(v->width(), screen.width());
    // The scrolling limit depends on the client area and not on the window's width, because the
    // frame takes some of it.
    const int client = v->clientRect().width();

    // The offset is the picture's position in the window, so moving right makes it negative. The
    // arrows move by 10 and End by 50: -10, then -60, then back to -50.
    key(v, Qt::Key_Right);
    EXPECT_EQ(v->offset(), QPoint(-10, 0));
    key(v, Qt::Key_End);
    EXPECT_EQ(v->offset(), QPoint(-60, 0));
    key(v, Qt::Key_Left);
    EXPECT_EQ(v->offset(), QPoint(-50, 0));
    key(v, Qt::Key_Down);                      // the height fits: nothing to scroll
    EXPECT_EQ(v->offset(), QPoint(-50, 0));
    key(v, Qt::Key_Up);
    EXPECT_EQ(v->offset(), QPoint(-50, 0));

    // Dragging: the picture follows the pointer, never past its right or left edge.
    QTest::mousePress(v, Qt::LeftButton, {}, QPoint(300, 50));
    // The drag adds to the offset already reached: 100 pixels to the left take -50 to -150.
    QTest::mouseMove(v, QPoint(200, 50));
    EXPECT_EQ(v->offset(), QPoint(-150, 0));
    // Built by hand to place the pointer far outside the window with the left button still held.
    // The offset stops at client - wide, where the picture's right edge meets that of the client
    // area.
    QMouseEvent far(QEvent::MouseMove, QPointF(-5 * wide, 50), QPointF(-5 * wide, 50), Qt::NoButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &far);
    EXPECT_EQ(v->offset(), QPoint(client - wide, 0));
    QMouseEvent back(QEvent::MouseMove, QPointF(5 * wide, 50), QPointF(5 * wide, 50), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(v, &back);
    EXPECT_EQ(v->offset(), QPoint(0, 0));
    QTest::mouseRelease(v, Qt::LeftButton, {}, QPoint(200, 50));

    // Space: the next picture (the text file is passed over), centred; the cursor follows.
    key(v, Qt::Key_Space);
    EXPECT_EQ(st.Tools.ToolFilePath, "C:\\PICS\\b_small.bmp");
    // Stepping centres the whole window, frame included, unlike the first opening. For this 50 x
    // 40 picture on a screen 800 wide the left edge is (800 - 56) / 2 = 372, where centred() would
    // give 375.
    EXPECT_EQ(v->geometry(), QRect((screen.width() - 56) / 2, (screen.height() - 46) / 2, 56, 46));
    EXPECT_EQ(SlotCaption(st, 1, st.Panel[1].CursorSlot), "b_small.bmp");
    // The Shift key alone: back, now centred with the screen's width.
    key(v, Qt::Key_Shift, Qt::ShiftModifier);
    EXPECT_EQ(st.Tools.ToolFilePath, "C:\\PICS\\a_wide.bmp");
    // The window is as wide as the screen, so centring it gives 0 instead of the negative edge of
    // the first opening; the scroll offset starts afresh too.
    EXPECT_EQ(v->geometry().left(), 0);
    EXPECT_EQ(v->offset(), QPoint(0, 0));
    // The Ctrl key alone: forward again, wrapping past the text file.
    key(v, Qt::Key_Control, Qt::ControlModifier);
    EXPECT_EQ(st.Tools.ToolFilePath, "C:\\PICS\\b_small.bmp");
    EXPECT_TRUE(ui.boxes.isEmpty());
}

TEST_F(ViewerTest, KeysThatCloseAndKeysThatDoNothing)
{
    write("only.jpg", fixtures::jpg(30, 20));
    showPics();
    cursorOn("only.jpg");
    Viewer* v = open("only.jpg");
    ASSERT_TRUE(v);
    // One box is queued for two steps: Space reports that there is no other picture, Backspace
    // does not.
    ui.expectBox("No next file.", "Vandor", OkOnly, MsgIcon::None, Ok);
    key(v, Qt::Key_Space);
    key(v, Qt::Key_Backspace);               // silent when there is no other picture
    key(v, Qt::Key_F1);
    key(v, Qt::Key_A, Qt::ControlModifier);  // with Ctrl, Shift or Alt: nothing
    key(v, Qt::Key_Home, Qt::AltModifier);
    // Confirms that the ignored keys left the viewer open, above all Alt+Home, before plain Home
    // closes it.
    ASSERT_EQ(Viewer::current(), v);
    EXPECT_TRUE(ui.script.empty());
    key(v, Qt::Key_Home);
    EXPECT_EQ(Viewer::current(), nullptr);

    for (Qt::Key k : {Qt::Key_Return, Qt::Key_Q, Qt::Key_Escape}) {
        v = open("only.jpg");
        ASSERT_TRUE(v);
        // Escape is sent with Shift to show that it closes in spite of a modifier, unlike the keys
        // tried above.
        key(v, k, k == Qt::Key_Escape ? Qt::ShiftModifier : Qt::NoModifier);
        EXPECT_EQ(Viewer::current(), nullptr) << k;
    }
}

// Without manager mode the viewer has no panel, so it cannot step: Space says so in a box,
// Backspace is silent, and the picture stays.
TEST_F(ViewerTest, OpenerModeSaysSoOnNext)
{
    st.ManagerMode = false;
    write("one.bmp", fixtures::bmp(10, 10));
    write("two.bmp", fixtures::bmp(10, 10));
    // showPics() is not called here as no panel is involved, but the bare name still needs the
    // current folder to become C:\PICS\one.bmp.
    platform::fs::setCurrentFolder("C:\\PICS");
    Viewer* v = open("one.bmp");
    ASSERT_TRUE(v);
    EXPECT_TRUE(main.isEnabled()) << "no main window to disable in opener mode";
    ui.expectBox("Form unloaded", "Vandor", OkOnly, MsgIcon::None, Ok);
    key(v, Qt::Key_Space);
    key(v, Qt::Key_Backspace);
    EXPECT_EQ(st.Tools.ToolFilePath, "C:\\PICS\\one.bmp");
    EXPECT_TRUE(ui.script.empty());
}

TEST_F(ViewerTest, MakeBitmapWritesItAndAsksBeforeOverwriting)
{
    write("photo.JPG", fixtures::jpg(40, 30));
    showPics();
    Viewer* v = open("photo.JPG");
    ASSERT_TRUE(v);
    QAction* make = v->action("Make");
    ASSERT_TRUE(make);
    EXPECT_TRUE(make->isVisible());
    EXPECT_EQ(make->text(), "Make photo.bmp");
    const QString prompt = "Please, enter the name of the graphics file to save.\n\r"
                           "It must be a bitmap. If BMP extension is omitted,\n\r"
                           "it will be added automatically.";
    // The last argument is the scripted answer. It has no extension, so the file checked below
    // also proves that .bmp was added.
    ui.expectInput(prompt, "Save as bitmap", "photo.bmp", QString("photo"));
    make->trigger();
    QImageReader written(sb.host("PICS/photo.bmp"));
    EXPECT_EQ(written.format(), "bmp");
    EXPECT_EQ(written.size(), QSize(40, 30));
    EXPECT_NE(std::find(st.Panel[1].Record.Names.begin(), st.Panel[1].Record.Names.end(), "photo.bmp"),
              st.Panel[1].Record.Names.end()) << "the panels are read again";

    // Plain text replaces the bitmap so that any overwriting would show. The answer photo.BMP has
    // to be recognised as the existing photo.bmp in spite of its case before the question can come
    // up.
    sb.makeFile("PICS/photo.bmp", "keep");
    ui.expectInput(prompt, "Save as bitmap", "photo.bmp", QString("photo.BMP"));
    ui.expectBox("Overwrite existing photo.BMP ?", "File already exists", YesNo, Q, No);
    make->trigger();
    QFile kept(sb.host("PICS/photo.bmp"));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), "keep");
    // A null answer is a cancelled prompt: no question about overwriting follows.
    ui.expectInput(prompt, "Save as bitmap", "photo.bmp", QString());
    make->trigger();
    EXPECT_TRUE(ui.script.empty());

    // Stepping to a bitmap hides the entry.
    write("plain.bmp", fixtures::bmp(8, 8));
    // Loads into the open viewer, so the same menu entry has to be updated in both directions:
    // hidden for a bitmap, back for the JPEG.
    v->LoadPic("plain.bmp");
    EXPECT_FALSE(make->isVisible());
    v->LoadPic("photo.JPG");
    EXPECT_TRUE(make->isVisible());
}

TEST_F(ViewerTest, ResizeAndSaveWritesTheNewSize)
{
    write("photo.jpg", fixtures::jpg(64, 48));
    showPics();
    Viewer* v = open("photo.jpg");
    ASSERT_TRUE(v);
    QAction* size = v->action("Size");
    const QString sizePrompt = "Enter new picture size in the following format:\r\nNNNxMMM (in pixels)";
    const QString namePrompt = "Enter graphics filename to save picture with new size:\r\nit must be a BMP file";
    // Upper-case X is an error; values out of range are ignored.
    ui.expectInput(sizePrompt, "Resize picture", "64x48", QString("640X480"));
    size->trigger();
    EXPECT_EQ(ui.notices, QStringList{"Type mismatch"});
    // A zero width, a width beyond the accepted range and an answer without numbers end the
    // command quietly; no file name is asked for, so none is queued.
    for (const char* ignored : {"0x10", "4000x300", "x"}) {
        ui.expectInput(sizePrompt, "Resize picture", "64x48", QString(ignored));
        size->trigger();
    }
    ui.expectInput(sizePrompt, "Resize picture", "64x48", QString("320x200"));
    // The answer is cut at its first dot, so a.b.gif is saved as a.BMP.
    ui.expectInput(namePrompt, "Enter filename", "C:\\PICS\\photo.BMP", QString("a.b.gif"));
    size->trigger();
    EXPECT_TRUE(ui.script.empty());
    EXPECT_EQ(QImageReader(sb.host("PICS/a.BMP")).size(), QSize(320, 200));
    // After saving, the viewer takes on the new size, and the next prompt offers 320x200 as its
    // default. The suggested file name still comes from photo.jpg.
    EXPECT_EQ(v->pictureSize(), QSize(320, 200));
    EXPECT_EQ(size->text(), "Size: 320x200");
    EXPECT_TRUE(v->isVisible());

    // An existing target is asked about; a name without a dot gets ".BMP".
    ui.expectInput(sizePrompt, "Resize picture", "320x200", QString("10x20"));
    ui.expectInput(namePrompt, "Enter filename", "C:\\PICS\\photo.BMP", QString("a"));
    ui.expectBox("Overwrite a.BMP?", "File already exists", YesNo, MsgIcon::None, No);
    size->trigger();
    // Answering No leaves the earlier file alone: it still measures 320 x 200 and not 10 x 20.
    EXPECT_EQ(QImageReader(sb.host("PICS/a.BMP")).size(), QSize(320, 200));
    EXPECT_TRUE(ui.script.empty());
}

// Deleting steps on within the same viewer instead of closing it, so the main window has to stay
// disabled throughout.
TEST_F(ViewerTest, DeleteAsksAsTheFileManagerDoesAndShowsTheNextEntry)
{
    write("a.bmp", fixtures::bmp(10, 10));
    write("b.bmp", fixtures::bmp(20, 10));
    showPics();
    cursorOn("a.bmp");
    Viewer* v = open("a.bmp");
    ASSERT_TRUE(v);
    ui.lenientReports = true;
    ui.expectBox("Do you wish to delete C:\\PICS\\a.bmp?", "Confirm delete", YesNo, Q, Yes);
    v->action("Delete")->trigger();
    EXPECT_TRUE(ui.script.empty());
    EXPECT_FALSE(QFile::exists(sb.host("PICS/a.bmp")));
    ASSERT_EQ(Viewer::current(), v);
    EXPECT_EQ(st.Tools.ToolFilePath, "C:\\PICS\\b.bmp");
    EXPECT_EQ(v->pictureSize(), QSize(20, 10));
    EXPECT_FALSE(main.isEnabled());
}

TEST_F(ViewerTest, CopyPutsThePictureOnTheClipboard)
{
    write("c.gif", fixtures::gif());
    write("d.ico", fixtures::ico(16, 16));
    showPics();
    Viewer* v = open("d.ico");
    ASSERT_TRUE(v);
    v->action("Copy")->trigger();
    EXPECT_EQ(QGuiApplication::clipboard()->image().size(), QSize(16, 16));
    // The menu holds the entries in their order; Close is the keyboard's default.
    QStringList captions;
    for (QAction* a : v->menu()->actions())
        captions << (a->isSeparator() ? "-" : a->text());
    // Just the first five entries and the last are fixed here; entries added between them do not
    // break the test.
    EXPECT_EQ(captions.mid(0, 5), QStringList({"Close", "-", "Size: 16x16", "Copy", "Make d.bmp"}));
    EXPECT_EQ(captions.last(), "Delete");
}

TEST_F(ViewerTest, OpeningAnimationGrowsFromTheCentre)
{
    st.S.GraphicViewerAnimation = true;
    write("grow.bmp", fixtures::bmp(200, 120));
    showPics();
    Viewer* v = open("grow.bmp");
    ASSERT_TRUE(v);
    // The size is exact, 200 + 6 by 120 + 6, although the frames grow in steps; the position alone
    // keeps the rounding.
    EXPECT_EQ(v->size(), QSize(206, 126));
    // The steps of 8 and 16 pixels end near the centre, not exactly on it.
    EXPECT_NEAR(v->geometry().left(), screen.width() / 2 - 100, 8);
    EXPECT_NEAR(v->geometry().top(), screen.height() / 2 - 60, 16);
}

TEST(ViewerRules, OpeningFramesAndNames)
{
    // Frames grow by 16 pixels a step about the screen's centre and stop before passing the
    // picture. For 200 x 100 that is 12 steps across (192) and 6 down (96), so the last one starts
    // at 512 - 96 = 416 and 384 - 48 = 336.
    const std::vector<QRect> frames = OpeningFrames(QSize(1024, 768), QSize(200, 100));
    ASSERT_FALSE(frames.empty());
    EXPECT_EQ(frames.front(), QRect(512, 384, 0, 0));
    EXPECT_EQ(frames[1], QRect(504, 384, 16, 0));
    EXPECT_EQ(frames.back(), QRect(416, 384 - 48, 192, 96));
    // The name is cut at its first dot and put in lower case; a bitmap gives an empty caption,
    // which goes with the hidden menu entry.
    EXPECT_EQ(MakeEntryCaption("C:\\X\\Photo.Old.JPG"), "Make photo.bmp");
    EXPECT_EQ(MakeEntryCaption("C:\\X\\a.BMP"), "");
    EXPECT_EQ(ResizeTargetName("picture"), "picture.BMP");
    EXPECT_EQ(ResizeTargetName("a.b.gif"), "a.BMP");
    EXPECT_EQ(ResizeTargetName("x.bmp"), "x.bmp");
    EXPECT_EQ(ResizeDefaultTarget("C:\\P\\photo.jpg"), "C:\\P\\photo.BMP");
    // Spaces are passed over and a fraction is dropped, so 200.9 counts as 200. The exception in
    // the next check is what the user sees as "Type mismatch".
    EXPECT_EQ(ParseResizeAnswer(" 320 x 200.9"), QSize(320, 200));
    EXPECT_THROW(ParseResizeAnswer("640X480"), std::invalid_argument);
}

TEST_F(ViewerTest, QuickPreviewTakesPicturesByNameOnceEach)
{
    write("a.JPG", fixtures::jpg(400, 300));
    write("b.jpeg", fixtures::jpg(40, 30));
    showPics();
    st.S.QuickPicturePreview = true;
    ShowQuickPreview(st.S, st.Tools.QuickPreviewName, st.ui(), "C:\\PICS\\a.JPG", QPoint(10, 10));
    ShowQuickPreview(st.S, st.Tools.QuickPreviewName, st.ui(), "c:\\pics\\A.jpg", QPoint(20, 10));   // the same name: not again
    ShowQuickPreview(st.S, st.Tools.QuickPreviewName, st.ui(), "C:\\PICS\\b.jpeg", QPoint(20, 10));  // no picture name: hidden
    // Three calls leave two requests: the repeated name adds none, since case is ignored, and the
    // .jpeg name adds an empty one, which stands for hiding.
    EXPECT_EQ(ui.previews, QStringList({"C:\\PICS\\a.JPG", ""}));
    st.S.QuickPicturePreview = false;
    ShowQuickPreview(st.S, st.Tools.QuickPreviewName, st.ui(), "C:\\PICS\\a.JPG", QPoint(10, 10));
    EXPECT_EQ(ui.previews.size(), 2);

    // The window: decoded on its worker, at most 100 pixels wide, beside the pointer.
    Quick quick;
    quick.preview("C:\\PICS\\a.JPG", QPoint(50, 60));
    ASSERT_TRUE(quick.waitForIdle(5000));
    EXPECT_TRUE(quick.isVisible());
    // The corner lies 16 pixels right of and below the pointer. 400 x 300 shrinks to 100 x 75, and
    // 4 pixels of frame each way make 104 x 79.
    EXPECT_EQ(quick.geometry(), QRect(66, 76, 104, 79));
    // A request overtaken by a hide never shows.
    quick.preview("C:\\PICS\\a.JPG", QPoint(50, 60));
    quick.dismiss();
    // Events have to run here, so that a late result from the worker would get its chance to show
    // the window.
    QTest::qWait(200);
    EXPECT_FALSE(quick.isVisible());
    // Requests made while one decodes: only the latest shows, once the first has ended.
    quick.preview("C:\\PICS\\a.JPG", QPoint(50, 60));
    quick.preview("C:\\PICS\\bad.none", QPoint(50, 60));
    quick.preview("C:\\PICS\\b.jpeg", QPoint(10, 10));
    ASSERT_TRUE(quick.waitForIdle(5000));
    EXPECT_TRUE(quick.isVisible());
    // 40 x 30 is under the limit and is not enlarged, so the window is 44 x 34. The preview window
    // itself accepts .jpeg; the rule about names is kept by ShowQuickPreview.
    EXPECT_EQ(quick.geometry(), QRect(26, 26, 44, 34));
    // Broken pictures hide it.
    write("bad.bmp", "BMnothing");
    // The file begins like a bitmap but holds none, so the failure comes from decoding and not
    // from the name. The worker still has to become idle afterwards.
    quick.preview("C:\\PICS\\bad.bmp", QPoint(0, 0));
    ASSERT_TRUE(quick.waitForIdle(5000));
    EXPECT_FALSE(quick.isVisible());
}

} // namespace

namespace {

// Runs the preview under the real main window, where mouse events on a panel start and stop it.
class QuickOnPanels : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_viewer_tests"); }
    // Finds the preview among the application's top-level windows; null means that none exists
    // yet.
    static Quick* quick()
    {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* q = qobject_cast<Quick*>(w))
                return q;
        return nullptr;
    }
};

TEST_F(QuickOnPanels, HoveringAPictureShowsItAndAPressHidesIt)
{
    sb.makeFolder("PICS");
    sb.makeFile("PICS/a.jpg", fixtures::jpg(400, 300));
    sb.makeFile("PICS/b.txt", "x");
    openWindow("C:\\PICS");
    st.S.QuickPicturePreview = true;
    st.Panel[1].PanelPath = "C:\\PICS\\";
    ReadPanel(st, 1);
    const auto& names = st.Panel[1].Record.Names;
    // Turns a name into the middle of its slot on the panel. The name has to be in the listing,
    // since the position in Names is used as the slot without a check.
    const auto at = [&](const QString& n) {
        return SlotRect(st, std::find(names.begin(), names.end(), n) - names.begin()).center();
    };
    auto* panel = form->findChild<QWidget*>("Panel1");
    ASSERT_TRUE(panel);
    QTest::mouseMove(panel, at("a.jpg"));
    Quick* q = quick();
    ASSERT_TRUE(q) << "hovering a picture asked for no preview";
    ASSERT_TRUE(q->waitForIdle(5000));
    EXPECT_TRUE(q->isVisible());
    EXPECT_EQ(q->size(), QSize(104, 79));
    QTest::mousePress(panel, Qt::LeftButton, {}, at("a.jpg"));
    QTest::mouseRelease(panel, Qt::LeftButton, {}, at("a.jpg"));
    EXPECT_FALSE(q->isVisible());
    // Another entry that is no picture keeps it hidden.
    QTest::mouseMove(panel, at("b.txt"));
    // The result is ignored because a text file need not start any decoding; what counts is that
    // the window stays hidden.
    q->waitForIdle(1000);
    EXPECT_FALSE(q->isVisible());
}

// A hide (a press on a panel does one) or the viewer opening while a preview is still
// being decoded: the preview never comes up afterwards.
TEST_F(QuickOnPanels, APreviewStillDecodingIsDroppedByAHideOrTheViewer)
{
    sb.makeFolder("PICS");
    sb.makeFile("PICS/a.jpg", fixtures::jpg(400, 300));
    openWindow("C:\\PICS");
    for (const bool viewer : {false, true}) {
        // The hide or the viewer follows directly, with no wait for the worker, so the request is
        // overtaken while it is still under way.
        form->showQuickPreview("C:\\PICS\\a.jpg", QPoint(10, 10));
        if (viewer) {
            st.Tools.ToolFilePath = "C:\\PICS\\a.jpg";
            ASSERT_TRUE(form->openViewer(st));
        } else {
            form->hideQuickPreview();
        }
        Quick* q = quick();
        ASSERT_TRUE(q);
        // Waiting until the worker is idle gives the dropped picture time to arrive; checking
        // earlier would pass even if it came up later.
        ASSERT_TRUE(q->waitForIdle(10000));
        EXPECT_FALSE(q->isVisible()) << (viewer ? "over the viewer" : "after a hide");
        if (Viewer* v = Viewer::current())
            v->close();
        // Carries out the deletion of the closed viewer before the fixture takes down the main
        // window and the state.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

} // namespace
