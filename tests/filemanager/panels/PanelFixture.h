#pragma once
// A sandbox state with a scripted window side: the port records message boxes and label
// texts, gives panels a size and measures text at a fixed 13 pixels.

#include "Sandbox.h"

#include "panels/PanelListing.h"
#include "core/PanelRecord.h"
#include "ScriptedPort.h"
#include "SelectedNames.h"

#include <QStringList>
#include <array>
#include <vector>

struct RecordingUi : QuietUi {
    struct Box {
        QString text, title;
        MsgButtons buttons;
    };
    std::vector<Box> boxes;
    std::array<QString, 3> dir, info;
    // Indexed by panel number, so element 0 stays empty. A width of 306 holds three 90-pixel
    // columns at a pitch of 95.
    std::array<QRect, 3> geometry{QRect(), QRect(8, 60, 306, 264), QRect(318, 60, 306, 264)};
    int busyDepth = 0;

    MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons,
                         MsgIcon, int) override
    {
        boxes.push_back({text, title, buttons});
        return MsgResult::Ok;
    }
    void setBusy(bool busy) override { busyDepth += busy ? 1 : -1; }
    void setPanelDir(int p, const QString& text) override { dir[p] = text; }
    void setPanelInfo(int p, const QString& text) override { info[p] = text; }
    QRect panelGeometry(int p) override { return geometry[p]; }
    int textHeight(const PanelFont&, const QString&) override { return 13; }
};

class PanelFixture {
public:
    PanelFixture()
    {
        st.Ui = &ui;
        ListAllByName(st, false);
        PlainGrid(st);
        st.S.ShowUnderCursor = true;
    }
    std::vector<QString>& names(int p = 1) { return st.Panel[p].Record.Names; }
    QStringList nameList(int p = 1)
    {
        QStringList out;
        for (const QString& n : names(p))
            out << n;
        return out;
    }
    QStringList selected(int p = 1) const { return SelectedNames(st, p); }
    void read(const QString& path, int p = 1)
    {
        st.Panel[p].PanelPath = path;
        st.Panel[p].PanelDrive = path.left(1);
        ReadPanel(st, p);
    }

    Sandbox sb;
    // Built from sb, so sb has to stay declared above it.
    VnState st = sb.state();
    RecordingUi ui;
};
