#include "saver/star_field.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "startup/numeric.h"

namespace noctaris {

namespace {

// A ray's direction depends only on its angle in whole degrees, j * 72 plus
// the star's angle: worked out once for every angle an 8-bit field can hold,
// by the same expression, instead of up to 1280 times a tick.
struct Direction {
  double cos, sin;
};

constexpr int kDirections = 4 * 72 + 256;

const Direction* directions() {
  // Made at the first call, on the heap: made by the compiler, the table
  // would be stored in the program file, 8.5 KiB of it.
  static const Direction* const table = [] {
    auto* t = new Direction[kDirections];
    for (int degrees = 0; degrees < kDirections; ++degrees) {
      const double theta = degrees * StarField::kAngleFactor;
      t[degrees] = {std::cos(theta), std::sin(theta)};
    }
    return t;
  }();
  return table;
}

}  // namespace

void StarField::initialise(const std::optional<SettingsValues>& settings) {
  for (StarSlot& slot : starTable) slot.speed = 0;
  const SettingsValues values = settings.value_or(SettingsValues{3, 0});
  // Above 5 the slots in use would run past the table; 5 already uses all of it.
  densityMode = std::min<std::uint8_t>(values.MODE, 5);
  colorMode = values.COLOR;
}

void StarField::tick(platform::Form& form, RandomSource& random) {
  PixelImage& image = form.image();
  const int width = form.scaleWidth();
  const int height = form.scaleHeight();

  const Direction* const directionOf = directions();
  image.clear(rgb(0, 0, 0));
  // Kept from one star to the next: a scheme that sets no level draws in the
  // last one, which within a tick is 0 from here.
  std::int16_t a = 0;

  for (int i = 0; i <= lastSlot(); ++i) {
    StarSlot& star = starTable[static_cast<std::size_t>(i)];
    if (star.speed != 0) {
      switch (colorMode) {
        case 0:
          a = static_cast<std::int16_t>(14 + star.angle % 2);
          break;
        case 1:
          a = static_cast<std::int16_t>(intFloor(random.next() * 8) + 8);
          break;
        case 2:
          a = static_cast<std::int16_t>(star.shade < 100 ? 155 + star.shade : 255 - (star.shade - 100));
          star.shade = static_cast<std::uint8_t>((star.shade + 11) % 200);
          break;
        default:
          break;
      }
      const Rgb colour = colorMode < 2 ? vgaColor(a) : rgb(a, a, 0);

      std::array<PixelPoint, 5> tips;
      for (int j = 0; j < 5; ++j) {
        const Direction& d = directionOf[static_cast<std::size_t>(j * 72 + star.angle)];
        tips[static_cast<std::size_t>(j)] = {star.x + d.cos * star.radius, star.y + d.sin * star.radius};
      }
      image.rays({static_cast<double>(star.x), static_cast<double>(star.y)}, tips, colour);

      star.x = checkedInt16(star.x - 3 + intFloor(random.next() * 7));
      star.y = addInt16(star.y, star.speed);
      star.angle = static_cast<std::uint8_t>((star.angle + 11) % 72);
      if (star.y > height) star.speed = 0;
    } else if (spawnHold == 0) {
      star.x = checkedInt16(intFloor(random.next() * width));
      star.y = -10;
      star.speed = static_cast<std::uint8_t>(intFloor(random.next() * height / 200) + 1);
      star.radius = static_cast<std::uint8_t>(intFloor(random.next() * 8) + 3);
      star.angle = static_cast<std::uint8_t>(intFloor(random.next() * 72));
      star.shade = static_cast<std::uint8_t>(intFloor(random.next() * 200));
      spawnHold = 1;
    }
  }
  if (spawnHold > 0) --spawnHold;

  form.refresh();
}

}  // namespace noctaris
