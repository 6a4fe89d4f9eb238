// The random source: one call, a uniform integer 0..n-1.
#pragma once

#include <cstdint>
#include <random>

namespace orv {

class Random {
  public:
    virtual ~Random() = default;
    // A uniform integer 0..n-1; 0 when n is 0 or less.
    virtual int uniform(int n) = 0;
};

// dN: a roll of 1..N.
inline int Roll(Random& random, int sides) {
    return 1 + random.uniform(sides);
}
inline int PercentRoll(Random& random) {
    return Roll(random, 100);
}

// Mersenne Twister with rejection sampling, so every n gets an unbiased draw
// and a fixed seed gives the same draws on every platform.
class TwisterRandom : public Random {
  public:
    explicit TwisterRandom(std::uint32_t seed) : engine_(seed) {}
    int uniform(int n) override;

  private:
    // std::mt19937 in 32-bit words: the same outputs, and a faster refill
    // than that of its 64-bit words.
    using Engine =
        std::mersenne_twister_engine<std::uint32_t, 32, 624, 397, 31, 0x9908b0dfU, 11, 0xffffffffU,
                                     7, 0x9d2c5680U, 15, 0xefc60000U, 18, 1812433253U>;
    Engine engine_;
};

// Seeds from the clock and the system's entropy source, so two starts in
// the same second still roll differently.
std::uint32_t FreshSeed();

}  // namespace orv
