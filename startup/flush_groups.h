// Groups the rectangles one refresh copies for a screen that takes in what a
// window drew as one bounding box per flush, as Wine's X11 driver does: the
// X server then copies that whole box, however little of it changed. Flushed
// group by group, it copies each group's box instead, at the price of a
// flush each; a group is only worth flushing apart when the pixels it spares
// outweigh that price. Nothing here knows a window system: the Win32 backend
// decides when to flush.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "startup/pixel_image.h"

namespace noctaris {

struct FlushGroups {
  // What one more flush costs, in pixels copied: under Wine one XShmPutImage
  // with its round of events takes about 10 us in the program and the X
  // server together, and the X server copies a pixel in about 0.3 ns.
  static constexpr std::int64_t kFlushCost = 32768;
  // A rectangle joins a group while the group's box grows by no more than
  // this beyond the rectangle's own pixels.
  static constexpr std::int64_t kJoinWaste = 16384;

  // Reorders rects so that each group's rectangles are together and sets
  // ends to where each group ends. When flushing apart would not pay, the
  // order is kept and there is one group.
  static void group(std::vector<PixelRect>& rects, std::vector<std::size_t>& ends);
};

}  // namespace noctaris
