/*
 * Checks how FlushGroups::group splits changed rectangles into groups that are each flushed as one
 * bounding box. It reorders rects in place and fills ends with the index just past each group, so
 * a group runs from the previous end up to its own. The helpers work out the box areas
 * independently, to weigh the pixels copied against kFlushCost.
 */
#include "startup/flush_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

namespace noctaris {
namespace {

std::int64_t area(const PixelRect& r) { return std::int64_t{r.width} * r.height; }

// Covers the half-open range from `from` to `to`, which must not be empty because rects[from] is
// read first. {0, 0, 21, 32} and {30, 5, 21, 32} give {0, 0, 51, 37}.
PixelRect boxOf(const std::vector<PixelRect>& rects, std::size_t from, std::size_t to) {
  PixelRect box = rects[from];
  for (std::size_t i = from; i < to; ++i) {
    // The new left and top are kept apart until box is assigned, since the right and bottom edges
    // are still worked out from the old box.
    const int left = std::min(box.left, rects[i].left), top = std::min(box.top, rects[i].top);
    box = {left, top, std::max(box.left + box.width, rects[i].left + rects[i].width) - left,
           std::max(box.top + box.height, rects[i].top + rects[i].height) - top};
  }
  return box;
}

// Star-sized boxes scattered over a screen, as a tick with every slot live leaves them.
std::vector<PixelRect> scattered(int width, int height, int count) {
  // The fixed seed gives the same boxes on every run. The moduli keep each 21 by 32 box inside the
  // screen, so width must exceed 21 and height 32.
  std::mt19937 random(5);
  std::vector<PixelRect> rects;
  for (int i = 0; i < count; ++i)
    rects.push_back({static_cast<int>(random() % (width - 21)), static_cast<int>(random() % (height - 32)), 21, 32});
  return rects;
}

// Takes copies, so sorting them leaves the callers' order alone.
bool sameRects(std::vector<PixelRect> a, std::vector<PixelRect> b) {
  auto order = [](const PixelRect& x, const PixelRect& y) {
    return std::tie(x.left, x.top, x.width, x.height) < std::tie(y.left, y.top, y.width, y.height);
  };
  std::sort(a.begin(), a.end(), order);
  std::sort(b.begin(), b.end(), order);
  return a == b;
}

TEST(FlushGroups, OnA4KScreenScatteredStarsAreFlushedInGroupsThatCopyFarLessThanTheirBoundingBox) {
  const std::vector<PixelRect> original = scattered(3840, 2160, 220);
  std::vector<PixelRect> rects = original;
  std::vector<std::size_t> ends;
  FlushGroups::group(rects, ends);

  ASSERT_GT(ends.size(), 1u);
  EXPECT_EQ(ends.back(), rects.size());
  EXPECT_TRUE(sameRects(rects, original));  // every rectangle copied, once
  std::int64_t copied = 0;
  std::size_t from = 0;
  for (std::size_t end : ends) {
    // An empty group would make boxOf read a rectangle that belongs to the next one.
    ASSERT_LT(from, end);
    copied += area(boxOf(rects, from, end));
    from = end;
  }
  const std::int64_t whole = area(boxOf(rects, 0, rects.size()));
  // The flushes they add cost less than the pixels they spare.
  EXPECT_LT(copied + static_cast<std::int64_t>(ends.size() - 1) * FlushGroups::kFlushCost, whole);
}

TEST(FlushGroups, WhereFlushingApartWouldNotPayTheOrderIsKeptInOneGroup) {
  struct Case {
    const char* what;
    std::vector<PixelRect> rects;
  };
  const Case cases[] = {
      {"nothing", {}},
      {"one star", {{10, 10, 21, 32}}},
      {"two stars side by side", {{10, 10, 21, 32}, {40, 12, 21, 32}}},
      {"a small screen full of stars", scattered(320, 240, 60)},
  };
  for (const Case& c : cases) {
    std::vector<PixelRect> rects = c.rects;
    std::vector<std::size_t> ends;
    FlushGroups::group(rects, ends);
    // Even an empty list yields one end, 0, rather than no ends.
    EXPECT_EQ(ends, std::vector<std::size_t>{c.rects.size()}) << c.what;
    // Compared in order, not with sameRects, because a single group must leave the rectangles
    // where they were.
    EXPECT_EQ(rects, c.rects) << c.what;
  }
}

TEST(FlushGroups, TwoFarCornersAreTwoFlushes) {
  std::vector<PixelRect> rects = {{0, 0, 21, 32}, {3800, 2100, 21, 32}, {30, 5, 21, 32}};
  std::vector<std::size_t> ends;
  FlushGroups::group(rects, ends);
  // The third rectangle lies near the first, so it moves ahead of the far one: the first group
  // ends at 2, the second at 3.
  ASSERT_EQ(ends, (std::vector<std::size_t>{2, 3}));
  EXPECT_EQ(rects[2], (PixelRect{3800, 2100, 21, 32}));
}

}  // namespace
}  // namespace noctaris
