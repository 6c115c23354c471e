#pragma once
// The fixture of the new-entry, mask and name-case tests: both panels on sandbox folders,
// every question answered from a script (scripted_port.h).

#include "sandbox.h"
#include "sandbox_files.h"
#include "scripted_port.h"

#include "panels/PanelListing.h"

#include <gtest/gtest.h>

#include <QStringList>

// A sandbox with both panels on folders of drive C:, answered by a ScriptedUi that must
// have used its whole script by the end of each test.
class OpsFixture : public ::testing::Test {
protected:
    OpsFixture()
    {
        st.Ui = &ui;
        ListAllByName(st, false);
        PlainGrid(st);
        st.S.SelectFolders = "No";
        st.S.UseTextEditor = "No";
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui.script.empty()) << ui.script.size() << " question(s) never asked";
    }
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
    // Cursor on the entry of that name (scrolls it into view).
    void cursorOn(const QString& name, int p = 1)
    {
        const auto& n = st.Panel[p].Record.Names;
        const auto it = std::find(n.begin(), n.end(), name);
        ASSERT_NE(it, n.end()) << name.toStdString();
        st.Panel[p].FirstColumn = 0;
        st.Panel[p].CursorSlot = it - n.begin();
    }
    QString cursorName(int p = 1) const
    {
        const PanelState& ps = st.Panel[p];
        return ps.Record.Names[std::size_t(ps.CursorSlot + ps.FirstColumn * st.RowsPerColumn)];
    }

    Sandbox sb;
    VnState st = sb.state();
    ScriptedUi ui;
};
