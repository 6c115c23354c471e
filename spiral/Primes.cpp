#include "spiral/Primes.h"

Sieve MakePrimesList(std::int32_t n)
{
    Sieve sieve(static_cast<std::size_t>(n < 1 ? 1 : std::int64_t(n) + 1), 0);
    // 64-bit steps: the last multiple plus i must not wrap near the top of the range.
    for (std::int64_t i = 2; i <= n / 2; ++i) {
        if (sieve[std::size_t(i)] != 0)
            continue;
        for (std::int64_t m = 2 * i; m <= n; m += i)
            ++sieve[std::size_t(m)];
    }
    return sieve;
}
