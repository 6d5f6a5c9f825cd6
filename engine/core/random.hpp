#pragma once
// The engine-wide random generator, seedable for repeatable runs.
#include <cstdint>
#include <random>

namespace engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 5489u) : gen_(seed) {}
    void seed(std::uint64_t s) { gen_.seed(s); }
    // Integer in [min, max); an empty range gives min.
    int range(int min, int max);
    // Float in [min, max], both inclusive; reversed bounds are accepted.
    float range(float min, float max);
    // Float in [0, 1].
    float value();
    std::mt19937_64& generator() { return gen_; }

private:
    std::mt19937_64 gen_;
};

}  // namespace engine
