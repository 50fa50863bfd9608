#include "startup/damage_list.h"

#include <algorithm>

namespace noctaris {

namespace {

std::int64_t area(const PixelRect& r) { return std::int64_t{r.width} * r.height; }

PixelRect unite(const PixelRect& a, const PixelRect& b) {
  const int left = std::min(a.left, b.left), top = std::min(a.top, b.top);
  return {left, top, std::max(rightOf(a), rightOf(b)) - left, std::max(bottomOf(a), bottomOf(b)) - top};
}

}  // namespace

std::int64_t DamageList::waste(const PixelRect& a, const PixelRect& b) {
  const int overlapWidth = std::min(rightOf(a), rightOf(b)) - std::max(a.left, b.left);
  const int overlapHeight = std::min(bottomOf(a), bottomOf(b)) - std::max(a.top, b.top);
  const std::int64_t overlap = overlapWidth > 0 && overlapHeight > 0 ? std::int64_t{overlapWidth} * overlapHeight : 0;
  return area(unite(a, b)) - area(a) - area(b) + overlap;
}

void DamageList::add(const PixelRect& r) {
  joined_ = false;
  // What is drawn one after the other mostly lies together: the rays of one
  // star, a star and the erasing of where it was, the whole image and
  // anything drawn into it.
  if (!rects_.empty() && waste(rects_.back(), r) <= kCopyCost) {
    rects_.back() = unite(rects_.back(), r);
    return;
  }
  rects_.push_back(r);
  if (rects_.size() > kMaxRects) {
    join();
    // Halved at least, or the next add would join all over again.
    if (rects_.size() > kMaxRects / 2) {
      PixelRect all = rects_.front();
      for (const PixelRect& each : rects_) all = unite(all, each);
      rects_.assign(1, all);
    }
  }
}

const std::vector<PixelRect>& DamageList::rects() const {
  if (!joined_) join();
  return rects_;
}

// Joins rectangles where a join is worth a copy. Sorted by left edge, a
// rectangle need only be compared with those that start before its right
// edge, or so little after it that the gap between them, as tall as the
// rectangle, could still be worth a copy: for scattered stars a handful. One
// pass: a rectangle that grew is not compared again with those it passed
// over, which leaves a few pairs worth joining (a copy each) and saves going
// over them all again.
void DamageList::join() const {
  std::sort(rects_.begin(), rects_.end(), [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
  std::size_t kept = 0;
  for (std::size_t i = 0; i < rects_.size(); ++i) {
    if (rects_[i].width == 0) continue;  // already joined into an earlier one
    PixelRect r = rects_[i];
    // A gap beside r, above or below it wastes at least its length times
    // r's side: nothing further off can be joined.
    std::int64_t reach = 0, above = 0, below = 0;
    auto measure = [&] {
      reach = rightOf(r) + kCopyCost / r.height;
      above = r.top - kCopyCost / r.width;
      below = bottomOf(r) + kCopyCost / r.width;
    };
    measure();
    for (std::size_t j = i + 1; j < rects_.size() && rects_[j].left <= reach; ++j) {
      const PixelRect& other = rects_[j];
      if (other.width == 0 || bottomOf(other) < above || other.top > below || waste(r, other) > kCopyCost) continue;
      r = unite(r, other);
      measure();
      rects_[j].width = 0;
    }
    rects_[kept++] = r;
  }
  rects_.resize(kept);
  joined_ = true;
}

}  // namespace noctaris
