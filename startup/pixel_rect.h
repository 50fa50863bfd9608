// A rectangle of pixels: left and top inclusive, width and height in pixels.
#pragma once

namespace noctaris {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

constexpr int rightOf(const PixelRect& r) { return r.left + r.width; }
constexpr int bottomOf(const PixelRect& r) { return r.top + r.height; }

}  // namespace noctaris
