#include "startup/pixel_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <utility>
#include <vector>

namespace noctaris {
namespace {

using Points = std::set<std::pair<int, int>>;

Points lit(const PixelImage& image) {
  Points points;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x)
      if (image.pixel(x, y) != 0) points.insert({x, y});
  return points;
}

struct Canvas {
  explicit Canvas(int w, int h) : pixels(static_cast<std::size_t>(w * h), 0), image(pixels.data(), w, h) {}
  std::vector<Rgb> pixels;
  PixelImage image;
};

TEST(PixelImageLine, DrawsBothEndPointsAndOnePixelPerStepOfTheLongerAxis) {
  const struct {
    double x0, y0, x1, y1;
    Points expected;
  } cases[] = {
      {1, 1, 4, 1, {{1, 1}, {2, 1}, {3, 1}, {4, 1}}},
      {2, 5, 2, 2, {{2, 2}, {2, 3}, {2, 4}, {2, 5}}},
      {0, 0, 3, 3, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {3.4, 2.6, 3.4, 2.6, {{3, 3}}},  // a point: end points rounded to the nearest pixel
      {0, 0, 4, 2, {{0, 0}, {1, 1}, {2, 1}, {3, 2}, {4, 2}}},
  };
  for (const auto& c : cases) {
    Canvas canvas(8, 8);
    canvas.image.line(c.x0, c.y0, c.x1, c.y1, 0xFFFFFF);
    EXPECT_EQ(lit(canvas.image), c.expected) << c.x0 << ',' << c.y0 << " - " << c.x1 << ',' << c.y1;
  }
}

TEST(PixelImageLine, ClippingKeepsExactlyThePixelsInsideTheImage) {
  // The same lines drawn on a large image and on a small window of it.
  const double lines[][4] = {{-5, -3, 9, 12}, {20, 2, -7, 6}, {3, -40, 5, 40}, {-100, -100, -90, -95}, {1, 9.5, 6, -2}};
  for (const auto& l : lines) {
    Canvas big(40, 40), small(8, 8);
    big.image.line(l[0] + 16, l[1] + 16, l[2] + 16, l[3] + 16, 0xFF);
    small.image.line(l[0], l[1], l[2], l[3], 0xFF);
    Points expected;
    for (const auto& [x, y] : lit(big.image))
      if (x >= 16 && x < 24 && y >= 16 && y < 24) expected.insert({x - 16, y - 16});
    EXPECT_EQ(lit(small.image), expected) << l[0] << ',' << l[1] << " - " << l[2] << ',' << l[3];
  }
}

TEST(PixelImageLine, FarOffTheImageDrawsNothingAndReturns) {
  Canvas canvas(8, 8);
  canvas.image.line(-1e9, 4, 1e9, 4.2, 0xFF);  // spans the image: only its row is lit
  EXPECT_EQ(lit(canvas.image).size(), 8u);
  canvas.image.clear(0);
  canvas.image.line(30000, 30000, 30010, 30005, 0xFF);
  EXPECT_TRUE(lit(canvas.image).empty());
}

std::vector<PixelRect> sortedDamage(const PixelImage& image) {
  std::vector<PixelRect> rects = image.damage();
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
  return rects;
}

TEST(PixelImageDamage, AClearInTheSameColourRepaintsOnlyWhatWasDrawn) {
  Canvas canvas(64, 64);
  canvas.image.clear(0);
  ASSERT_EQ(canvas.image.damage(), (std::vector<PixelRect>{{0, 0, 64, 64}}));
  canvas.image.clearDamage();

  canvas.image.line(10, 10, 20, 12, 0xFF);
  canvas.image.line(20, 12, 22, 4, 0xFF);  // touches the first: one rectangle for both
  canvas.image.line(40, 40, 42, 70, 0xFF);  // clipped at the bottom
  EXPECT_EQ(sortedDamage(canvas.image), (std::vector<PixelRect>{{10, 4, 13, 9}, {40, 40, 3, 24}}));
  canvas.image.clearDamage();

  canvas.image.clear(0);
  EXPECT_TRUE(lit(canvas.image).empty());
  EXPECT_EQ(sortedDamage(canvas.image), (std::vector<PixelRect>{{10, 4, 13, 9}, {40, 40, 3, 24}}));
  canvas.image.clearDamage();
  canvas.image.clear(0);  // nothing drawn since: nothing to do
  EXPECT_TRUE(canvas.image.damage().empty());

  // Another colour, or pixels written behind the image's back, need it all.
  canvas.image.clear(0x00FF00);
  EXPECT_EQ(canvas.image.damage(), (std::vector<PixelRect>{{0, 0, 64, 64}}));
  EXPECT_EQ(canvas.image.pixel(63, 63), 0x00FF00u);
  canvas.image.clearDamage();
  canvas.image.pixels()[5] = 0x123456;
  canvas.image.clear(0x00FF00);
  EXPECT_EQ(canvas.image.pixel(5, 0), 0x00FF00u);
  EXPECT_EQ(canvas.image.damage(), (std::vector<PixelRect>{{0, 0, 64, 64}}));
}

TEST(PixelImageDamage, RectanglesThatTouchAreJoinedAndTheirNumberIsBounded) {
  Canvas canvas(4000, 100);
  canvas.image.addDamage({50, 50, 10, 10});
  canvas.image.addDamage({10, 10, 10, 10});
  canvas.image.addDamage({20, 15, 5, 5});  // joins the second, not the last one added
  canvas.image.addDamage({55, 58, 10, 10});
  EXPECT_EQ(sortedDamage(canvas.image), (std::vector<PixelRect>{{10, 10, 15, 10}, {50, 50, 15, 18}}));
  canvas.image.clearDamage();

  // Points three pixels apart touch no other: more of them than the bound
  // still make no more rectangles than it, and every point stays covered.
  for (int i = 0; i < 3000; ++i) {
    const double x = (i % 1300) * 3, y = (i / 1300) * 3;
    canvas.image.line(x, y, x, y, 0xFF);
  }
  const auto& rects = canvas.image.damage();
  EXPECT_LE(rects.size(), PixelImage::kMaxRects);
  for (const auto& [x, y] : lit(canvas.image)) {
    bool covered = false;
    for (const PixelRect& r : rects)
      covered = covered || (x >= r.left && x < r.left + r.width && y >= r.top && y < r.top + r.height);
    ASSERT_TRUE(covered) << x << ',' << y;
  }
}

}  // namespace
}  // namespace noctaris
