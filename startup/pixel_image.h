// The persistent image of a form: 32-bit pixels 0x00RRGGBB, rows top down.
// The memory belongs to the backend (a DIB section on Windows, a vector in
// the headless backend); this class only draws into it.
#pragma once

#include <cstdint>
#include <vector>

namespace noctaris {

struct PixelRect {
  int left = 0;
  int top = 0;
  int width = 0;
  int height = 0;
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
  PixelImage() = default;
  PixelImage(Rgb* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  Rgb* pixels() { return pixels_; }
  const Rgb* pixels() const { return pixels_; }
  Rgb pixel(int x, int y) const { return pixels_[static_cast<long>(y) * width_ + x]; }

  void clear(Rgb colour);
  // A solid 1-pixel line; both end points are drawn. The end points are
  // rounded to the nearest pixel and whatever lies outside is clipped.
  void line(double x0, double y0, double x1, double y1, Rgb colour);

  // The parts drawn since the last refresh, inside the image: a refresh need
  // copy only these to the screen for the screen to equal the image.
  const std::vector<PixelRect>& damage() const { return damage_; }
  void clearDamage() { damage_.clear(); }
  void addDamage(PixelRect r);

 private:
  Rgb* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  std::vector<PixelRect> damage_;
};

}  // namespace noctaris
