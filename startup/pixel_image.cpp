#include "startup/pixel_image.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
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

// floor(v + 0.5), without a call: below 2^52 the truncation, corrected for
// negative values; from there on every double is whole already.
double nearest(double v) {
  const double u = v + 0.5;
  if (!(std::fabs(u) < 0x1p52)) return u;
  const double t = static_cast<double>(static_cast<std::int64_t>(u));
  return t > u ? t - 1 : t;
}

bool isFinite(const PixelPoint& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

void PixelImage::settleDamage() const {
  for (; drawnSettled_ < drawnBoxes_.size(); ++drawnSettled_) {
    addNextErased();
    damage_.add(drawnBoxes_[drawnSettled_]);
  }
  while (nextErased_ < erased_.size()) addNextErased();
}

void PixelImage::clear(Rgb colour) {
  settleDamage();
  if (background_ == colour) {
    // The pixels lie all over the image and are seldom still in the cache:
    // asked for early, many come in at once instead of one by one.
    constexpr std::size_t kAhead = 32;
    const std::size_t count = ink_.size();
    for (std::size_t i = 0; i < count; ++i) {
      if (i + kAhead < count) __builtin_prefetch(pixels_ + ink_[i + kAhead], 1);
      pixels_[ink_[i]] = colour;
    }
    erased_.swap(inkBoxes_);
    // What the first clear since the last refresh sets back may be on the
    // screen; what a later one sets back was drawn since, so never got there.
    if (erasedInk_.empty()) erasedInk_.swap(ink_);
  } else {
    changesKnown_ = false;
    std::fill(pixels_, pixels_ + static_cast<std::ptrdiff_t>(width_) * height_, colour);
    if (width_ > 0 && height_ > 0)
      damage_.assign({0, 0, width_, height_});
    else
      damage_.clear();
    erased_.clear();
  }
  nextErased_ = 0;
  drawnBoxes_.clear();
  drawnSettled_ = 0;
  ink_.clear();
  inkShown_ = 0;
  inkBoxes_.clear();
  background_ = colour;
}

const std::vector<PixelRect>& PixelImage::damage() const {
  settleDamage();
  return damage_.rects();
}

bool PixelImage::clip(PixelRect& r) const {
  const int left = std::max(r.left, 0), top = std::max(r.top, 0);
  const int right = std::min(rightOf(r), width_), bottom = std::min(bottomOf(r), height_);
  if (left >= right || top >= bottom) return false;
  r = {left, top, right - left, bottom - top};
  return true;
}

bool PixelImage::willDraw(double left, double top, double right, double bottom) {
  // Clamped first, so that far-off points cannot overflow an int.
  auto clampX = [this](double v) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(width_))); };
  auto clampY = [this](double v) { return static_cast<int>(std::clamp(v, -1.0, static_cast<double>(height_))); };
  PixelRect box{clampX(left), clampY(top), clampX(right) - clampX(left) + 1, clampY(bottom) - clampY(top) + 1};
  if (!clip(box)) return false;
  drawnBoxes_.push_back(box);
  if (background_) {
    // Past a quarter of the image, setting each pixel again costs more than
    // filling the whole.
    if (ink_.size() + inkBoxes_.size() > static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) / 4)
      forgetInk();
    else
      inkBoxes_.push_back(box);
  }
  return true;
}

void PixelImage::drawSegment(double ax, double ay, double bx, double by, Rgb colour, bool withStart) {
  // Walk the longer axis one pixel at a time. The span is clipped on that axis
  // before the walk and the other axis is tested per pixel, so a clipped line
  // keeps the pixels it had whole.
  const bool xMajor = std::fabs(bx - ax) >= std::fabs(by - ay);
  if (!xMajor) {
    std::swap(ax, ay);
    std::swap(bx, by);
  }
  const bool reversed = ax > bx;
  if (reversed) {
    std::swap(ax, bx);
    std::swap(ay, by);
  }
  const double majorLimit = (xMajor ? width_ : height_) - 1;
  const double minorLimit = xMajor ? height_ : width_;
  const std::ptrdiff_t majorStep = xMajor ? 1 : width_, minorStep = xMajor ? width_ : 1;
  const double slope = bx == ax ? 0.0 : (by - ay) / (bx - ax);
  // The start is where the walk begins or, walked the other way, ends.
  const double skipFirst = !withStart && !reversed ? 1.0 : 0.0;
  const double skipLast = !withStart && reversed ? 1.0 : 0.0;
  const double from = std::max(ax + skipFirst, 0.0);
  const double to = std::min(bx - skipLast, majorLimit);
  const bool keepInk = background_.has_value();
  for (double m = from; m <= to; m += 1.0) {
    // Rounded to the nearest pixel, floor(v): inside the image v is not
    // negative, and there floor is the truncation.
    const double v = ay + (m - ax) * slope + 0.5;
    if (!(v >= 0 && v < minorLimit)) continue;
    const auto at = static_cast<std::uint32_t>(static_cast<std::ptrdiff_t>(m) * majorStep +
                                               static_cast<std::ptrdiff_t>(v) * minorStep);
    pixels_[at] = colour;
    if (keepInk) ink_.push_back(at);
  }
}

void PixelImage::line(double x0, double y0, double x1, double y1, Rgb colour) {
  if (!std::isfinite(x0) || !std::isfinite(y0) || !std::isfinite(x1) || !std::isfinite(y1)) return;
  const double ax = nearest(x0), ay = nearest(y0), bx = nearest(x1), by = nearest(y1);
  if (!willDraw(std::min(ax, bx), std::min(ay, by), std::max(ax, bx), std::max(ay, by))) return;
  drawSegment(ax, ay, bx, by, colour);
}

void PixelImage::rays(PixelPoint centre, std::span<const PixelPoint> tips, Rgb colour) {
  if (!isFinite(centre)) return;
  // Rounding keeps the order, so the box of the rounded points is the
  // rounded box of the points.
  double left = centre.x, top = centre.y, right = centre.x, bottom = centre.y;
  for (const PixelPoint& tip : tips) {
    if (!isFinite(tip)) continue;
    left = std::min(left, tip.x);
    top = std::min(top, tip.y);
    right = std::max(right, tip.x);
    bottom = std::max(bottom, tip.y);
  }
  if (!willDraw(nearest(left), nearest(top), nearest(right), nearest(bottom))) return;
  // The centre is drawn once rather than once for each ray: for the saver's
  // stars, an eighth fewer pixels to set, to set back, and to send to a
  // screen pixel by pixel.
  const double cx = nearest(centre.x), cy = nearest(centre.y);
  drawSegment(cx, cy, cx, cy, colour);
  for (const PixelPoint& tip : tips)
    if (isFinite(tip)) drawSegment(cx, cy, nearest(tip.x), nearest(tip.y), colour, false);
}

}  // namespace noctaris
