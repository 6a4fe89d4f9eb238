#include "common/random.h"

#include <chrono>

namespace orv {

int TwisterRandom::uniform(int n) {
    if (n <= 0) {
        return 0;
    }
    const std::uint64_t range = std::uint64_t{1} << 32;
    const auto bound = static_cast<std::uint64_t>(n);
    const std::uint64_t limit = range - range % bound;  // largest multiple of n
    std::uint64_t draw;
    do {
        draw = engine_();
    } while (draw >= limit);
    return static_cast<int>(draw % bound);
}

std::uint32_t FreshSeed() {
    std::uint32_t entropy = 0;
    try {
        std::random_device device;
        entropy = device();
    } catch (const std::exception&) {
        // No entropy source: the clock alone seeds.
    }
    const auto ticks = std::chrono::system_clock::now().time_since_epoch().count();
    std::seed_seq seq{static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
                      entropy};
    std::uint32_t seed;
    seq.generate(&seed, &seed + 1);
    return seed;
}

}  // namespace orv
