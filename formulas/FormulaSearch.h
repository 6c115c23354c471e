#pragma once
// The search run: reads a formula list, tries every formula against a target value and
// writes the results file. Formulas are spread over worker threads; hits are written in
// list order, so the file is the same for any number of threads.

#include "Files.h"

#include <QString>
#include <cstdint>
#include <functional>
#include <string_view>

namespace formulon {

struct SearchInputs {
    FilePath InputPath;
    double TargetValue = 0;
    double Accuracy = 0.01;
    int N = 5;
    FilePath ResultsPath;
};

struct SearchOptions {
    int Threads = 0;                 // 0: one per core this process may use
    size_t FlushBytes = 1 << 20;     // a worker's hits beyond this go to the file early
    size_t BatchLines = 65536;       // lines held in memory at once
    // Each hit's line as it is found, from whichever worker found it (so not in list
    // order, and possibly from two workers at once).
    std::function<void(std::string_view)> OnHit;
};

struct SearchOutcome {
    bool Completed = false;     // the results file was written whole
    bool InputMissing = false;  // no file at the input path (or a folder)
    QString Message;            // what to show when not completed
    std::int64_t FormulasFound = 0;
    std::int64_t Choices = 0;
    std::int64_t Seconds = 0;
    int Threads = 0;            // workers the search ran on
};

// The closing line of a results file.
QString CompletionLine(std::int64_t count, std::int64_t seconds);

SearchOutcome RunSearch(const SearchInputs& inputs, const SearchOptions& options = {});

} // namespace formulon
