// The program-wide source of uniform random values in [0, 1). The saver seeds
// it from the clock when its window loads; whoever draws from it takes it as a
// RandomSource, so a test can hand over a scripted one instead.
#pragma once

#include <cstdint>
#include <random>

namespace noctaris {

class RandomSource {
 public:
  virtual double next() = 0;  // uniform in [0, 1)

 protected:
  ~RandomSource() = default;
};

class ProgramRandom final : public RandomSource {
 public:
  void seed(std::uint64_t value) { engine_.seed(value); }
  // The top 53 bits as a fraction: exactly uniform, and never 1.
  double next() override { return static_cast<double>(engine_() >> 11) * 0x1.0p-53; }

 private:
  std::mt19937_64 engine_{0};
};

ProgramRandom& programRandom();

// A seed from the wall clock.
std::uint64_t clockSeed();

}  // namespace noctaris
