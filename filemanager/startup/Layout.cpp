/*
 * Computes the main window's rectangles from a client size and font metrics, touching no window.
 * LayoutMainWindow() places the two panels first, and the menu rules, function keys and prompt
 * line take their right edge from panel 2. FollowPanels() then fills in the rows above and below
 * the panels; it reads the panels and promptPath, so both must be set before it runs. DragGap()
 * moves the panels of a finished layout and calls it again.
 */
#include "Layout.h"

bool TooSmallForLayout(int clientWidth, int clientHeight, int entryWidth)
{
    // With entryWidth 90 the limit is 214 x 180. At 214 each panel is 97 wide, just over the 96
    // that DragGap() keeps as its minimum.
    return clientWidth < 2 * entryWidth + 34 || clientHeight < 180;
}

void FollowPanels(const LayoutMetrics& m, MainLayout& l)
{
    const int side = m.driveButtonSide;
    for (int p : {1, 2}) {
        const QRect& panel = l.panel[p];
        auto& buttons = l.driveButtons[p];
        buttons.clear();
        const int n = m.driveCount;
        // Buttons end flush with the panel's right edge: 3 of side 18 on a panel from 8 to 318
        // start at 264, 282 and 300.
        for (int b = 1; b <= n; ++b)
            buttons.push_back(QRect(panel.left() + panel.width() - side * (n - b + 1),
                                    panel.top() - side - 1, side, side));
        const int rowWidth = side * n;
        // When the buttons would fill the whole panel, the label takes the full width instead of
        // none or a negative one.
        const int dirWidth = panel.width() > rowWidth ? panel.width() - rowWidth : panel.width();
        l.panelDir[p] = QRect(panel.left(), panel.top() - side - 1, dirWidth, side);
        const int bottom = panel.top() + panel.height();
        l.panelInfo[p] = QRect(panel.left(), bottom + 4, panel.width(),
                               l.promptPath.top() - bottom - 8);
    }
}

MainLayout LayoutMainWindow(const LayoutMetrics& m)
{
    MainLayout l;
    if (TooSmallForLayout(m.clientWidth, m.clientHeight, m.entryWidth))
        return l;
    l.applied = true;
    const int w = m.clientWidth, h = m.clientHeight;
    const int eh = m.entryHeight > 0 ? m.entryHeight : 1;

    // Panels: whole rows only.
    const int top = m.menuTop + m.menuHeight + 6 + m.driveButtonSide;
    const int promptPathHeight = m.textHeight + 4;
    // The height left after the rows above and below, three text lines for the info line among
    // them. The default metrics leave 321 pixels, so 24 rows of 13 and a panel of 316.
    int available = h - (m.titleBarHeight + m.menuHeight + m.driveButtonSide + 7)
                    - (12 + m.keyHeight + promptPathHeight) - 6 - m.threeLinesHeight;
    if (available < eh)
        available = eh;
    const int panelHeight = eh * (available / eh) + 4;
    const int w1 = w / 2 - 10;
    l.panel[1] = QRect(8, top, w1, panelHeight);
    // Panel 2 takes the odd pixel, which keeps the right margin at 8: a width of 641 gives 310 and
    // 311.
    l.panel[2] = QRect(8 + w1 + 4, top, w - w / 2 - 10, panelHeight);
    l.rowsPerColumn = panelHeight / eh;

    const int right2 = l.panel[2].left() + l.panel[2].width();   // panel 2's right edge
    const int ruleY = m.menuTop + m.menuHeight;
    l.lightRule = QRect(0, ruleY + 3, right2 - 1, 1);
    l.shadowRule = QRect(0, ruleY + 2, right2, 1);

    // Menu titles from the left, 8 pixels apart.
    int x = 8;
    for (int i = 0; i < 6; ++i) {
        l.menu[i] = QRect(x, m.menuTop, m.menuTitleWidths[i], m.menuHeight);
        x += m.menuTitleWidths[i] + 8;
    }
    l.altFind = QRect(right2 - m.altFindWidth, m.menuTop, m.altFindWidth, m.menuHeight);
    l.altFindFits = l.altFind.left() > l.menu[5].left() + l.menu[5].width();

    // Title bar and its buttons, right to left.
    l.titleBar = QRect(0, 0, w, m.titleBarHeight);
    const int by = (m.titleBarHeight - 14) / 2;
    l.butXit = QRect(w - 16 - 2, by, 16, 14);
    l.butMax = QRect(l.butXit.left() - 1 - 16, by, 16, 14);
    l.butMin = QRect(l.butMax.left() - 16, by, 16, 14);
    l.butFresh = QRect(l.butMin.left() - 16, by, 16, 14);
    l.title = QRect((w - m.titleWidth) / 2, 0, m.titleWidth, m.titleBarHeight);
    l.clock = QRect(4, 0, m.clockWidth, m.titleBarHeight);
    l.alarmBell = QRect(4 + m.clockWidth + 2, (m.titleBarHeight - 16) / 2, 16, 16);

    // Function keys along the bottom; the last one ends at panel 2's right edge.
    const int keyTop = h - m.keyHeight - 4;
    const int keyWidth = (right2 - l.panel[1].left()) / 12;
    for (int k = 1; k <= 12; ++k)
        l.key[k] = QRect(l.panel[1].left() + (k - 1) * keyWidth, keyTop, keyWidth, m.keyHeight);
    // The last key takes the division's remainder: 634 pixels make keys of 52 and a last one of
    // 62. QRect's right edge is inclusive, hence the -1.
    l.key[12].setRight(right2 - 1);

    l.promptPath = QRect(8, keyTop - 8 - m.textHeight, right2 - l.panel[1].left(), promptPathHeight);
    // Six text lines, ending 4 pixels above the prompt line and so reaching up over the panels.
    const int mruHeight = 4 + 6 * m.textHeight;
    l.mru = QRect(8, l.promptPath.top() - 4 - mruHeight, l.promptPath.width(), mruHeight);

    FollowPanels(m, l);
    return l;
}

void DragGap(const LayoutMetrics& m, MainLayout& l, int x)
{
    QRect& p1 = l.panel[1];
    QRect& p2 = l.panel[2];
    const int left = p1.left();
    const int right = p2.left() + p2.width();
    const int ew = m.entryWidth;
    if (x < left + ew + 6) {
        p1.setWidth(ew + 6);
        // setLeft() keeps the right edge and changes the width, so the width is set after it.
        p2.setLeft(p1.left() + p1.width() + 4);
        p2.setWidth(m.clientWidth - left - p2.left());
    } else if (x > right - ew - 6) {
        p2 = QRect(right - (ew + 6), p2.top(), ew + 6, p2.height());
        p1.setWidth(p2.left() - 4 - p1.left());
    } else if (x >= left + ew + 8 && x <= right - ew - 8) {
        // Centres the 4 pixel gap on x, given the left margin of 8: at x = 320 panel 1 ends at 318
        // and panel 2 starts at 322.
        p1.setWidth(x - 10);
        p2.setLeft(x + 2);
        p2.setWidth(m.clientWidth - x - 10);
    } else {
        return;   // the two pixels just inside either limit: no change
    }
    FollowPanels(m, l);
}

bool InPanelGap(const MainLayout& l, int x, int y)
{
    const QRect& p1 = l.panel[1];
    const QRect& p2 = l.panel[2];
    return x >= p1.left() + p1.width() && x < p2.left() && y >= p1.top() &&
           y < p1.top() + p1.height();
}

PromptLayout LayoutPrompt(const MainLayout& l, int textHeight, int captionWidth,
                          int mruButtonWidth)
{
    PromptLayout pl;
    pl.promptPath = l.promptPath;
    // The box runs from 2 pixels after the caption up to the button. With 8 pixels or fewer left
    // it gets width 0, and the button keeps its place.
    const int free = pl.promptPath.width() - captionWidth - mruButtonWidth - 4;
    pl.promptVisible = free > 8;
    pl.prompt = QRect(pl.promptPath.left() + captionWidth + 2, pl.promptPath.top() + 2,
                      pl.promptVisible ? free : 0, textHeight);
    pl.mruButton = QRect(pl.promptPath.left() + pl.promptPath.width() - mruButtonWidth - 2,
                         pl.prompt.top(), mruButtonWidth, textHeight);
    return pl;
}
