#pragma once
// The fixture of the copy, move and delete tests: both panels on sandbox folders, every
// question answered from a script (ScriptedPort.h), notices, please-wait notices and their
// closing recorded, and a way to run a command in a child process whose limits or mounts
// differ (full disk, refused writes).

#include "ScriptedUi.h"
#include "../../shared/ChildRun.h"
#include "SandboxFiles.h"

#include "panels/Selection.h"
#include "platform/Fs.h"

#include <QDateTime>
#include <QDir>
#include <QLocale>
#include <chrono>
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
    int jobs = 0;                     // jobs run, their questions answered here
    std::function<void()> onJob;      // runs as the command starts its job
    // Asked over and over while a job runs (no pause between): true stops the job, as the
    // notice's Cancel does.
    std::function<bool(const platform::JobProgress&)> stopWhen;
    void processEvents() override { ++events; }
    void waitForJob(platform::Job& job) override
    {
        ++jobs;
        if (onJob) onJob();
        if (!stopWhen) {
            QuietUi::waitForJob(job);
            return;
        }
        job.start();
        while (!job.waitFor(std::chrono::milliseconds(0)))
            if (!job.stopRequested() && stopWhen(job.progress())) job.requestStop();
        job.rethrow();
    }
    void setBusy(bool b) override { busy += b ? 1 : -1; }
    std::function<void(const QString&)> asked;   // called with each message box as it comes
    MsgResult messageBox(const QString& text, const QString& title, MsgButtons buttons, MsgIcon icon,
                         int defaultButton) override
    {
        if (asked) asked(text);
        return ScriptedUi::messageBox(text, title, buttons, icon, defaultButton);
    }
};

// Hidden entries listed: the commands must carry them like any other.
class FileOpsTest : public PanelsFixture<FileOpsUi> {
protected:
    FileOpsTest() : PanelsFixture(true)
    {
        st.S.ClearReadOnly = true;
        // The numbers and dates in the questions the tests expect are written as in the US.
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    }
    void TearDown() override
    {
        PanelsFixture::TearDown();
        EXPECT_EQ(ui.busy, 0);
    }
    // Panels on left and right; panel 1 is active.
    void panels(const QString& left, const QString& right)
    {
        open(2, right);
        open(1, left);
        st.ActivePanel = 1;
    }
    void select(const QStringList& names, int p = 1)
    {
        for (const QString& n : names) {
            ASSERT_GE(indexOf(n, p), 0) << n.toStdString();
            st.Panel[p].select(indexOf(n, p));
        }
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
    // Case twins A.TXT and a.txt in C:\SRC\ bound for D:\T\ (which holds keep, and a case
    // variant a.Txt when asked); the panels show both folders.
    void caseTwinsScene(bool variantThere)
    {
        QDir(host("d/T")).removeRecursively();
        file("d/T/keep", "k");
        if (variantThere) file("d/T/a.Txt", "old");
        file("SRC/A.TXT", "UPPER");
        file("SRC/a.txt", "lower");
        panels("C:\\SRC\\", "D:\\T\\");
    }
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
};

inline int FileOpsTest::inChild(const std::function<int()>& body)
{
    // With a deadline (a hang fails the test), once this process is down to one thread.
    const childrun::Outcome out = childrun::run([&] {
        const int code = body();
        return code == 0 && (::testing::Test::HasFailure() || !ui.script.empty()) ? 1 : code;
    }, false, 120000);
    return out.finished ? out.code : 124;
}
