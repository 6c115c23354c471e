/*
 * Runs every line of a formula list through a FormulaSearcher and writes the hits, in list order,
 * between a heading and a closing line. RunSearch first checks both paths and the list, then opens
 * the writer, then reads with one worker or in batches over several. Workers share a line counter
 * and a write position, which together keep the results in the order a serial run would give. The
 * new results file replaces the old one only at the final Close, so each earlier return leaves the
 * old one in place.
 */
#include "FormulaSearch.h"

#include "platform/Parallel.h"
#include "FormulaSearcher.h"
#include "ListReader.h"
#include "NumberText.h"

#include "FormulaList.h"

#include <QDateTime>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

namespace formulon {

namespace {

// Written before the first hit and after the last one, so it frames the hits.
const char* const CutLine =
    "---------------------------------------------------------------------------->8\r\n";

// The results file, put in place of the last one only when written whole; remembers a
// failed write instead of stopping the search midway.
class ResultsWriter {
public:
    explicit ResultsWriter(const FilePath& path) : File(path) {}
    bool Open() { return File.Open(); }
    void Write(const std::string& text) { File.Write(text.data(), text.size()); }
    // The only step that puts the file in place. A writer destroyed without it discards what was
    // written.
    bool Close() { return File.Commit(); }

private:
    FileReplacement File;
};

struct Totals {
    std::int64_t Found = 0;
    std::int64_t Choices = 0;
};

// One searcher handles the whole list, so its counts are already the totals. Hits gather in its
// buffer, are passed on by OnFull, and the remainder is written after the last line.
Totals SearchSerially(ListReader& reader, const SearchInputs& in, const SearchOptions& opt,
                      ResultsWriter& writer)
{
    FormulaSearcher searcher(in.TargetValue, in.Accuracy, in.N, opt.FlushBytes);
    searcher.OnHit = opt.OnHit;
    searcher.OnFull = [&](std::string& out) {
        writer.Write(out);
        // The writer does not empty the buffer; without this the same hits would be written again.
        out.clear();
    };
    std::string line;
    while (reader.Next(line))
        searcher.HandleLine(line);
    writer.Write(searcher.Out);
    return {searcher.FormulasFound, searcher.Choices};
}

// One batch of lines over `threads` workers. Workers take lines in list order; a line's
// hits are written once every earlier line is written. A worker whose hits outgrow its
// buffer waits until its line is the next to write and then writes as it goes; the
// lowest unfinished line never waits, so the batch always completes.
Totals SearchBatch(const std::vector<std::string>& lines, int threads, const SearchInputs& in,
                   const SearchOptions& opt, ResultsWriter& writer)
{
    // The hits of a finished line waiting for their turn. Slots and nextToWrite are touched only
    // under the mutex while workers run.
    struct Slot {
        std::string Out;
        bool Done = false;
    };
    std::vector<Slot> pending(lines.size());
    std::atomic<size_t> nextLine{0};
    std::mutex mutex;
    std::condition_variable written;
    size_t nextToWrite = 0;
    // Each worker stores into its own element, and the sums are read after the joins, so no lock
    // is needed.
    std::vector<Totals> totals(threads);

    auto work = [&](int worker) {
        FormulaSearcher searcher(in.TargetValue, in.Accuracy, in.N, opt.FlushBytes);
        searcher.OnHit = opt.OnHit;
        // Declared before OnFull, which captures it by reference and so sees the line this worker
        // is on at that moment.
        size_t i;
        searcher.OnFull = [&](std::string& out) {
            std::unique_lock lock(mutex);
            // Waiting releases the mutex, so workers on earlier lines can still finish and move
            // nextToWrite forward.
            written.wait(lock, [&] { return nextToWrite == i; });
            // This line is not marked done yet, so nextToWrite stays on it and no later line can
            // write between its pieces.
            writer.Write(out);
            out.clear();
        };
        while ((i = nextLine.fetch_add(1)) < lines.size()) {
            // The buffer was moved from after the previous line, which leaves its content
            // unspecified.
            searcher.Out.clear();
            searcher.HandleLine(lines[i]);
            {
                std::lock_guard lock(mutex);
                pending[i].Out = std::move(searcher.Out);
                pending[i].Done = true;
                while (nextToWrite < pending.size() && pending[nextToWrite].Done) {
                    writer.Write(pending[nextToWrite].Out);
                    // Swapping frees the memory at once, where clear() could keep it until the
                    // batch ends.
                    std::string().swap(pending[nextToWrite].Out);
                    ++nextToWrite;
                }
            }
            // Waiters wait for different lines, so all must be woken; waking just one could pick a
            // worker whose turn has not come.
            written.notify_all();
        }
        totals[worker] = {searcher.FormulasFound, searcher.Choices};
    };

    std::vector<std::thread> pool;
    // The calling thread is worker 0, so 4 threads means starting 3.
    for (int t = 1; t < threads; ++t)
        pool.emplace_back(work, t);
    work(0);
    for (std::thread& t : pool)
        t.join();

    Totals sum;
    for (const Totals& t : totals) {
        sum.Found += t.Found;
        sum.Choices += t.Choices;
    }
    return sum;
}

Totals SearchInParallel(ListReader& reader, int threads, const SearchInputs& in,
                        const SearchOptions& opt, ResultsWriter& writer)
{
    Totals sum;
    std::vector<std::string> lines;
    std::string line;
    bool more = true;
    while (more) {
        lines.clear();
        // The size is tested first, so no line is read and then dropped when the batch is full. At
        // least one line is taken even for a BatchLines of 0, which would otherwise end the search
        // at once.
        while (lines.size() < std::max<size_t>(opt.BatchLines, 1) && (more = reader.Next(line)))
            lines.push_back(line);
        // Happens with an empty list, or when the last batch took the final line exactly.
        if (lines.empty())
            break;
        // No more workers than lines: 8 threads and 3 lines give 3 workers.
        const int workers = static_cast<int>(std::min<size_t>(threads, lines.size()));
        const Totals batch = SearchBatch(lines, workers, in, opt, writer);
        sum.Found += batch.Found;
        sum.Choices += batch.Choices;
    }
    return sum;
}

} // namespace

QString CompletionLine(std::int64_t count, std::int64_t seconds)
{
    // 1 gives "1 expression found", 0 and 2 give "expressions".
    return QStringLiteral("Complete. %1 expression%2 found. Total seek time: %3 seconds")
        .arg(count)
        .arg(count == 1 ? QString() : QStringLiteral("s"))
        .arg(seconds);
}

SearchOutcome RunSearch(const SearchInputs& in, const SearchOptions& opt)
{
    SearchOutcome outcome;
    const FileKind input = KindOf(in.InputPath);
    if (input == FileKind::Missing || input == FileKind::Folder) {
        // Set for a folder as well as for a missing path, so callers can tell this case from other
        // failures.
        outcome.InputMissing = true;
        outcome.Message = in.InputPath.Shown() + QStringLiteral(" was not found!");
        return outcome;
    }
    if (input == FileKind::Special) {
        outcome.Message = NotRegularMessage(in.InputPath);
        return outcome;
    }
    // Writing the results over the list would destroy the list being read; a hard link
    // or a symbolic link is the same file under another name.
    if (SameFile(in.InputPath, in.ResultsPath)) {
        outcome.Message = in.InputPath.Shown() +
                          QStringLiteral(" cannot be both the formula list and the results file!");
        return outcome;
    }
    switch (KindOf(in.ResultsPath)) {
    case FileKind::Special:
        outcome.Message = NotRegularMessage(in.ResultsPath);
        return outcome;
    case FileKind::Folder:
        outcome.Message = in.ResultsPath.Shown() + QStringLiteral(" could not be written!");
        return outcome;
    // A missing results file will be created and a regular one replaced.
    default:
        break;
    }
    bool usesRandom = false;
    outcome.Message = CheckFormulaList(in.InputPath, usesRandom);
    if (!outcome.Message.isEmpty())
        return outcome;

    // Started after the list check, so that pass is not counted. Whole clock seconds are
    // subtracted, so a run shorter than a second may show 0 or 1.
    const qint64 start = QDateTime::currentSecsSinceEpoch();
    ResultsWriter writer(in.ResultsPath);
    if (!writer.Open()) {
        outcome.Message = in.ResultsPath.Shown() + QStringLiteral(" could not be written!");
        return outcome;
    }
    writer.Write("Seeking symbolic expression for " + NumberText(in.TargetValue) +
                 " with accuracy " + NumberText(in.Accuracy) + " allowing up to " +
                 std::to_string(in.N) + " integers.\r\nResults:\r\n" + CutLine);

    ListReader reader(in.InputPath);
    if (!reader.Open()) {
        outcome.Message = in.InputPath.Shown() + QStringLiteral(" could not be read!");
        return outcome;
    }
    int threads = opt.Threads > 0 ? opt.Threads : int(platform::usableCores());
    // RANDOM draws from one sequence in list order; only one worker keeps that order.
    if (usesRandom)
        threads = 1;
    outcome.Threads = threads;
    const Totals totals = threads == 1 ? SearchSerially(reader, in, opt, writer)
                                       : SearchInParallel(reader, threads, in, opt, writer);

    outcome.FormulasFound = totals.Found;
    outcome.Choices = totals.Choices;
    // Taken before the closing line because that line contains it; the time Close needs is
    // therefore not included.
    outcome.Seconds = QDateTime::currentSecsSinceEpoch() - start;
    writer.Write(std::string(CutLine) +
                 CompletionLine(outcome.FormulasFound, outcome.Seconds).toStdString() + "\r\n");
    // A list that failed midway leaves the last results file as it was.
    if (reader.ReadFailed()) {
        // Returning without Close makes the writer's destructor drop the new file.
        outcome.Message = in.InputPath.Shown() + QStringLiteral(" could not be read!");
        return outcome;
    }
    // A write that failed during the search is reported here, since Commit refuses a file with a
    // failed write.
    if (!writer.Close()) {
        outcome.Message = in.ResultsPath.Shown() + QStringLiteral(" could not be written!");
        return outcome;
    }
    outcome.Completed = true;
    return outcome;
}

} // namespace formulon
