#include "startup/pixel_image.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace noctaris {

Rgb vgaColor(int index) {
  static constexpr Rgb palette[16] = {
      rgb(0, 0, 0),       rgb(0, 0, 128),     rgb(0, 128, 0),   rgb(0, 128, 128),
      rgb(128, 0, 0),     rgb(128, 0, 128),   rgb(128, 128, 0), rgb(192, 192, 192),
      rgb(128, 128, 128), rgb(0, 0, 255),     rgb(0, 255, 0),   rgb(0, 255, 255),
      rgb(255, 0, 0),     rgb(255, 0, 255),   rgb(255, 255, 0), rgb(255, 255, 255),
  };
  return palette[index & 15];
}

void PixelImage::clear(Rgb colour) {
  std::fill(pixels_, pixels_ + static_cast<long>(width_) * height_, colour);
  damage_.assign(1, PixelRect{0, 0, width_, height_});
}

void PixelImage::addDamage(PixelRect r) {
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(r.left + r.width, width_), bottom = std::min(r.top + r.height, height_);
  if (left >= right || top >= bottom) return;
  if (damage_.size() == 1 && damage_[0].width == width_ && damage_[0].height == height_) return;  // all of it already
  damage_.push_back({left, top, right - left, bottom - top});
}

void PixelImage::line(double x0, double y0, double x1, double y1, Rgb colour) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  auto nearest = [](double v) { return std::floor(v + 0.5); };
  double ax = nearest(x0), ay = nearest(y0), bx = nearest(x1), by = nearest(y1);
  {
    // Clamped first, so that far-off end points cannot overflow an int.
    auto clampX = [this](double v) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(width_))); };
    auto clampY = [this](double v) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(height_))); };
    const int left = clampX(std::min(ax, bx)), right = clampX(std::max(ax, bx));
    const int top = clampY(std::min(ay, by)), bottom = clampY(std::max(ay, by));
    addDamage({left, top, right - left + 1, bottom - top + 1});
  }

  // Walk the longer axis one pixel at a time. The span is clipped on that axis
  // before the walk and the other axis is tested per pixel, so a line far off
  // the image costs nothing and a clipped line keeps the pixels it had whole.
  const bool xMajor = std::fabs(bx - ax) >= std::fabs(by - ay);
  if (!xMajor) {
    std::swap(ax, ay);
    std::swap(bx, by);
  }
  if (ax > bx) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const double majorLimit = (xMajor ? width_ : height_) - 1;
  const long minorLimit = xMajor ? height_ : width_;
  const double slope = bx == ax ? 0.0 : (by - ay) / (bx - ax);
  const double from = std::max(ax, 0.0);
  const double to = std::min(bx, majorLimit);
  for (double m = from; m <= to; m += 1.0) {
    const double minor = std::floor(ay + (m - ax) * slope + 0.5);
    if (minor < 0 || minor >= static_cast<double>(minorLimit)) continue;
    const long major = static_cast<long>(m);
    const long other = static_cast<long>(minor);
    if (xMajor)
      pixels_[other * width_ + major] = colour;
    else
      pixels_[major * width_ + other] = colour;
  }
}

}  // namespace noctaris
