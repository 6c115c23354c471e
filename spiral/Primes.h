#pragma once
// The sieve behind the spiral. Position k (1 to n) holds 0 exactly when k is prime or 1;
// a composite k holds the number of distinct primes up to n / 2 that divide it.

#include <cstdint>
#include <vector>

using Sieve = std::vector<std::int16_t>;  // position 0 unused

// Marks only the multiples of numbers still unmarked, i.e. of the primes.
Sieve MakePrimesList(std::int32_t n);
