/*
 * Wires a sandbox state to a fake window so that key handling can run without a real one. The
 * state calls the port, the port stores each request in plain fields or counters, and a test reads
 * those afterwards. A test fills a panel with model() or read(), sends keys with press(), and then
 * checks the state and the recorded calls. Panels are numbered from 1, so element 0 of the
 * per-panel arrays is only padding.
 */
#pragma once
// The fixture of the keyboard-map, function-key-bar and info-line tests: a sandbox state
// whose window side is a recording port (message boxes, notices, info lines, the prompt,
// the busy pointer) with a recording KeyWindow (pointer moves, the quick-search label,
// the drive bubble, bold drive buttons, focus and window requests).

#include "Sandbox.h"

#include "commands/DriveKeys.h"
#include "commands/MenuCommands.h"
#include "commands/CommandTable.h"
#include "commands/KeyBar.h"
#include "commands/KeyMap.h"
#include "core/KeyTables.h"
#include "core/KeyWindow.h"
#include "panels/InfoLine.h"
#include "panels/PanelGrid.h"
#include "panels/PanelListing.h"
#include "core/PanelRecord.h"
#include "ScriptedPort.h"

#include <QStringList>
#include <gtest/gtest.h>

#include <array>
#include <map>
#include <ostream>
#include <set>
#include <vector>

struct RecordingKeyWindow : KeyWindow {
    // Titles are numbered from 1, so element 0 is an empty rectangle. menuTitleRect() indexes
    // without a check, so n must stay within 0 to 6.
    std::array<QRect, 7> menus{QRect(), QRect(2, 22, 30, 17), QRect(34, 22, 40, 17),
                               QRect(76, 22, 50, 17), QRect(128, 22, 40, 17),
                               QRect(170, 22, 50, 17), QRect(222, 22, 30, 17)};
    QRect altFind{500, 22, 120, 17};
    QString quickText;
    bool quickVisible = false;
    std::vector<QPoint> pointer;
    // Holds the {panel, button} pairs that are bold now, not a history: switching a button off
    // removes its pair.
    std::set<std::pair<int, int>> bold;
    bool bubbleShown = false;
    QPoint bubbleAt;
    QString bubbleText, bubbleType;
    int barChanges = 0;
    std::vector<int> panelFocus;
    int windowFocus = 0, repaints = 0, minimized = 0, maximized = 0, closed = 0;

    QRect menuTitleRect(int n) override { return menus[std::size_t(n)]; }
    QRect quickSearchRect() override { return altFind; }
    void showQuickSearch(const QString& text, bool visible) override
    {
        quickText = text;
        quickVisible = visible;
    }
    // The left edges, 8 and 322, match those of the panels in KeysUi::geometry.
    QRect panelDirRect(int p) override { return QRect(8 + (p - 1) * 314, 42, 200, 16); }
    void movePointer(QPoint client) override { pointer.push_back(client); }
    // Drive button n of panel p: 18-pixel squares in a row.
    QRect driveButtonRect(int p, int n) override
    {
        // Both numbers count from 1: button 3 of panel 2 starts at 220 + 314 + 36 = 570.
        return QRect(220 + (p - 1) * 314 + (n - 1) * 18, 40, 18, 18);
    }
    void setDriveButtonBold(int p, int n, bool on) override
    {
        if (on)
            bold.insert({p, n});
        else
            bold.erase({p, n});
    }
    void showDriveBubble(QPoint topRight, const QString& text, const QString& type) override
    {
        bubbleShown = true;
        bubbleAt = topRight;
        bubbleText = text;
        bubbleType = type;
    }
    // Clears only the flag, so the last bubble's place and texts can still be checked after it is
    // hidden.
    void hideDriveBubble() override { bubbleShown = false; }
    void keyBarChanged() override { ++barChanges; }
    void focusPanel(int p) override { panelFocus.push_back(p); }
    void focusMainWindow() override { ++windowFocus; }
    void repaintMainWindow() override { ++repaints; }
    void minimizeMainWindow() override { ++minimized; }
    // Counts the toggles; it does not tell whether the window is maximized.
    void toggleMaximizeMainWindow() override { ++maximized; }
    void closeMainWindow() override { ++closed; }
};

struct KeysUi : QuietUi {
    struct Box {
        QString text, title;
        MsgButtons buttons;
    };
    std::vector<Box> boxes;
    QStringList notices;
    std::array<QString, 3> dir, info;
    // Keeps each text in order, while info holds just the latest, so a test can see intermediate
    // lines that were overwritten.
    std::array<QStringList, 3> infoHistory;
    std::array<QRect, 3> geometry{QRect(), QRect(8, 60, 310, 264), QRect(322, 60, 310, 264)};
    QString prompt;
    bool promptFocused = false;
    std::vector<std::pair<int, QString>> prompts;   // showPrompt calls
    int history = 0;
    int busy = 0;
    bool hourglass = false;
    RecordingKeyWindow window;

    MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon, int) override
    {
        boxes.push_back({text, title, buttons});
        // Questions with a No button are declined and the rest get Ok, so by default a test sees
        // the path where the user refuses.
        return buttons == MsgButtons::YesNo || buttons == MsgButtons::YesNoCancel ? MsgResult::No
                                                                                 : MsgResult::Ok;
    }
    std::optional<QString> inputBox(const QString&, const QString&, const QString&) override
    {
        return std::nullopt;
    }
    void showMessage(const QString& text, bool) override { notices << text; }
    int findWindows = 0, propertiesWindows = 0;
    void showFindWindow() override { ++findWindows; }
    void showPropertiesWindow() override { ++propertiesWindows; }
    int settingsDialogs = 0;
    void showSettingsDialog() override { ++settingsDialogs; }
    // A nesting count: after two calls with true and one with false the pointer is still busy.
    void setBusy(bool b) override { busy += b ? 1 : -1; }
    // hourglass lets a test force the busy answer without disturbing the count.
    bool pointerBusy() override { return hourglass || busy > 0; }
    void setPanelDir(int p, const QString& text) override { dir[std::size_t(p)] = text; }
    void setPanelInfo(int p, const QString& text) override
    {
        info[std::size_t(p)] = text;
        infoHistory[std::size_t(p)] << text;
    }
    QRect panelGeometry(int p) override { return geometry[std::size_t(p)]; }
    // A fixed height keeps the results independent of the fonts installed on the machine.
    int textHeight(const PanelFont&, const QString&) override { return 13; }
    void showPrompt(int p, const QString& text) override
    {
        prompts.push_back({p, text});
        prompt = text;
    }
    QString promptText() override { return prompt; }
    void setPromptText(const QString& text, bool focus) override
    {
        prompt = text;
        // Sticky: once a call has asked for focus, later calls without it leave the flag set, so a
        // test must reset it between checks.
        promptFocused = promptFocused || focus;
    }
    void toggleRunHistory() override { ++history; }
    KeyWindow* keyWindow() override { return &window; }
    std::vector<std::pair<int, int>> menus;   // drop-downs opened: (menu, panel)
    void showMenu(int n, int p) override { menus.push_back({n, p}); }
    // As the main window does once loaded.
    VnState* infoLineOf = nullptr;
    void refreshInfoLine(int p) override
    {
        // Null until the KeysTest constructor sets it near its end; refreshes requested before
        // that do nothing.
        if (infoLineOf)
            UpdateInfoLineHook(*infoLineOf, p);
    }
};

class KeysTest : public ::testing::Test {
protected:
    KeysTest()
    {
        st.Ui = &ui;
        st.ManagerMode = true;
        ListAllByName(st, false);
        PlainGrid(st);
        st.S.ShowUnderCursor = true;
        st.S.ShowFileDateTime = false;
        st.S.InsMovesDown = true;
        st.S.SlideMenu = true;
        st.S.PlaySound = false;
        st.EntryWidth = 90;
        ui.infoLineOf = &st;
        ShowKeyLayer(st.Keys.Bar, ModShift);
        ShowKeyLayer(st.Keys.Bar, 0);
        st.DriveLetters = "CD";
    }

    // Panel p lists ".." and then e1 .. e(entries - 1), in a grid of `rows` rows and
    // `columns` whole columns, drawn, so the cursor is on slot 0 of the first column.
    void model(int p, int entries, int rows, int columns)
    {
        // The row count and the width must be in place before DrawPanel() runs. RowsPerColumn is
        // shared by both panels, so modelling one with another row count also changes what
        // cursorEntry() gives for the other.
        ModelEntries(st, p, entries);
        st.RowsPerColumn = rows;
        // Three columns give 3 * 95 + 5 = 290 pixels.
        ui.geometry[std::size_t(p)].setWidth(columns * 95 + 5);
        DrawPanel(st, p);
    }

    // Panel p reads a sandbox folder.
    void read(int p, const QString& path)
    {
        // The path must begin with its drive letter, as the first character becomes PanelDrive.
        st.Panel[std::size_t(p)].PanelPath = path;
        st.Panel[std::size_t(p)].PanelDrive = path.left(1);
        ReadPanel(st, p);
    }

    bool press(int key, int shift = 0) { return PanelKeyDown(st, key, shift); }

    PanelState& panel(int p = 1) { return st.Panel[std::size_t(p)]; }
    std::int64_t cursorEntry(int p = 1)
    {
        // CursorSlot counts from the first visible column: slot 3 with FirstColumn 2 and 10 rows
        // is entry 23.
        return panel(p).CursorSlot + panel(p).FirstColumn * st.RowsPerColumn;
    }
    QString cursorCaption(int p = 1) { return SlotCaption(st, p, panel(p).CursorSlot); }
    int indexOf(const QString& name, int p = 1)
    {
        // Case-sensitive exact match; the first hit wins and -1 means the name is not listed.
        const auto& n = panel(p).Record.Names;
        for (std::size_t i = 0; i < n.size(); ++i)
            if (n[i] == name)
                return int(i);
        return -1;
    }
    // The cursor onto a named entry of panel p (visible in the first columns).
    void cursorTo(const QString& name, int p = 1)
    {
        const int e = indexOf(name, p);
        // A failed assertion leaves only this helper; the calling test goes on with the cursor
        // unmoved.
        ASSERT_GE(e, 0) << name.toStdString();
        // The inverse of cursorEntry(): entry 25 with FirstColumn 2 and 10 rows becomes slot 5. It
        // does not scroll, so an entry left of the first visible column would give a negative
        // slot.
        panel(p).CursorSlot = e - panel(p).FirstColumn * st.RowsPerColumn;
    }

    // Must be declared before st, whose initializer calls it; members are built in declaration
    // order.
    Sandbox sb;
    VnState st = sb.state();
    KeysUi ui;
};
