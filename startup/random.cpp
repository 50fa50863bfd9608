#include "startup/random.h"

#include <chrono>

namespace noctaris {

ProgramRandom& programRandom() {
  static ProgramRandom random;
  return random;
}

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace noctaris
