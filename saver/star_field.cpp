#include "saver/star_field.h"

#include <algorithm>
#include <cmath>

#include "startup/numeric.h"

namespace noctaris {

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

      for (int j = 0; j < 5; ++j) {
        const double theta = (j * 72 + star.angle) * kAngleFactor;
        image.line(star.x, star.y, star.x + std::cos(theta) * star.radius, star.y + std::sin(theta) * star.radius,
                   colour);
      }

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
