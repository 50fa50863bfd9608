// The falling-star field: a fixed table of star slots, refilled one star a
// tick from above the top edge, each star five rays from its centre, falling,
// jittering sideways, spinning and changing colour, freed below the bottom.
//
// It is a plain value: frmSCR initialises it at the end of its load and runs
// one tick per timMAIN event. The random source is handed in, so a test can
// replay exactly what a tick draws.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "settings/settings_file.h"
#include "startup/platform.h"
#include "startup/random.h"

namespace noctaris {

struct StarSlot {
  std::int16_t x = 0;       // centre, pixels from the left edge
  std::int16_t y = 0;       // centre, pixels from the top edge; a new star starts at -10
  std::uint8_t speed = 0;   // pixels fallen per tick; 0 is a free slot
  std::uint8_t radius = 0;  // length of each ray, 3 to 10
  std::uint8_t angle = 0;   // rotation of the first ray in degrees, 0 to 71
  std::uint8_t shade = 0;   // colour phase of scheme 2, 0 to 199
};

class StarField {
 public:
  static constexpr int kSlots = 256;
  static constexpr int kSlotsPerMode = 51;
  // Degrees to radians the way the classic saver did it: 3.14 / 180, not pi.
  static constexpr double kAngleFactor = 0.017444444444444446;

  // Frees every slot and takes the settings read at load (nullopt: 3 and 0).
  void initialise(const std::optional<SettingsValues>& settings);

  // One frame: clear, draw and move every live star, start at most one new
  // star, show the result.
  void tick(platform::Form& form, RandomSource& random);

  // The highest slot index in use.
  int lastSlot() const { return densityMode * kSlotsPerMode; }

  std::array<StarSlot, kSlots> starTable{};
  std::uint8_t densityMode = 3;
  std::uint8_t colorMode = 0;
  std::uint8_t spawnHold = 0;
};

}  // namespace noctaris
