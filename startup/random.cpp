#include "startup/random.h"

#include <chrono>

namespace noctaris {

ProgramRandom& programRandom() {
  // Made at the first call: a static object would be stored, seeded, in the
  // program file (2.5 KiB of generator state). Never destroyed, like the
  // program's other statics that outlive the windows using them.
  static ProgramRandom* random = new ProgramRandom;
  return *random;
}

std::uint64_t clockSeed() {
  return static_cast<std::uint64_t>(std::chrono::system_clock::now().time_since_epoch().count());
}

}  // namespace noctaris
