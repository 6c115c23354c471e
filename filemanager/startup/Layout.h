#pragma once
// Where every element of the main window stands for a given client size: the pure
// arithmetic of the layout, so that it can be checked without a window.

#include <QRect>
#include <array>
#include <vector>

// What the layout needs to know about fonts and designed sizes (pixels).
struct LayoutMetrics {
    int clientWidth = 640;
    int clientHeight = 480;
    int entryWidth = 90;
    int entryHeight = 13;
    int textHeight = 13;        // "W" in the window's font
    int threeLinesHeight = 39;  // "W", line break, "W", line break, "W"
    int titleBarHeight = 21;
    int menuTop = 22;
    int menuHeight = 17;
    int driveButtonSide = 18;   // textHeight + 5
    int driveCount = 1;
    int keyHeight = 22;
    int promptButtonWidth = 18;
    int altFindWidth = 120;
    std::array<int, 6> menuTitleWidths{30, 40, 50, 40, 50, 30};
    int titleWidth = 50;
    int clockWidth = 60;
};

struct MainLayout {
    bool applied = false;        // false: the window is too small, keep the old layout
    QRect titleBar, title, clock, alarmBell;
    QRect butFresh, butMin, butMax, butXit;
    std::array<QRect, 6> menu;
    QRect lightRule, shadowRule;
    QRect altFind;
    bool altFindFits = true;
    std::array<QRect, 3> panel;             // [1], [2]
    std::array<std::vector<QRect>, 3> driveButtons;
    std::array<QRect, 3> panelDir, panelInfo;
    std::array<QRect, 13> key;              // [1]..[12]
    QRect promptPath;
    QRect mru;                              // the history list
    int rowsPerColumn = 1;
};

bool TooSmallForLayout(int clientWidth, int clientHeight, int entryWidth);
MainLayout LayoutMainWindow(const LayoutMetrics& m);

// The rows above and below the panels follow the panels after a gap drag.
void FollowPanels(const LayoutMetrics& m, MainLayout& l);
// A gap drag to x: new panel rectangles (both keep their top and height).
void DragGap(const LayoutMetrics& m, MainLayout& l, int x);
// Whether x, y lies in the gap between the panels.
bool InPanelGap(const MainLayout& l, int x, int y);

// The prompt line: the path label, the text box and the history button.
struct PromptLayout {
    QRect promptPath, prompt, mruButton;
    bool promptVisible = true;
};
PromptLayout LayoutPrompt(const MainLayout& l, int textHeight, int captionWidth,
                          int mruButtonWidth);
