#pragma once
// The fixture of the new-entry, mask and name-case tests: both panels on sandbox folders,
// every question answered from a script (ScriptedPort.h).

#include "Sandbox.h"
#include "SandboxFiles.h"
#include "ScriptedPort.h"
#include "SelectedNames.h"

#include "panels/PanelListing.h"

#include <gtest/gtest.h>

#include <QStringList>
#include <algorithm>
#include <cstdint>

// A sandbox with both panels on folders of drive C:, answered by a scripted window side
// (Ui: a ScriptedUi) that must have used its whole script by the end of each test.
template <class Ui>
class PanelsFixture : public ::testing::Test {
protected:
    explicit PanelsFixture(bool showHidden)
    {
        st.Ui = &ui;
        ListAllByName(st, showHidden);
        PlainGrid(st);
        st.S.SelectFolders = false;
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui.script.empty()) << ui.script.size() << " question(s) never asked";
    }
    // Panel p shows path.
    void open(int p, const QString& path)
    {
        st.Panel[p].PanelPath = path;
        st.Panel[p].PanelDrive = path.left(1);
        ReadPanel(st, p);
    }
    QStringList names(int p = 1) const
    {
        QStringList out;
        for (const QString& n : st.Panel[p].Record.Names)
            out << n;
        return out;
    }
    // Index of the entry of that name in panel p, -1 when it is not listed.
    std::int64_t indexOf(const QString& name, int p = 1) const
    {
        const auto& n = st.Panel[p].Record.Names;
        const auto it = std::find(n.begin(), n.end(), name);
        return it == n.end() ? -1 : it - n.begin();
    }
    // Cursor on the entry of that name (scrolls it into view).
    void cursorOn(const QString& name, int p = 1)
    {
        const std::int64_t i = indexOf(name, p);
        ASSERT_GE(i, 0) << name.toStdString();
        st.Panel[p].FirstColumn = 0;
        st.Panel[p].CursorSlot = i;
    }
    QStringList selected(int p = 1) const { return SelectedNames(st, p); }
    QString cursorName(int p = 1) const
    {
        const PanelState& ps = st.Panel[p];
        return ps.Record.Names[std::size_t(ps.CursorSlot + ps.FirstColumn * st.RowsPerColumn)];
    }

    Sandbox sb;
    VnState st = sb.state();
    Ui ui;
};

class OpsFixture : public PanelsFixture<ScriptedUi> {
protected:
    OpsFixture() : PanelsFixture(false) { st.S.UseTextEditor = false; }
};
