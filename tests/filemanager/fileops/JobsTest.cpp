// Copy, move and delete as jobs: a stop inside a file's data leaves nothing half made and
// keeps the source, the questions come in the order the loop meets the items and each
// answer acts on its own item, and every item that could not be finished says why.
#include "CopyFixture.h"

#include "fileops/FileJob.h"
#include "fileops/FileOps.h"
#include "fileops/PathOps.h"
#include "fileops/Transfer.h"

#include <deque>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace fs = platform::fs;

namespace {

using namespace answers;

// The job's port answered straight from a script, every question word for word.
struct ScriptedQuestions final : JobQuestions {
    std::deque<std::pair<QString, MsgResult>> script;
    QStringList failures;
    MsgResult question(const QString& text, const QString&, MsgButtons, MsgIcon) override
    {
        if (script.empty()) {
            ADD_FAILURE() << "unexpected question " << text.toStdString();
            return MsgResult::Cancel;
        }
        if (asked) asked(text);
        const auto [expected, answer] = script.front();
        script.pop_front();
        EXPECT_EQ(text, expected);
        return answer;
    }
    void failure(const QString& text) override { failures << text; }
    std::function<void(const QString&)> asked;   // called with each question as it comes
};

// 1 GiB without blocks but for a marked first and last few bytes: a copy takes many
// chunks, so that a stop can come inside it.
constexpr qint64 kHuge = qint64(1) << 30;

class Jobs : public FileOpsTest {
protected:
    void huge(const QString& rel)
    {
        file(rel, "head");
        const QByteArray h = QFile::encodeName(host(rel));
        const int fd = ::open(h.constData(), O_WRONLY);
        ASSERT_GE(fd, 0);
        ASSERT_EQ(::pwrite(fd, "tail", 4, kHuge - 4), 4);
        ::close(fd);
    }
    bool hugeWhole(const QString& rel) const
    {
        QFile f(host(rel));
        if (!f.open(QIODevice::ReadOnly) || f.size() != kHuge) return false;
        const QByteArray head = f.read(4);
        f.seek(kHuge - 4);
        return head == "head" && f.read(4) == "tail";
    }
    // Nothing of ours lies in a folder: no temporary name, and none of these names.
    void expectNoneOf(const QString& rel, const QStringList& names) const
    {
        for (const QString& n : listing(rel)) {
            EXPECT_FALSE(n.startsWith(".vandor")) << n.toStdString();
            EXPECT_FALSE(names.contains(n)) << n.toStdString();
        }
    }
};

} // namespace

// The stop comes once the first bytes of a large file are written, or between the files
// of a folder: the file is dropped unnamed, a folder made for the copy goes again with
// what had arrived, and the source is whole. (A file system that clones the file at once
// leaves nothing to stop.)
TEST_F(Jobs, StopInsideALargeFileLeavesNothingAndKeepsTheSource)
{
    huge("SRC/huge");
    huge("SRC/DIR/huge");
    file("SRC/DIR/small", "s");
    // Many small files: the stop comes between them, once some have arrived.
    for (int i = 0; i < 200; ++i) file(QString("SRC/MANY/f%1").arg(i), "f");
    const auto insideAFile = [](const platform::JobProgress& p) {
        return p.bytesDone > 0 && p.bytesDone < p.bytesTotal;
    };
    const auto someArrived = [](const platform::JobProgress& p) {
        return p.itemsDone >= 64 && p.itemsDone < p.itemsTotal;
    };
    struct Case {
        const char* name;
        bool move;
        QString entry, prompt, title, answer;
        std::function<bool(const platform::JobProgress&)> when;
    };
    const Case cases[] = {
        {"copy", false, "huge", "Copy huge to:\r\n(If no path specified, C:\\SRC\\ will be used)",
         "Enter filename", "D:\\huge", insideAFile},
        {"move across drives", true, "DIR",
         "Rename DIR to:\r\nD:\\DIR\r\n(If no path specified, path C:\\SRC\\ will be used)", "Rename file",
         "D:\\DIR", insideAFile},
        {"folder copy", false, "MANY", "Copy MANY to:\r\n(If no path specified, C:\\SRC\\ will be used)",
         "Enter filename", "D:\\MANY", someArrived},
        {"folder move across drives", true, "MANY",
         "Rename MANY to:\r\nD:\\MANY\r\n(If no path specified, path C:\\SRC\\ will be used)",
         "Rename file", "D:\\MANY", someArrived},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        panels("C:\\SRC\\", "D:\\");
        cursorOn(c.entry);
        ui.expectInput(c.prompt, c.title, c.answer, c.answer);
        bool stoppedInside = false;
        ui.stopWhen = [&](const platform::JobProgress& p) {
            const bool now = c.when(p);
            stoppedInside = stoppedInside || now;
            return now;
        };
        c.move ? MoveEntries(st) : CopyEntries(st);
        ui.stopWhen = nullptr;
        if (!stoppedInside) GTEST_SKIP() << "the file system copied the file at once";
        expectNoneOf("d/", {"huge", "DIR", "MANY"});
        EXPECT_TRUE(hugeWhole("SRC/huge"));
        EXPECT_TRUE(hugeWhole("SRC/DIR/huge"));
        EXPECT_EQ(read("SRC/DIR/small"), "s");
        EXPECT_EQ(listing("SRC/MANY").size(), 200);
        EXPECT_TRUE(ui.boxes.isEmpty()) << ui.boxes.join("|").toStdString();   // nothing to say
    }
}

// Each clash is asked in the order of the items, and each answer decides its own item;
// the overwrite state moves as the answers say (a move asks about all after every Yes).
TEST_F(Jobs, QuestionsFollowTheItemsAndEachAnswerActsOnItsItem)
{
    const QStringList names{"a", "b", "c", "d", "e"};
    std::vector<TransferItem> items;
    for (const QString& n : names) {
        file("SRC/" + n, "new " + n.toUtf8());
        file("DST/" + n, "old " + n.toUtf8());
        items.push_back({"C:\\SRC\\" + n, n});
    }
    const auto over = [](const QString& n) { return "Overwrite existing C:\\DST\\" + n + "?"; };
    const QString all = "Overwrite all existing files?";
    ScriptedQuestions q;
    q.script = {{over("a"), Yes}, {all, No}, {over("b"), No}, {over("c"), Yes}, {all, No},
                {over("d"), No}, {over("e"), Yes}, {all, Yes}};
    FileJob job(q, {});
    Overwrite overwrite = Overwrite::NotAsked;
    std::vector<ItemResult> results;
    EXPECT_TRUE(MoveItems(job, items, "C:\\DST\\", overwrite, results));
    EXPECT_TRUE(q.script.empty());
    EXPECT_EQ(overwrite, Overwrite::All);
    const ItemOutcome expected[] = {ItemOutcome::Done, ItemOutcome::Skipped, ItemOutcome::Done,
                                    ItemOutcome::Skipped, ItemOutcome::Done};
    ASSERT_EQ(results.size(), names.size());
    for (qsizetype i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i].toStdString());
        EXPECT_EQ(results[std::size_t(i)].outcome, expected[i]);
        const bool moved = expected[i] == ItemOutcome::Done;
        EXPECT_EQ(read("DST/" + names[i]), (moved ? "new " : "old ") + names[i].toUtf8());
        EXPECT_EQ(there("SRC/" + names[i]), !moved);
    }
    EXPECT_TRUE(q.failures.isEmpty());
}

// Items that could not be copied are each said with their reason, which their result
// keeps; the others arrive. (With overwrite-all a read-only target refuses.)
TEST_F(Jobs, FailuresNameEachItemAndWhy)
{
    file("SRC/ro", "new");
    file("SRC/ok", "ok");
    file("DST/ro", "old");
    ASSERT_EQ(::chmod(QFile::encodeName(host("DST/ro")).constData(), 0444), 0);
    const std::vector<TransferItem> items{{"C:\\SRC\\gone", "gone"}, {"C:\\SRC\\ro", "ro"},
                                          {"C:\\SRC\\ok", "ok"}};
    ScriptedQuestions q;
    FileJob job(q, {});
    Overwrite overwrite = Overwrite::All;
    std::vector<ItemResult> results;
    EXPECT_TRUE(CopyItems(job, items, "C:\\DST\\", overwrite, results));
    ASSERT_EQ(results.size(), 3u);
    const QString why[] = {"Can't copy C:\\SRC\\gone to C:\\DST\\gone\r\n",
                           "Can't copy C:\\SRC\\ro to C:\\DST\\ro\r\n" + platform::errorDescription(EACCES)};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(results[std::size_t(i)].outcome, ItemOutcome::Failed);
        EXPECT_TRUE(results[std::size_t(i)].reason.startsWith(why[i])) << results[std::size_t(i)].reason.toStdString();
    }
    EXPECT_EQ(results[2].outcome, ItemOutcome::Done);
    EXPECT_TRUE(results[2].reason.isEmpty());
    EXPECT_EQ(q.failures, (QStringList{results[0].reason, results[1].reason}));
    EXPECT_EQ(read("DST/ro"), "old");
    EXPECT_EQ(read("DST/ok"), "ok");
    ::chmod(QFile::encodeName(host("DST/ro")).constData(), 0644);
}

// A file job asked for while one runs (a timer's, another window's) is refused with a
// notice, and runs nothing.
TEST_F(Jobs, ASecondJobWhileOneRunsIsRefused)
{
    bool inner = false;
    ui.expectBox(kJobRunning, "Vandor", OkOnly, MsgIcon::None, Ok);
    EXPECT_TRUE(RunFileJob(st, "first", [&](FileJob&) {
        EXPECT_TRUE(FileJobRunning());
        return true;
    }));
    ui.onJob = [&] {
        EXPECT_FALSE(RunFileJob(st, "second", [&](FileJob&) { return inner = true; }));
    };
    RunFileJob(st, "first", [](FileJob&) { return true; });
    ui.onJob = nullptr;
    EXPECT_FALSE(inner);
    EXPECT_FALSE(FileJobRunning());
}

// A selection's files whose names are free at the target go on several threads; before
// each clash every free file ahead of it has arrived and none behind it has, so the
// questions, their answers and the failures still follow the items. A file the threads
// could not do (its source went meanwhile) is said with its reason, in its place.
TEST_F(Jobs, FilesOnThreadsStillFollowTheItems)
{
    constexpr int kFiles = 300;
    const auto name = [](int i) { return QString("f%1").arg(i, 3, 10, QChar('0')); };
    const QList<int> clashes{50, 150, 151, kFiles - 1};
    const QList<int> gone{100, 200};
    struct Case {
        const char* name;
        bool move;
        QList<int> cancelAt;   // the clash whose question is answered Cancel
    };
    const Case cases[] = {{"copy", false, {}}, {"move to another drive", true, {}},
                          {"copy cancelled at a clash", false, {150}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QDir(host("SRC")).removeRecursively();
        QDir(host("d/DST")).removeRecursively();
        std::vector<TransferItem> items;
        for (int i = 0; i < kFiles; ++i) {
            if (!gone.contains(i)) file("SRC/" + name(i), "new " + name(i).toUtf8());
            if (clashes.contains(i)) file("d/DST/" + name(i), "old");
            items.push_back({"C:\\SRC\\" + name(i), name(i), TransferItem::File});
        }
        const auto free = [&](int i) { return !clashes.contains(i) && !gone.contains(i); };
        const auto target = [&](int i) { return "D:\\DST\\" + name(i); };
        const auto question = [&](int i) {
            return c.move ? "Overwrite existing " + target(i) + "?"
                          : OverwriteText(target(i), items[std::size_t(i)].source, "\n\r");
        };
        const QString all = "Overwrite all existing files?";
        ScriptedQuestions q;
        q.script = {{question(50), Yes}, {all, No}, {question(150), c.cancelAt.contains(150) ? Cancel : No}};
        if (!c.cancelAt.contains(150)) {
            q.script.push_back({question(151), Yes});
            if (c.move) q.script.push_back({all, No});
            q.script.push_back({question(kFiles - 1), No});
        }
        q.asked = [&](const QString& text) {
            for (int k : clashes) {
                if (text != question(k)) continue;
                for (int j = 0; j < kFiles; ++j)
                    if (free(j) && there("d/DST/" + name(j)) != (j < k))
                        ADD_FAILURE() << name(j).toStdString() << " at the question about " << k;
            }
        };
        FileJob job(q, {});
        Overwrite overwrite = Overwrite::NotAsked;
        std::vector<ItemResult> results;
        const bool whole = c.move ? MoveItems(job, items, "D:\\DST\\", overwrite, results)
                                  : CopyItems(job, items, "D:\\DST\\", overwrite, results);
        EXPECT_EQ(whole, c.cancelAt.isEmpty());
        EXPECT_TRUE(q.script.empty());
        const int end = c.cancelAt.isEmpty() ? kFiles : c.cancelAt.front();
        QStringList failures;
        ASSERT_EQ(results.size(), std::size_t(kFiles));
        for (int i = 0; i < kFiles; ++i) {
            SCOPED_TRACE(name(i).toStdString());
            const ItemResult& r = results[std::size_t(i)];
            const bool replaced = i == 50 || (i == 151 && end > 151);
            if (i >= end) {
                EXPECT_EQ(r.outcome, ItemOutcome::NotReached);
                EXPECT_EQ(there("d/DST/" + name(i)), clashes.contains(i));
            } else if (gone.contains(i)) {
                EXPECT_EQ(r.outcome, ItemOutcome::Failed);
                EXPECT_TRUE(r.reason.startsWith(QString(c.move ? "Can't move " : "Can't copy ") + items[std::size_t(i)].source
                                                + " to " + target(i) + "\r\n"))
                    << r.reason.toStdString();
                failures << r.reason;
            } else if (clashes.contains(i) && !replaced) {
                EXPECT_EQ(r.outcome, ItemOutcome::Skipped);
                EXPECT_EQ(read("d/DST/" + name(i)), "old");
            } else {
                EXPECT_EQ(r.outcome, ItemOutcome::Done);
                EXPECT_EQ(read("d/DST/" + name(i)), "new " + name(i).toUtf8());
                EXPECT_EQ(there("SRC/" + name(i)), !c.move);
            }
        }
        EXPECT_EQ(q.failures, failures);
        expectNoneOf("d/DST", {});
    }
}

// A copy of a large selection stopped while its files go on several threads: each file
// that arrived is whole, nothing half made or temporary stays, and the files that did not
// arrive stay selected.
TEST_F(Jobs, StopWhileFilesGoOnThreadsLeavesOnlyWholeFiles)
{
    constexpr int kFiles = 3000;
    QStringList names;
    for (int i = 0; i < kFiles; ++i) {
        names << QString("f%1").arg(i, 4, 10, QChar('0'));
        file("SRC/" + names.back(), "whole " + names.back().toUtf8());
    }
    QDir().mkpath(host("d/DST"));
    panels("C:\\SRC\\", "D:\\DST\\");
    select(names);
    ui.expectInput("Copy 3000 files to:", "Copy multiple files", "D:\\DST\\", QString("D:\\DST\\"));
    bool stoppedInside = false;
    ui.stopWhen = [&](const platform::JobProgress& p) {
        const bool now = p.itemsDone >= 64 && p.itemsDone < p.itemsTotal;
        stoppedInside = stoppedInside || now;
        return now;
    };
    CopyEntries(st);
    ui.stopWhen = nullptr;
    if (!stoppedInside) GTEST_SKIP() << "every file had arrived before the stop";
    const QStringList arrived = listing("d/DST");
    EXPECT_LT(arrived.size(), kFiles);
    for (const QString& n : arrived) {
        ASSERT_TRUE(names.contains(n)) << n.toStdString();
        EXPECT_EQ(read("d/DST/" + n), "whole " + n.toUtf8());
    }
    QStringList missing;
    for (const QString& n : names)
        if (!arrived.contains(n)) missing << n;
    EXPECT_EQ(selected(), missing);
    EXPECT_EQ(listing("SRC").size(), kFiles);
}
