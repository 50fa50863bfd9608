#include "startup/damage_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

namespace noctaris {
namespace {

std::vector<PixelRect> sorted(const DamageList& list) {
  std::vector<PixelRect> rects = list.rects();
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
  return rects;
}

bool covers(const std::vector<PixelRect>& rects, const PixelRect& r) {
  return std::any_of(rects.begin(), rects.end(), [&](const PixelRect& each) {
    return r.left >= each.left && r.top >= each.top && rightOf(r) <= rightOf(each) && bottomOf(r) <= bottomOf(each);
  });
}

TEST(DamageList, TheWasteIsWhatTheBoundingBoxHoldsThatNeitherCovers) {
  const struct {
    PixelRect a, b;
    std::int64_t waste;
  } cases[] = {
      {{0, 0, 10, 10}, {10, 0, 10, 10}, 0},      // side by side
      {{0, 0, 10, 10}, {5, 5, 10, 10}, 225 - 175},  // overlapping by 25
      {{0, 0, 10, 10}, {2, 2, 3, 3}, 0},         // one inside the other
      {{0, 0, 1, 1}, {99, 0, 1, 1}, 98},         // two points in a row
      {{0, 0, 10, 1}, {0, 5, 10, 1}, 40},        // two rows
      {{0, 0, 64, 64}, {100, 100, 1, 1}, 101 * 101 - 64 * 64 - 1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(DamageList::waste(c.a, c.b), c.waste) << c.a.left << ',' << c.b.left;
    EXPECT_EQ(DamageList::waste(c.b, c.a), c.waste);
  }
}

TEST(DamageList, NearRectanglesAreJoinedWhileTheJoinWastesNoMoreThanACopy) {
  // Two rows of 64 pixels: a gap of g rows between them wastes 64 g.
  const int justJoined = static_cast<int>(DamageList::kCopyCost / 64);
  DamageList list;
  list.add({0, 0, 64, 1});
  list.add({0, 1 + justJoined, 64, 1});
  EXPECT_EQ(sorted(list), (std::vector<PixelRect>{{0, 0, 64, justJoined + 2}}));
  list.clear();
  list.add({0, 0, 64, 1});
  list.add({0, 2 + justJoined, 64, 1});
  EXPECT_EQ(list.rects().size(), 2u);

  // Joined whatever the order they came in, not only with the last one
  // added; the two groups on the left stay apart (joining them would waste
  // 2770 pixels).
  list.clear();
  list.add({50, 50, 10, 10});
  list.add({1000, 10, 10, 10});
  list.add({20, 15, 5, 5});
  list.add({1000, 500, 10, 10});
  list.add({10, 10, 10, 10});
  list.add({55, 58, 10, 10});
  list.add({1015, 15, 10, 10});
  EXPECT_EQ(sorted(list),
            (std::vector<PixelRect>{{10, 10, 15, 10}, {50, 50, 15, 18}, {1000, 10, 25, 15}, {1000, 500, 10, 10}}));

  // Far-off rectangles stay apart.
  list.clear();
  list.add({0, 0, 20, 20});
  list.add({300, 300, 20, 20});
  list.add({0, 300, 20, 20});
  EXPECT_EQ(list.rects().size(), 3u);
}

TEST(DamageList, TheNumberOfRectanglesIsBoundedAndEveryOneAddedStaysCovered) {
  // Points on a diagonal, each too far from every other to be worth joining.
  DamageList list;
  std::vector<PixelRect> added;
  for (int i = 0; i < 3000; ++i) {
    added.push_back({i * 65, i * 65, 1, 1});
    list.add(added.back());
    if (i % 16 == 0) {
      ASSERT_LE(list.rects().size(), DamageList::kMaxRects) << i;
    }
  }
  ASSERT_LE(list.rects().size(), DamageList::kMaxRects);
  for (const PixelRect& r : added) ASSERT_TRUE(covers(list.rects(), r)) << r.left;
}

}  // namespace
}  // namespace noctaris
