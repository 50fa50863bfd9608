// Designed positions are in twips (1/1440 inch); the backends work in pixels
// at the real DPI of the screen.
#pragma once

#include <cmath>

#include "startup/platform.h"

namespace noctaris {

struct TwipsRect {
  double left = 0;
  double top = 0;
  double width = 0;
  double height = 0;
};

inline int twipsToPixelsX(double twips, const platform::ScreenInfo& screen) {
  return static_cast<int>(std::lround(twips / screen.twipsPerPixelX));
}

inline int twipsToPixelsY(double twips, const platform::ScreenInfo& screen) {
  return static_cast<int>(std::lround(twips / screen.twipsPerPixelY));
}

inline platform::PixelRect toPixels(const TwipsRect& r, const platform::ScreenInfo& screen) {
  return {twipsToPixelsX(r.left, screen), twipsToPixelsY(r.top, screen), twipsToPixelsX(r.width, screen),
          twipsToPixelsY(r.height, screen)};
}

}  // namespace noctaris
