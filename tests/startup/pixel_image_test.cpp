#include "startup/pixel_image.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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

  // So far off on both axes that the differences overflow: the slope is not
  // a number, and nothing may be written off the line, least of all outside
  // the image.
  canvas.image.line(-1e308, -1e308, 1e308, 1e308, 0xFF);
  for (const auto& [x, y] : lit(canvas.image)) EXPECT_EQ(x, y);
}

std::vector<PixelRect> sortedDamage(const PixelImage& image) {
  std::vector<PixelRect> rects = image.damage();
  std::sort(rects.begin(), rects.end(), [](const PixelRect& a, const PixelRect& b) { return a.left < b.left; });
  return rects;
}

TEST(PixelImageDamage, AClearInTheSameColourRepaintsOnlyWhatWasDrawn) {
  Canvas canvas(400, 400);
  canvas.image.clear(0);
  ASSERT_EQ(canvas.image.damage(), (std::vector<PixelRect>{{0, 0, 400, 400}}));
  canvas.image.clearDamage();

  canvas.image.line(10, 10, 20, 12, 0xFF);
  canvas.image.line(20, 12, 22, 4, 0xFF);      // next to the first: one rectangle for both
  canvas.image.line(300, 300, 302, 450, 0xFF);  // far from them, and clipped at the bottom
  EXPECT_EQ(sortedDamage(canvas.image), (std::vector<PixelRect>{{10, 4, 13, 9}, {300, 300, 3, 100}}));
  EXPECT_EQ(canvas.image.ink().size(), 11u + 9u + 100u);
  canvas.image.clearDamage();

  canvas.image.clear(0);
  EXPECT_TRUE(lit(canvas.image).empty());
  EXPECT_EQ(canvas.image.ink().size(), 0u);
  EXPECT_EQ(sortedDamage(canvas.image), (std::vector<PixelRect>{{10, 4, 13, 9}, {300, 300, 3, 100}}));
  canvas.image.clearDamage();
  canvas.image.clear(0);  // nothing drawn since: nothing to do
  EXPECT_TRUE(canvas.image.damage().empty());

  // Another colour, or pixels written behind the image's back, need it all.
  canvas.image.clear(0x00FF00);
  EXPECT_EQ(canvas.image.damage(), (std::vector<PixelRect>{{0, 0, 400, 400}}));
  EXPECT_EQ(canvas.image.pixel(399, 399), 0x00FF00u);
  canvas.image.clearDamage();
  canvas.image.line(1, 1, 5, 1, 0xFF);
  canvas.image.pixels()[5] = 0x123456;
  canvas.image.clear(0x00FF00);
  EXPECT_EQ(canvas.image.pixel(5, 0), 0x00FF00u);
  EXPECT_EQ(canvas.image.pixel(3, 1), 0x00FF00u);
  EXPECT_EQ(canvas.image.damage(), (std::vector<PixelRect>{{0, 0, 400, 400}}));
}

TEST(PixelImageDamage, DrawingMoreThanAFullClearCostsMakesTheNextClearAFullOne) {
  Canvas canvas(40, 40);
  canvas.image.clear(0);
  for (int y = 0; y < 40; y += 2) canvas.image.line(0, y, 39, y, 0xFF);  // half the image
  EXPECT_LE(canvas.image.ink().size(), 40u * 40u / 4 + 40u);
  canvas.image.clearDamage();
  canvas.image.clear(0);
  EXPECT_TRUE(lit(canvas.image).empty());
  EXPECT_EQ(canvas.image.damage(), (std::vector<PixelRect>{{0, 0, 40, 40}}));
}

// Five rays of a star, the way the saver draws them, on an image of its own.
std::vector<PixelPoint> starTips(double x, double y, double radius, int angle) {
  std::vector<PixelPoint> tips;
  for (int j = 0; j < 5; ++j) {
    const double theta = (j * 72 + angle) * 0.017444444444444446;
    tips.push_back({x + std::cos(theta) * radius, y + std::sin(theta) * radius});
  }
  return tips;
}

TEST(PixelImageRays, DrawExactlyTheLinesFromTheCentreToEachTip) {
  // Centres inside, on and beyond every edge of a 23 x 17 image.
  const double xs[] = {-11, -4, -1, 0, 0.5, 3, 11.49, 21, 22, 22.5, 25, 33};
  const double ys[] = {-11, -3, 0, 1, 8, 15, 16, 16.5, 20, 28};
  for (int radius : {0, 1, 3, 7, 10}) {
    for (int angle = 0; angle < 72; angle += radius == 10 ? 1 : 5) {
      for (double x : xs) {
        for (double y : ys) {
          Canvas byLines(23, 17), byRays(23, 17);
          byLines.image.clear(0);
          byRays.image.clear(0);
          const std::vector<PixelPoint> tips = starTips(x, y, radius, angle);
          for (const PixelPoint& tip : tips) byLines.image.line(x, y, tip.x, tip.y, 0xFF);
          byRays.image.clearDamage();
          byRays.image.rays({x, y}, tips, 0xFF);
          ASSERT_EQ(byRays.pixels, byLines.pixels) << x << ',' << y << " radius " << radius << " angle " << angle;
          // Each lit pixel is kept for the next clear, and the centre only
          // once where the lines keep it once for each ray.
          Points kept;
          for (const std::uint32_t at : byRays.image.ink()) kept.insert({int(at % 23), int(at / 23)});
          ASSERT_EQ(kept, lit(byRays.image));
          const double cx = std::floor(x + 0.5), cy = std::floor(y + 0.5);
          const bool centreInside = cx >= 0 && cx < 23 && cy >= 0 && cy < 17;
          ASSERT_LE(byRays.image.ink().size() + (centreInside ? 4 : 0), byLines.image.ink().size());

          // One rectangle covers the star, and the next clear takes back
          // exactly what it drew.
          const Points drawn = lit(byRays.image);
          const auto& damage = byRays.image.damage();
          ASSERT_LE(damage.size(), 1u);
          for (const auto& [px, py] : drawn) {
            ASSERT_EQ(damage.size(), 1u) << x << ',' << y;
            const PixelRect& r = damage[0];
            ASSERT_TRUE(px >= r.left && px < r.left + r.width && py >= r.top && py < r.top + r.height);
          }
          byRays.image.clear(0);
          ASSERT_TRUE(lit(byRays.image).empty());
        }
      }
    }
  }
}

TEST(PixelImageRays, ATipThatIsNotANumberIsLeftOutAndACentreThatIsNotLeavesAllOut) {
  const double nan = std::nan("");
  Canvas canvas(16, 16);
  canvas.image.clear(0);
  const PixelPoint tips[] = {{12, 4}, {nan, 3}, {4, INFINITY}, {4, 12}};
  canvas.image.rays({4, 4}, tips, 0xFF);
  Canvas expected(16, 16);
  expected.image.line(4, 4, 12, 4, 0xFF);
  expected.image.line(4, 4, 4, 12, 0xFF);
  EXPECT_EQ(canvas.pixels, expected.pixels);
  canvas.image.rays({nan, 4}, tips, 0xFF00);
  canvas.image.rays({4, -INFINITY}, tips, 0xFF00);
  EXPECT_EQ(canvas.pixels, expected.pixels);
}

}  // namespace
}  // namespace noctaris
