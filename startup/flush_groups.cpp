/*
 * Gathers the rectangles of one refresh into groups with little waste in their bounding boxes,
 * then weighs separate flushes against a single one. Until that cost test passes only group
 * indices are kept, so the caller's order stays untouched when splitting does not pay.
 */
#include "startup/flush_groups.h"

#include <algorithm>

namespace noctaris {

namespace {

std::int64_t area(const PixelRect& r) { return std::int64_t{r.width} * r.height; }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  const int right = std::max(a.left + a.width, b.left + b.width);
  const int bottom = std::max(a.top + a.height, b.top + b.height);
  return {left, top, right - left, bottom - top};
}

}  // namespace

void FlushGroups::group(std::vector<PixelRect>& rects, std::vector<std::size_t>& ends) {
  ends.assign(1, rects.size());
  if (rects.size() < 2) return;

  // Each rectangle goes to the group whose box it grows least, or starts one.
  std::vector<PixelRect> boxes;
  std::vector<std::size_t> groupOf(rects.size());
  PixelRect all = rects.front();
  for (std::size_t i = 0; i < rects.size(); ++i) {
    const PixelRect& r = rects[i];
    all = unite(all, r);
    std::size_t best = boxes.size();
    // Starting one above the limit with a strict comparison lets a growth of exactly 16384 still
    // join; on a tie the earlier group wins.
    std::int64_t bestGrowth = kJoinWaste + 1;
    for (std::size_t g = 0; g < boxes.size(); ++g) {
      const std::int64_t growth = area(unite(boxes[g], r)) - area(boxes[g]) - area(r);
      if (growth < bestGrowth) {
        bestGrowth = growth;
        best = g;
      }
    }
    if (best == boxes.size()) boxes.push_back(r);
    else boxes[best] = unite(boxes[best], r);
    groupOf[i] = best;
  }

  std::int64_t grouped = 0;
  for (const PixelRect& box : boxes) grouped += area(box);
  const auto extraFlushes = static_cast<std::int64_t>(boxes.size()) - 1;
  // Two 10 x 10 rectangles in opposite corners of a 1024 x 768 area spare 786432 - 200 pixels for
  // one extra flush of 32768, so they split. A single group gives 0 <= 0 and returns here.
  if (area(all) - grouped <= extraFlushes * kFlushCost) return;

  // Group by group, keeping the order within each.
  std::vector<PixelRect> sorted;
  sorted.reserve(rects.size());
  ends.clear();
  for (std::size_t g = 0; g < boxes.size(); ++g) {
    for (std::size_t i = 0; i < rects.size(); ++i)
      if (groupOf[i] == g) sorted.push_back(rects[i]);
    // Ends are exclusive: groups of 2 and 3 rectangles give 2 and 5.
    ends.push_back(sorted.size());
  }
  rects.swap(sorted);
}

}  // namespace noctaris
