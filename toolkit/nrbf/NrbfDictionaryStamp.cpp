#include "toolkit/nrbf/NrbfDictionaryStamp.hpp"

#include <array>
#include <limits>

namespace toolkit {
namespace {

// The hash table sizes the platform picks from, each about 1.2 times the one before.
constexpr std::array<int32_t, 72> kPrimes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,      107,
    131,     163,     197,     239,     293,     353,     431,     521,     631,     761,     919,     1103,
    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,    7013,    8419,    10103,
    12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,   52361,   62851,   75431,   90523,
    108631,  130363,  156437,  187751,  225307,  270371,  324449,  389357,  467237,  560689,  672827,  807403,
    968897,  1162687, 1395263, 1674319, 2009191, 2411033, 2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Largest table size the platform allocates.
constexpr int32_t kMaxPrimeArrayLength = 0x7FEFFFFD;
// Beyond the table, primes p with p - 1 divisible by this are skipped.
constexpr int32_t kHashPrime = 101;

bool isPrime(int64_t n) {
    if (n < 2) return false;
    if (n % 2 == 0) return n == 2;
    for (int64_t d = 3; d * d <= n; d += 2)
        if (n % d == 0) return false;
    return true;
}

}  // namespace

int32_t NrbfDictionaryStamp::primeAtLeast(int64_t minimum) {
    for (int32_t p : kPrimes)
        if (p >= minimum) return p;
    for (int64_t i = minimum | 1; i < std::numeric_limits<int32_t>::max(); i += 2)
        if (isPrime(i) && (i - 1) % kHashPrime != 0) return static_cast<int32_t>(i);
    return static_cast<int32_t>(minimum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max() : minimum);
}

int32_t NrbfDictionaryStamp::expanded(int32_t size) {
    const int64_t doubled = 2 * static_cast<int64_t>(size);
    if (doubled > kMaxPrimeArrayLength && kMaxPrimeArrayLength > size) return kMaxPrimeArrayLength;
    return primeAtLeast(doubled);
}

void NrbfDictionaryStamp::recordAdd(size_t countBefore) {
    if (hashSize <= 0)
        hashSize = primeAtLeast(0);
    else if (countBefore >= static_cast<size_t>(hashSize))
        hashSize = expanded(hashSize);
    recordSet();
}

void NrbfDictionaryStamp::recordSet() {
    // The platform's counter is a plain int that wraps.
    version = static_cast<int32_t>(static_cast<uint32_t>(version) + 1u);
}

NrbfDictionaryStamp NrbfDictionaryStamp::afterAdds(size_t adds) {
    NrbfDictionaryStamp s;
    for (size_t i = 0; i < adds; ++i) s.recordAdd(i);
    return s;
}

}  // namespace toolkit
