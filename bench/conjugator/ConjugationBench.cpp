// Every keystroke in the verb box conjugates a fresh verb in all four tenses; this
// measures that work for each prefix of a few typical verbs, as they are typed.
#include "Conjugation.h"

#include <benchmark/benchmark.h>

#include <QStringList>

namespace {

void BM_TypeVerbs(benchmark::State& state)
{
    const QStringList verbs = {QStringLiteral("machen"), QStringLiteral("arbeiten"), QStringLiteral("küssen"),
                               QStringLiteral("wandern"), QStringLiteral("studieren")};
    std::int64_t keystrokes = 0;
    for (auto _ : state) {
        for (const QString& verb : verbs) {
            for (qsizetype n = 1; n <= verb.size(); ++n) {
                ConjugationTable table = ConjugateText(verb.left(n), n % 2 == 0);
                benchmark::DoNotOptimize(table);
                ++keystrokes;
            }
        }
    }
    state.SetItemsProcessed(keystrokes);
}
BENCHMARK(BM_TypeVerbs);

} // namespace
