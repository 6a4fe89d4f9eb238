#include "common/random.h"

#include <chrono>

namespace orv {

int TwisterRandom::uniform(int n) {
    if (n <= 0) {
        return 0;
    }
    // Draws from the top 2^32 mod n values would favour the low results:
    // they are drawn again. In 32 bits, which is as exact and much faster.
    // 2^32 mod n is below n, so only a draw among the top n values needs it
    // worked out.
    const auto bound = static_cast<std::uint32_t>(n);
    std::uint32_t draw = engine_();
    if (draw > 0xFFFFFFFFu - bound) {
        const std::uint32_t unfair = (0u - bound) % bound;  // 2^32 mod n
        const std::uint32_t lastFair = 0xFFFFFFFFu - unfair;
        while (draw > lastFair) {
            draw = engine_();
        }
    }
    // Most draws are percentile rolls: with the divisor known, the remainder
    // takes a multiplication rather than a division.
    return static_cast<int>(bound == 100 ? draw % 100u : draw % bound);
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
