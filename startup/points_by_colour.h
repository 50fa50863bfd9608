// An image's changed pixels as points, one list for each colour they now
// have: what a display that fills points (X's PolyPoint) needs to make the
// screen equal the image again. Every point carries the colour the image
// holds now, so the lists may be sent in any order; a pixel set back and
// drawn again is listed once, with the drawn.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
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
    std::span<const Point> points;  // valid until the next assign
  };

  void assign(const PixelImage& image, const PixelImage::ChangedPixels& changed) {
    used_ = 0;
    const std::uint32_t width = static_cast<std::uint32_t>(image.width());
    if (width == 0) return;
    // A division for each pixel would cost as much as drawing it. This is
    // the reciprocal rounded up, in 64 bits after the point: for offsets
    // and widths below 2^32 its error never reaches the next whole row.
    const std::uint64_t perRow = width == 1 ? 0 : ~std::uint64_t{0} / width + 1;
    const auto rowOf = [perRow](std::uint32_t at) {
      return perRow == 0 ? at : static_cast<std::uint32_t>((static_cast<unsigned __int128>(at) * perRow) >> 64);
    };
    const Rgb* pixels = image.pixels();
    // Where the points of the current run of one colour go: kept here, not
    // in the list, so that adding one is a store and not a round trip
    // through memory.
    List* run = nullptr;
    Point* out = nullptr;
    Rgb runColour = 0;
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
        if (run == nullptr || colour != runColour) {
          if (run != nullptr) run->size = static_cast<std::size_t>(out - run->points.get());
          run = &listOf(colour, changed.size());
          out = run->points.get() + run->size;
          runColour = colour;
        }
        const std::uint32_t y = rowOf(at);
        *out++ = Point{static_cast<decltype(Point::x)>(at - y * width), static_cast<decltype(Point::y)>(y)};
      }
    }
    if (run != nullptr) run->size = static_cast<std::size_t>(out - run->points.get());
    for (std::size_t i = 0; i < used_; ++i)
      groups_[i].points = std::span<const Point>(lists_[i].points.get(), lists_[i].size);
  }

  std::span<const Group> groups() const { return std::span<const Group>(groups_.data(), used_); }

 private:
  static constexpr std::size_t kReadAhead = 32;

  // Room for every changed pixel, so that no point need ask for more.
  struct List {
    std::unique_ptr<Point[]> points;
    std::size_t capacity = 0;
    std::size_t size = 0;
  };

  // What is drawn one shape at a time comes in runs of one colour, so this
  // is asked once a run, and the colours are few. A new list has room for
  // most points.
  List& listOf(Rgb colour, std::size_t most) {
    for (std::size_t i = 0; i < used_; ++i)
      if (groups_[i].colour == colour) return lists_[i];
    if (used_ == groups_.size()) {
      groups_.emplace_back();
      lists_.emplace_back();
    }
    List& list = lists_[used_];
    if (list.capacity < most) {
      list.points = std::make_unique_for_overwrite<Point[]>(most);
      list.capacity = most;
    }
    list.size = 0;
    groups_[used_++].colour = colour;
    return list;
  }

  // Kept with their lists' memory from one refresh to the next.
  std::vector<Group> groups_;
  std::vector<List> lists_;
  std::size_t used_ = 0;
};

}  // namespace noctaris
