// An image's changed pixels as points, one list for each colour they now
// have: what a display that fills points (X's PolyPoint) needs to make the
// screen equal the image again. Every point carries the colour the image
// holds now, so the lists may be sent in any order; a pixel set back and
// drawn again is listed once, with the drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "startup/pixel_image.h"

namespace noctaris {

// Point is the display's own point of two coordinates, x and y.
template <class Point>
class PointsByColour {
 public:
  struct Group {
    Rgb colour = 0;
    std::vector<Point> points;
  };

  void assign(const PixelImage& image, const PixelImage::ChangedPixels& changed) {
    for (std::size_t i = 0; i < used_; ++i) groups_[i].points.clear();
    used_ = 0;
    last_ = nullptr;
    const std::uint32_t width = static_cast<std::uint32_t>(image.width());
    if (width == 0) return;
    // A division for each pixel would cost as much as drawing it; the
    // reciprocal is off by at most one row, which the remainder corrects.
    const double perRow = 1.0 / width;
    const Rgb* pixels = image.pixels();
    const struct {
      std::span<const std::uint32_t> offsets;
      bool erased;
    } lists[] = {{changed.erased, true}, {changed.drawn, false}};
    for (const auto [list, erased] : lists) {
      const std::size_t count = list.size();
      for (std::size_t i = 0; i < count; ++i) {
        // The pixels lie all over the image and are seldom still in the
        // cache: asked for early, many come in at once instead of one by one.
        if (i + kReadAhead < count) __builtin_prefetch(pixels + list[i + kReadAhead]);
        const std::uint32_t at = list[i];
        const Rgb colour = pixels[at];
        if (erased && colour != changed.background) continue;
        std::uint32_t y = static_cast<std::uint32_t>(at * perRow);
        std::int64_t x = std::int64_t{at} - std::int64_t{y} * width;
        if (x < 0) {
          --y;
          x += width;
        } else if (x >= width) {
          ++y;
          x -= width;
        }
        groupOf(colour).points.push_back(
            Point{static_cast<decltype(Point::x)>(x), static_cast<decltype(Point::y)>(y)});
      }
    }
  }

  std::span<const Group> groups() const { return std::span<const Group>(groups_.data(), used_); }

 private:
  static constexpr std::size_t kReadAhead = 32;

  // What is drawn one shape at a time comes in runs of one colour: the last
  // group is nearly always the one.
  Group& groupOf(Rgb colour) {
    if (last_ != nullptr && last_->colour == colour) return *last_;
    for (std::size_t i = 0; i < used_; ++i)
      if (groups_[i].colour == colour) return *(last_ = &groups_[i]);
    if (used_ == groups_.size()) groups_.emplace_back();
    last_ = &groups_[used_++];
    last_->colour = colour;
    return *last_;
  }

  // Kept with their lists' memory from one refresh to the next.
  std::vector<Group> groups_;
  std::size_t used_ = 0;
  Group* last_ = nullptr;
};

}  // namespace noctaris
