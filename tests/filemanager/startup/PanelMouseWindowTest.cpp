// The panels' mouse handling in the real main window under the offscreen platform: the
// drive buttons, clicks and double clicks on entries, the right button, and drops built
// by the test (a drag from another program, or from the other panel) delivered to the
// panels and to the function-key bar.
#include "MainWindowFixture.h"

#include "fileops/DragDrop.h"
#include "panels/ui/Panel.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "panels/Selection.h"
#include "ScriptedPort.h"
#include "panels/ui/PanelMouseHandler.h"
#include "tools/drives/ui/DriveBubble.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QEnterEvent>
#include <QKeyEvent>
#include <QFile>
#include <QLabel>
#include <QMimeData>
#include <QMouseEvent>
#include <QPushButton>

namespace {

class PanelMouseWindow : public MainWindowFixture {
protected:
    static void SetUpTestSuite() { EnsureApplication("vn_panel_mouse_window_tests"); }
    void SetUp() override
    {
        sb.makeFolder("W/SUB");
        sb.makeFile("W/a.txt", "A");
        sb.makeFile("W/b.txt", "B");
        QDir().mkpath(sb.dir.path() + "/d/T");
        openWindow("C:\\W\\");
        st.S.SingleClick = false;   // its default is "Yes"
    }
    Panel* panel(int p) { return static_cast<Panel*>(form->panelWidget(p)); }
    QPoint cellCentre(int p, const QString& name)
    {
        for (std::int64_t s = 0; s < st.Panel[p].View.SlotCount; ++s)
            if (SlotCaption(st, p, s) == name)
                return SlotRect(st, s).center() + Panel::clientOrigin();
        ADD_FAILURE() << "no entry " << name.toStdString();
        return {};
    }
    void mouse(QWidget* w, QEvent::Type t, QPoint at, Qt::MouseButton b,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const Qt::MouseButtons held = t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(b);
        QMouseEvent e(t, QPointF(at), QPointF(w->mapToGlobal(at)), b, held, mods);
        QApplication::sendEvent(w, &e);
    }
    void click(QWidget* w, QPoint at, Qt::MouseButton b = Qt::LeftButton,
               Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        mouse(w, QEvent::MouseButtonPress, at, b, mods);
        mouse(w, QEvent::MouseButtonRelease, at, b, mods);
    }
    // Drags data over w and drops it there; true when w took it.
    bool drop(QWidget* w, const QMimeData* data, Qt::KeyboardModifiers mods,
              Qt::DropActions offered = Qt::CopyAction | Qt::MoveAction)
    {
        const QPoint at(w->width() / 2, w->height() / 2);
        QDragEnterEvent enter(at, offered, data, Qt::LeftButton, mods);
        QApplication::sendEvent(w, &enter);
        if (!enter.isAccepted())
            return false;
        QDropEvent d(QPointF(at), offered, data, Qt::LeftButton, mods);
        QApplication::sendEvent(w, &d);
        QApplication::processEvents();   // the drop runs once the drag has ended
        return d.isAccepted();
    }
    QString hostOf(const QString& rel) const { return sb.dir.path() + "/" + rel; }
};

} // namespace

TEST_F(PanelMouseWindow, DriveButtonShowsItsDriveAndTellsItsSizes)
{
    auto* d = form->findChild<QWidget*>("Drive2_2");
    ASSERT_NE(d, nullptr);
    QEnterEvent enter(QPointF(2, 2), QPointF(2, 2), QPointF(d->mapToGlobal(QPoint(2, 2))));
    QApplication::sendEvent(d, &enter);
    EXPECT_TRUE(d->toolTip().startsWith("Drive D: ")) << d->toolTip().toStdString();
    EXPECT_TRUE(d->toolTip().endsWith(" bytes free"));
    click(d, QPoint(3, 3));
    EXPECT_EQ(st.Panel[2].PanelDrive, "D");
    EXPECT_EQ(st.Panel[2].PanelPath, "D:\\");
    EXPECT_EQ(st.MarkedDrive[2], 2);
    EXPECT_EQ(st.MarkedDrive[1], 1);
}

TEST_F(PanelMouseWindow, DoubleClickOnAFolderEntersItAndClickMovesTheCursor)
{
    click(panel(1), cellCentre(1, "b.txt"));
    EXPECT_EQ(SlotCaption(st, 1, st.Panel[1].CursorSlot), "b.txt");
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\W\\");   // one click opens nothing
    const QPoint sub = cellCentre(1, "SUB");
    mouse(panel(1), QEvent::MouseButtonPress, sub, Qt::LeftButton);
    mouse(panel(1), QEvent::MouseButtonRelease, sub, Qt::LeftButton);
    mouse(panel(1), QEvent::MouseButtonDblClick, sub, Qt::LeftButton);
    mouse(panel(1), QEvent::MouseButtonRelease, sub, Qt::LeftButton);
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\W\\SUB\\");
}

TEST_F(PanelMouseWindow, SingleClickSettingOpensOnRelease)
{
    st.S.SingleClick = true;
    click(panel(1), cellCentre(1, "SUB"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\W\\");   // Shift only moves the cursor
    click(panel(1), cellCentre(1, "SUB"));
    EXPECT_EQ(st.Panel[1].PanelPath, "C:\\W\\SUB\\");
}

TEST_F(PanelMouseWindow, ClickOnTheOtherPanelActivatesItAndTheRightButtonSelects)
{
    ASSERT_EQ(st.ActivePanel, 1);
    click(panel(2), cellCentre(2, "a.txt"), Qt::RightButton);
    EXPECT_EQ(st.ActivePanel, 2);
    EXPECT_EQ(st.Panel[2].selectedCount(), 1);
    click(panel(2), cellCentre(2, "a.txt"), Qt::RightButton);
    EXPECT_EQ(st.Panel[2].selectedCount(), 0);
    // The empty part of panel 1 activates it again.
    click(panel(1), QPoint(panel(1)->width() - 10, panel(1)->height() - 10));
    EXPECT_EQ(st.ActivePanel, 1);
}

TEST_F(PanelMouseWindow, FilesFromAnotherProgramDropOntoAPanel)
{
    // A file browser's drag: a uri-list of host paths, from drive D.
    QFile f(hostOf("d/T/new.txt"));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("N");
    f.close();
    QMimeData data;
    data.setData("text/uri-list", "file://" + QFile::encodeName(hostOf("d/T/new.txt")).toPercentEncoding("/") + "\r\n");
    EXPECT_TRUE(drop(panel(1), &data, Qt::NoModifier));
    EXPECT_TRUE(QFile::exists(sb.host("W/new.txt")));   // another drive: copied
    EXPECT_TRUE(QFile::exists(hostOf("d/T/new.txt")));
    EXPECT_GE(std::count(st.Panel[1].Record.Names.begin(), st.Panel[1].Record.Names.end(), "new.txt"), 1);
    // Plain text is no file list.
    QMimeData text;
    text.setText("C:\\W\\a.txt");
    EXPECT_FALSE(drop(panel(1), &text, Qt::NoModifier));
}

// A list whose only line names a file cut short at a NUL is no file list, on a panel and
// on "Delete": nothing is asked, copied or killed.
TEST_F(PanelMouseWindow, ADropOfANameCutAtANulIsRefused)
{
    QMimeData data;
    data.setData("text/uri-list",
                 "file://" + QFile::encodeName(sb.host("W/a.txt")).toPercentEncoding("/") + "%00.junk\r\n");
    st.Panel[2].PanelPath = "D:\\T\\";
    st.Panel[2].PanelDrive = "D";
    for (const auto mods : {Qt::NoModifier, Qt::ControlModifier, Qt::ShiftModifier})
        EXPECT_FALSE(drop(panel(2), &data, mods));
    EXPECT_FALSE(drop(form->keyButton(8), &data, Qt::NoModifier));
    EXPECT_TRUE(QFile::exists(sb.host("W/a.txt")));
    EXPECT_FALSE(QFile::exists(hostOf("d/T/a.txt")));
}

TEST_F(PanelMouseWindow, PanelToPanelShiftMovesAndCtrlCopies)
{
    QMimeData a;
    SetFileList(&a, {"C:\\W\\a.txt"});
    // Panel 2 on D: Ctrl copies, Shift moves.
    st.Panel[2].PanelPath = "D:\\T\\";
    st.Panel[2].PanelDrive = "D";
    ReadPanel(st, 2);
    EXPECT_TRUE(drop(panel(2), &a, Qt::ControlModifier));
    EXPECT_TRUE(QFile::exists(hostOf("d/T/a.txt")));
    EXPECT_TRUE(QFile::exists(sb.host("W/a.txt")));
    QMimeData b;
    SetFileList(&b, {"C:\\W\\b.txt"});
    EXPECT_TRUE(drop(panel(2), &b, Qt::ShiftModifier));
    EXPECT_TRUE(QFile::exists(hostOf("d/T/b.txt")));
    EXPECT_FALSE(QFile::exists(sb.host("W/b.txt")));
}

TEST_F(PanelMouseWindow, OnlyTheDeleteButtonTakesADrop)
{
    QMimeData a;
    SetFileList(&a, {"C:\\W\\a.txt"});
    const QPoint at(5, 5);
    for (int n : {7, 8}) {
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &a, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(form->keyButton(n), &enter);
        EXPECT_EQ(enter.isAccepted(), n == 8) << n;
        if (n == 8) {
            EXPECT_EQ(enter.dropAction(), Qt::CopyAction);
        }
    }
}

TEST_F(PanelMouseWindow, ShiftClickOnTheCursorEntryRenamesIt)
{
    click(panel(1), cellCentre(1, "a.txt"));
    // The question is answered from a script; the window side is swapped for it.
    ScriptedUi scripted;
    scripted.expectInput("Enter new filename for a.txt", "Rename file", "a.txt", QString("z.txt"));
    st.Ui = &scripted;
    click(panel(1), cellCentre(1, "a.txt"), Qt::LeftButton, Qt::ShiftModifier);
    st.Ui = form.get();
    EXPECT_TRUE(scripted.script.empty());
    EXPECT_TRUE(QFile::exists(sb.host("W/z.txt")));
    EXPECT_FALSE(QFile::exists(sb.host("W/a.txt")));
    // Shift and a click elsewhere only moves the cursor.
    click(panel(1), cellCentre(1, "b.txt"), Qt::LeftButton, Qt::ShiftModifier);
    EXPECT_EQ(SlotCaption(st, 1, st.Panel[1].CursorSlot), "b.txt");
}

TEST(DriveBubblePictures, OnePerTypeAndNoneForUnknown)
{
    EnsureApplication("vn_panel_mouse_window_tests");
    for (int type = 0; type <= 7; ++type)
        EXPECT_EQ(DriveBubble::drivePicture(type, 32).isNull(), type == 0 || type == 7) << type;
    // Each type looks different.
    const QImage fixed = DriveBubble::drivePicture(3, 32).toImage();
    for (int type : {1, 2, 4, 5, 6})
        EXPECT_NE(DriveBubble::drivePicture(type, 32).toImage(), fixed) << type;
    DriveBubble b(nullptr);
    // The bubble shows the picture of the drive set; unknown types show none, like 0.
    const auto shown = [&b](int type) {
        b.SetDrive(type);
        return b.grab().toImage();
    };
    const QImage none = shown(0), fixedDrive = shown(3), disc = shown(5);
    EXPECT_NE(disc, fixedDrive);
    EXPECT_NE(fixedDrive, none);
    EXPECT_EQ(shown(7), none);
    // A new name is shown whole, centred under the picture.
    b.SetDrive(5);
    b.setText("E: (DISC) on the bus");
    const auto* info = b.findChild<QLabel*>("DriveInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_GE(info->width(), info->sizeHint().width());
    EXPECT_LE(std::abs(info->x() + info->width() / 2 - b.width() / 2), 1);
    EXPECT_NE(b.grab().toImage(), disc);
    // The shape: the tail reaches the top-right corner, the ellipse's sides do not reach it.
    EXPECT_TRUE(b.mask().contains(QPoint(b.width() - 2, 1)));
    EXPECT_FALSE(b.mask().contains(QPoint(1, 1)));
}

// Ctrl held when a drag from another program came in: that program had the keyboard, so
// Ctrl let go is never seen. The bar leaves the Ctrl layer once the drag has left or
// dropped, without a key.
TEST_F(PanelMouseWindow, TheKeyBarLeavesTheCtrlLayerAfterADrag)
{
    const QString plain = st.Keys.Bar.caption[1];
    QMimeData a;
    SetFileList(&a, {"C:\\W\\a.txt"});
    for (const bool dropped : {false, true}) {
        SCOPED_TRACE(dropped ? "dropped" : "left");
        QKeyEvent ctrl(QEvent::KeyPress, Qt::Key_Control, Qt::ControlModifier);
        QWidget* focus = QApplication::focusWidget();
        QApplication::sendEvent(focus && focus->window() == form.get() ? focus : form.get(), &ctrl);
        ASSERT_NE(st.Keys.Bar.caption[1], plain);   // the Ctrl layer shows
        const QPoint at(5, 5);
        QDragEnterEvent enter(at, Qt::CopyAction | Qt::MoveAction, &a, Qt::LeftButton, Qt::ControlModifier);
        QApplication::sendEvent(panel(2), &enter);
        if (dropped) {
            QDropEvent d(QPointF(at), Qt::CopyAction | Qt::MoveAction, &a, Qt::LeftButton, Qt::ControlModifier);
            QApplication::sendEvent(panel(2), &d);
            QApplication::processEvents();
        } else {
            QDragLeaveEvent leave;
            QApplication::sendEvent(panel(2), &leave);
        }
        EXPECT_EQ(st.Keys.Bar.caption[1], plain);
        EXPECT_EQ(form->keyButton(1)->text(), plain);
    }
}
