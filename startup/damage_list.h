// The parts of an image changed since the screen last showed them, as the
// rectangles a refresh copies. A copy costs something of its own besides its
// pixels (one BitBlt, one XShmPutImage), so two rectangles are joined into
// their bounding box whenever the pixels that adds, which neither covers, cost
// less than the copy it saves.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "startup/pixel_rect.h"

namespace noctaris {

class DamageList {
 public:
  // What one copy costs besides its pixels, in pixels copied: under Wine a
  // BitBlt takes about a microsecond however small it is, and copies a pixel
  // in 0.2 to 0.6 ns. Joining never wastes more than this per copy saved.
  static constexpr std::int64_t kCopyCost = 2048;
  // More rectangles than this after joining are joined into their bounding
  // box, so a refresh is never more than this many copies.
  static constexpr std::size_t kMaxRects = 1024;

  // The pixels the bounding box of a and b holds that neither covers.
  static std::int64_t waste(const PixelRect& a, const PixelRect& b);

  // r must not be empty.
  void add(const PixelRect& r);
  void assign(const PixelRect& r) {
    rects_.assign(1, r);
    joined_ = true;
  }
  void clear() {
    rects_.clear();
    joined_ = true;
  }
  // Every pixel added since the last clear lies in one of these.
  const std::vector<PixelRect>& rects() const;

 private:
  void join() const;

  mutable std::vector<PixelRect> rects_;
  mutable bool joined_ = true;
};

}  // namespace noctaris
