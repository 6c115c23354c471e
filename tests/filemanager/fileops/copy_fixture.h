#pragma once
// The fixture of the copy, move and delete tests: both panels on sandbox folders, every
// question answered from a script (scripted_ui.h), notices, please-wait notices and their
// closing recorded, and a way to run a command in a child process whose limits or mounts
// differ (full disk, refused writes).

#include "scripted_ui.h"
#include "sandbox_files.h"

#include "panels/Selection.h"
#include "platform/fs.h"

#include <QDateTime>
#include <QDir>
#include <functional>
#include <sys/wait.h>
#include <unistd.h>

struct FileOpsUi : ScriptedUi {
    QStringList waits;     // please-wait notices, in order
    int closes = 0;
    int events = 0;
    int busy = 0;
    void showMessage(const QString& text, bool progress) override
    {
        (progress ? waits : notices) << text;
    }
    void closeMessage() override { ++closes; }
    void processEvents() override { ++events; }
    void setBusy(bool b) override { busy += b ? 1 : -1; }
};

class FileOpsTest : public ::testing::Test {
protected:
    FileOpsTest()
    {
        st.Ui = &ui;
        ListAllByName(st, true);
        PlainGrid(st);
        st.S.SelectFolders = "No";
        st.S.ClearReadOnly = "Yes";
    }
    void TearDown() override
    {
        EXPECT_TRUE(ui.script.empty()) << ui.script.size() << " question(s) never asked";
        EXPECT_EQ(ui.busy, 0);
    }
    // Panel p shows path; panel 1 is active.
    void open(int p, const QString& path)
    {
        st.Panel[p].PanelPath = path;
        st.Panel[p].PanelDrive = path.left(1);
        ReadPanel(st, p);
    }
    void panels(const QString& left, const QString& right)
    {
        open(2, right);
        open(1, left);
        st.ActivePanel = 1;
    }
    std::int64_t indexOf(const QString& name, int p = 1) const
    {
        const auto& n = st.Panel[p].Record.Names;
        const auto it = std::find(n.begin(), n.end(), name);
        return it == n.end() ? -1 : it - n.begin();
    }
    void cursorOn(const QString& name, int p = 1)
    {
        const std::int64_t i = indexOf(name, p);
        ASSERT_GE(i, 0) << name.toStdString();
        st.Panel[p].FirstColumn = 0;
        st.Panel[p].CursorSlot = i;
    }
    QString cursorName(int p = 1) const
    {
        const PanelState& ps = st.Panel[p];
        return ps.Record.Names[std::size_t(ps.CursorSlot + ps.FirstColumn * st.RowsPerColumn)];
    }
    void select(const QStringList& names, int p = 1)
    {
        for (const QString& n : names) {
            ASSERT_GE(indexOf(n, p), 0) << n.toStdString();
            SelectEntryAt(st, p, indexOf(n, p));
        }
    }
    QStringList names(int p = 1) const
    {
        QStringList out;
        for (const QString& n : st.Panel[p].Record.Names) out << n;
        return out;
    }
    QStringList selected(int p = 1) const
    {
        QStringList out;
        const auto& n = st.Panel[p].Record.Names;
        for (std::size_t i = 0; i < n.size(); ++i)
            if (IsSelected(st, p, std::int64_t(i))) out << n[i];
        return out;
    }
    // Host path of a classic-looking relative path on C: or D: ("d/X" for D:).
    QString host(const QString& rel) const
    {
        return rel.startsWith("d/") ? sb.dir.path() + "/" + rel : sb.host(rel);
    }
    void file(const QString& rel, const QByteArray& content = "data")
    {
        QDir().mkpath(QFileInfo(host(rel)).path());
        ASSERT_TRUE(WriteHostFile(host(rel), content));
    }
    QByteArray read(const QString& rel) const { return ReadHostFile(host(rel)); }
    bool there(const QString& rel) const { return QFileInfo::exists(host(rel)) || QFileInfo(host(rel)).isSymLink(); }
    // Host names in a folder ("" = C:), sorted; leftovers such as temporary names show.
    QStringList listing(const QString& rel = {}) const
    {
        return QDir(rel.isEmpty() ? sb.dir.path() + "/c" : host(rel))
            .entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    }

    // Runs body in a forked child (so limits and mounts stay there); the child's own
    // expectations decide its exit code. Returns the exit code, 77 for "skip".
    int inChild(const std::function<int()>& body);

    Sandbox sb;
    VnState st = sb.state();
    FileOpsUi ui;
};

inline int FileOpsTest::inChild(const std::function<int()>& body)
{
    fflush(nullptr);
    const pid_t pid = ::fork();
    if (pid == 0) {
        int code = body();
        if (code == 0 && (::testing::Test::HasFailure() || !ui.script.empty())) code = 1;
        fflush(nullptr);
        ::_exit(code);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}
