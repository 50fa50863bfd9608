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

namespace {

int rightOf(const PixelRect& r) { return r.left + r.width; }
int bottomOf(const PixelRect& r) { return r.top + r.height; }

// Overlapping or side by side: one rectangle covers both at little extra cost.
bool touches(const PixelRect& a, const PixelRect& b) {
  return a.left <= rightOf(b) && b.left <= rightOf(a) && a.top <= bottomOf(b) && b.top <= bottomOf(a);
}

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  return {left, top, std::max(rightOf(a), rightOf(b)) - left, std::max(bottomOf(a), bottomOf(b)) - top};
}

// Adds r to rects, joined with the last one when they touch: the rays of one
// star share its centre, so a star becomes one rectangle.
void addJoined(std::vector<PixelRect>& rects, const PixelRect& r) {
  if (!rects.empty() && touches(rects.back(), r)) {
    rects.back() = unite(rects.back(), r);
    return;
  }
  rects.push_back(r);
  if (rects.size() > PixelImage::kMaxRects) {
    PixelRect all = rects.front();
    for (const PixelRect& each : rects) all = unite(all, each);
    rects.assign(1, all);
  }
}

// Joins every pair of touching rectangles until none touch. Sorted by left
// edge, a rectangle need only be compared with those that start before its
// right edge, which for scattered stars is a handful.
void joinTouching(std::vector<PixelRect>& rects) {
  for (bool joined = true; joined;) {
    joined = false;
    std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < rects.size(); ++i) {
      if (rects[i].width == 0) continue;  // already joined into an earlier one
      PixelRect r = rects[i];
      for (std::size_t j = i + 1; j < rects.size() && rects[j].left <= rightOf(r); ++j) {
        if (rects[j].width == 0 || !touches(r, rects[j])) continue;
        r = unite(r, rects[j]);
        rects[j].width = 0;
        joined = true;
      }
      rects[kept++] = r;
    }
    rects.resize(kept);
  }
}

void fill(Rgb* pixels, int stride, const PixelRect& r, Rgb colour) {
  for (int y = r.top; y < bottomOf(r); ++y) {
    Rgb* row = pixels + static_cast<long>(y) * stride + r.left;
    std::fill(row, row + r.width, colour);
  }
}

}  // namespace

void PixelImage::clear(Rgb colour) {
  if (background_ == colour) {
    for (const PixelRect& r : ink_) {
      fill(pixels_, width_, r, colour);
      addDamage(r);
    }
  } else {
    std::fill(pixels_, pixels_ + static_cast<long>(width_) * height_, colour);
    damage_.assign(1, PixelRect{0, 0, width_, height_});
    damageJoined_ = true;
  }
  ink_.clear();
  background_ = colour;
}

bool PixelImage::clip(PixelRect& r) const {
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(rightOf(r), width_), bottom = std::min(bottomOf(r), height_);
  if (left >= right || top >= bottom) return false;
  r = {left, top, right - left, bottom - top};
  return true;
}

bool PixelImage::wholeDamaged() const {
  return damage_.size() == 1 && damage_[0].width == width_ && damage_[0].height == height_;
}

void PixelImage::addDamage(PixelRect r) {
  if (!clip(r) || wholeDamaged()) return;
  addJoined(damage_, r);
  damageJoined_ = false;
}

const std::vector<PixelRect>& PixelImage::damage() const {
  if (!damageJoined_) {
    joinTouching(damage_);
    damageJoined_ = true;
  }
  return damage_;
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
    PixelRect drawn{left, top, right - left + 1, bottom - top + 1};
    if (clip(drawn)) {
      addDamage(drawn);
      addJoined(ink_, drawn);
    }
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
