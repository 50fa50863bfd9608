// The persistent image of a form: 32-bit pixels 0x00RRGGBB, rows top down.
// The memory belongs to the backend (a DIB section on Windows, a vector in
// the headless backend); this class only draws into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

namespace noctaris {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
  bool operator==(const PixelRect&) const = default;
};

using Rgb = std::uint32_t;  // 0x00RRGGBB, the byte order of a 32-bit DIB

constexpr Rgb rgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) |
         static_cast<Rgb>(b & 0xFF);
}

// The standard 16-colour VGA palette; an index outside 0..15 wraps into it.
Rgb vgaColor(int index);

class PixelImage {
 public:
  // More rectangles than this are joined into their bounding box, so a
  // refresh is never more than this many copies.
  static constexpr std::size_t kMaxRects = 1024;

  PixelImage() = default;
  PixelImage(Rgb* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Whoever writes through this pointer instead of clear() and line() makes
  // the next clear a full one.
  Rgb* pixels() {
    background_.reset();
    return pixels_;
  }
  const Rgb* pixels() const { return pixels_; }
  Rgb pixel(int x, int y) const { return pixels_[static_cast<long>(y) * width_ + x]; }

  // Fills the image with the colour. When the last clear was in that same
  // colour, only what was drawn since is filled again: the result is the
  // same, and its cost grows with the drawing instead of with the image.
  void clear(Rgb colour);
  // A solid 1-pixel line; both end points are drawn. The end points are
  // rounded to the nearest pixel and whatever lies outside is clipped.
  void line(double x0, double y0, double x1, double y1, Rgb colour);

  // The parts changed since the last refresh, inside the image, overlapping
  // rectangles joined: a refresh need copy only these to the screen for the
  // screen to equal the image.
  const std::vector<PixelRect>& damage() const;
  void clearDamage() {
    damage_.clear();
    damageJoined_ = true;
  }
  void addDamage(PixelRect r);

 private:
  // Clipped to the image; false when nothing of it is left.
  bool clip(PixelRect& r) const;
  bool wholeDamaged() const;

  Rgb* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  mutable std::vector<PixelRect> damage_;
  mutable bool damageJoined_ = true;
  // What was drawn since the last clear, and that clear's colour while
  // everything drawn since is in ink_.
  std::vector<PixelRect> ink_;
  std::optional<Rgb> background_;
};

}  // namespace noctaris
