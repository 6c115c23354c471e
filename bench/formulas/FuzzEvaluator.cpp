// libFuzzer target: the evaluator must survive any text, compiled, recomputed and
// evaluated, with and without variables.
#include "modEvaluator.h"

#include <cstddef>
#include <cstdint>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    formulon::modEvaluator ev;
    (void)ev.Evaluate(text);
    ev.SetVariable("X0", 1);
    ev.SetVariable("X1", 2);
    formulon::CompiledExpr expr = ev.Compile(text);
    for (int i = 0; i <= expr.Count + 1; ++i)
        (void)ev.Reevaluate(expr, i);
    ev.SetVariable("X0", 0);
    (void)ev.Reevaluate(expr, 1);
    ev.ClearVariables();
    (void)ev.Reevaluate(expr, 1);
    return 0;
}
