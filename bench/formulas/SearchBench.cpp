// Formula search speed: the order-3 list with N = 20, the usable cores and one core.
// Prints number choices per second. Usage: formulon_search_bench [N [THREADS]]
#include "platform/Parallel.h"
#include "FormulaList.h"
#include "FormulaSearch.h"

#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <thread>
#include <vector>

using namespace formulon;

int main(int argc, char** argv)
{
    const int n = argc > 1 ? std::atoi(argv[1]) : 20;
    // A missing THREADS, a 0 or text that atoi cannot read all give 0, which selects the default
    // runs below.
    const int only = argc > 2 ? std::atoi(argv[2]) : 0;
    QTemporaryDir dir;
    const QString list = dir.filePath("FuncList.txt");
    // An empty string means the list was written. This happens once, outside the timed part, and
    // every run then searches the same file.
    if (!WriteFormulaList(3, list).isEmpty()) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(list));
        return 1;
    }
    const int cores = int(platform::usableCores());  // what the search itself takes
    std::vector<int> runs{only ? only : cores};
    // With 8 usable cores runs becomes {8, 1}; THREADS 3 gives {3}. On a single core the second
    // run would only repeat the first.
    if (!only && cores > 1)
        runs.push_back(1);  // the single-threaded figure for comparison
    for (int threads : runs) {
        SearchOptions options;
        options.Threads = threads;
        const auto start = std::chrono::steady_clock::now();
        const SearchOutcome outcome =
            RunSearch({list, 1.2345, 0.001, n, dir.filePath("Results.txt")}, options);
        // Taken right after RunSearch returns, so the printing below is not timed. 50,000,000
        // choices in 2.5 s would print as 20.0 million choices/s.
        const double seconds =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        if (!outcome.Completed) {
            std::fprintf(stderr, "%s\n", qPrintable(outcome.Message));
            return 1;
        }
        std::printf("order 3, N = %d, %2d thread%s: %lld choices, %lld hits, %.3f s, "
                    "%.1f million choices/s\n",
                    n, threads, threads == 1 ? " " : "s", static_cast<long long>(outcome.Choices),
                    static_cast<long long>(outcome.FormulasFound), seconds,
                    outcome.Choices / seconds / 1e6);
    }
    return 0;
}
