#include "startup/pixel_image.h"

#include <gtest/gtest.h>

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

}  // namespace
}  // namespace noctaris
