// What a mouse event on a panel means, without a window: the control's calls to the
// window (a scripted PanelMouseWindowPort) and to the layers above (scripted actions): which
// clicks open an entry, Shift and a click renaming the cursor entry, a drag leaving an
// entry, and drops that wait for the drag that brought them.
#include "PanelFixture.h"

#include "panels/PanelGrid.h"
#include "panels/PanelMouseControl.h"

#include <gtest/gtest.h>

#include <QMimeData>

#include <deque>

namespace {

struct ScriptedActions : PanelMouseActions {
    QStringList calls;
    bool keyTakes = true;
    std::function<void()> duringDrag;   // run inside the scripted drag
    void open(const QString& name) override { calls << "open " + name; }
    void renameCursorEntry() override { calls << "rename"; }
    std::unique_ptr<QMimeData> dragData(int p, std::int64_t slot) override
    {
        calls << QStringLiteral("drag %1 %2").arg(p).arg(slot);
        auto data = std::make_unique<QMimeData>();
        data->setText(QStringLiteral("file"));
        return data;
    }
    bool dragEnded(Qt::DropAction done) override
    {
        calls << QStringLiteral("ended %1").arg(int(done));
        return done == Qt::MoveAction;
    }
    Qt::DropAction dragOverPanel(int p, const QMimeData*, Qt::KeyboardModifiers mods, Qt::DropActions) override
    {
        calls << QStringLiteral("over %1").arg(p);
        return mods == Qt::ShiftModifier ? Qt::MoveAction : Qt::CopyAction;
    }
    void dropOnPanel(int p, const QMimeData* data, Qt::KeyboardModifiers, Qt::DropActions) override
    {
        calls << QStringLiteral("drop %1 %2").arg(p).arg(data->text());
    }
    bool keyButtonTakes(int n, const QMimeData*) override { return keyTakes && n == 8; }
    void dropOnKeyButton(int n, const QMimeData* data) override
    {
        calls << QStringLiteral("key drop %1 %2").arg(n).arg(data->text());
    }
};

struct ScriptedWindow : PanelMouseWindowPort {
    QStringList calls;
    std::deque<std::pair<int, std::function<void()>>> queued;
    std::function<void()> duringDrag;
    Qt::DropAction dragResult = Qt::CopyAction;
    void focusMainWindow() override { calls << "focus"; }
    void plainPointer() override {}
    void separatorPointer(int p, bool on) override { calls << QStringLiteral("separator %1 %2").arg(p).arg(on); }
    void letEventsIn() override { calls << "events"; }
    Qt::DropAction runDrag(int p, std::unique_ptr<QMimeData> data) override
    {
        calls << QStringLiteral("run drag %1 %2").arg(p).arg(data ? data->text() : QString());
        if (duringDrag)
            duringDrag();
        return dragResult;
    }
    void later(std::function<void()> run, int ms) override { queued.emplace_back(ms, std::move(run)); }
    void runQueued()
    {
        while (!queued.empty()) {
            auto run = std::move(queued.front().second);
            queued.pop_front();
            run();
        }
    }
};

class MouseControl : public ::testing::Test, public PanelFixture {
protected:
    MouseControl()
    {
        ModelEntries(st, 1, 10);
        ModelEntries(st, 2, 10);
        st.RowsPerColumn = 20;
        st.EntryWidth = 90;
        st.EntryHeight = 13;
        st.ActivePanel = 1;
        DrawPanel(st, 1);
        DrawPanel(st, 2);
        auto a = std::make_unique<ScriptedActions>();
        actions = a.get();
        control = std::make_unique<PanelMouseControl>(st, std::move(a));
        control->setWindow(window);
    }
    // An event at slot's cell centre, in the panel widget's coordinates.
    PanelPointer at(std::int64_t slot, Qt::MouseButton button, Qt::MouseButtons held,
                    Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        const QPoint c = SlotRect(st, slot).center() + QPoint(kPanelBorder, kPanelBorder);
        return PanelPointer{c, button, held, mods};
    }
    void click(int p, std::int64_t slot, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        control->pressed(p, at(slot, Qt::LeftButton, Qt::LeftButton, mods), slot);
        control->released(p, at(slot, Qt::LeftButton, Qt::NoButton, mods), slot);
    }
    ScriptedWindow window;
    ScriptedActions* actions = nullptr;
    std::unique_ptr<PanelMouseControl> control;
};

} // namespace

TEST_F(MouseControl, ClicksThatOpenAnEntry)
{
    struct Case {
        const char* singleClick;
        bool doubleClick;
        Qt::KeyboardModifiers mods;
        QStringList opened;
    } cases[] = {
        {"Yes", false, Qt::ShiftModifier, {}},       // with Shift held the release opens nothing
        {"Yes", false, Qt::NoModifier, {"open e3"}},
        {"Yes", true, Qt::NoModifier, {"open e3"}},   // the double click adds nothing
        {"No", false, Qt::NoModifier, {}},
        {"No", true, Qt::NoModifier, {"open e3"}},
    };
    for (const Case& c : cases) {
        st.S.SingleClick.setText(c.singleClick);
        actions->calls.clear();
        click(2, 3, c.mods);
        if (c.doubleClick)
            control->doubleClicked(2, at(3, Qt::LeftButton, Qt::LeftButton), 3);
        QStringList opened;
        for (const QString& call : actions->calls)
            if (call.startsWith("open"))
                opened << call;
        EXPECT_EQ(opened, c.opened) << c.singleClick << " double " << c.doubleClick << " mods " << int(c.mods);
        EXPECT_EQ(st.ActivePanel, 2);
    }
}

TEST_F(MouseControl, ShiftAndAClickOnTheCursorEntryRenamesItAndArmsNoDrag)
{
    st.S.SingleClick = false;
    click(1, 4);   // the cursor to e4
    ASSERT_EQ(st.Panel[1].CursorSlot, 4);
    control->pressed(1, at(4, Qt::LeftButton, Qt::LeftButton, Qt::ShiftModifier), 4);
    EXPECT_EQ(actions->calls, QStringList{"rename"});
    control->moved(1, at(7, Qt::NoButton, Qt::LeftButton), 7);
    EXPECT_TRUE(window.calls.filter("run drag").isEmpty());
}

TEST_F(MouseControl, LeavingAPressedEntryDragsTheCursorEntry)
{
    control->pressed(1, at(5, Qt::LeftButton, Qt::LeftButton), 5);
    control->moved(1, at(5, Qt::NoButton, Qt::LeftButton), 5);   // still inside its cell
    EXPECT_TRUE(window.calls.filter("run drag").isEmpty());
    QString during;
    window.duringDrag = [&] { during = control->dragState(); };
    window.dragResult = Qt::MoveAction;
    control->moved(1, at(6, Qt::NoButton, Qt::LeftButton), 6);
    EXPECT_EQ(actions->calls, (QStringList{"drag 1 5", "ended 2"}));
    EXPECT_EQ(window.calls.filter("run drag"), QStringList{"run drag 1 file"});
    EXPECT_EQ(during, "out");
    EXPECT_EQ(control->dragState(), "none");
    // Moved away: the panel is read again, a little later.
    ASSERT_EQ(window.queued.size(), 1u);
    EXPECT_EQ(window.queued.front().first, 2000);
}

TEST_F(MouseControl, ADropOnOurselvesRunsOnceTheDragIsOver)
{
    control->pressed(1, at(2, Qt::LeftButton, Qt::LeftButton), 2);
    QMimeData data;
    data.setText("dropped");
    QStringList seen;
    window.duringDrag = [&] {
        EXPECT_EQ(control->dragOverPanel(2, &data, Qt::ShiftModifier, Qt::CopyAction | Qt::MoveAction, false),
                  Qt::MoveAction);
        seen << control->dragState();
        control->dragLeft();
        EXPECT_EQ(control->dragOverPanel(2, &data, Qt::ShiftModifier, Qt::CopyAction | Qt::MoveAction, true),
                  Qt::MoveAction);
        seen << control->dragState();
        data.setText("changed after the drop");   // the drop keeps its own copy
        seen << QString::number(actions->calls.filter("drop").size());
    };
    control->moved(1, at(3, Qt::NoButton, Qt::LeftButton), 3);
    EXPECT_EQ(seen, (QStringList{"over 2 move", "dropping", "0"}));
    EXPECT_EQ(actions->calls.filter("drop"), QStringList{"drop 2 dropped"});
    EXPECT_EQ(control->dragState(), "none");
}

TEST_F(MouseControl, DropsFromOtherProgramsRunAfterTheEvent)
{
    QMimeData data;
    data.setText("outside");
    EXPECT_EQ(control->dragOverPanel(1, &data, Qt::NoModifier, Qt::CopyAction, true), Qt::CopyAction);
    EXPECT_FALSE(control->dragOverKeyButton(3, &data, false));
    EXPECT_EQ(control->dragState(), "key 3");
    EXPECT_TRUE(control->dragOverKeyButton(8, &data, true));
    actions->keyTakes = false;
    EXPECT_FALSE(control->dragOverKeyButton(8, &data, true));
    EXPECT_TRUE(actions->calls.filter("drop").isEmpty());
    control->dragLeft();
    EXPECT_EQ(control->dragState(), "dropping");
    window.runQueued();
    EXPECT_EQ(actions->calls.filter("drop"), (QStringList{"drop 1 outside", "key drop 8 outside"}));
    EXPECT_EQ(control->dragState(), "none");
}
