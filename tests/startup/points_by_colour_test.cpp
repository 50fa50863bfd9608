#include "startup/points_by_colour.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "startup/pixel_image.h"

namespace noctaris {
namespace {

struct Point {
  short x;
  short y;
};

struct Canvas {
  Canvas(int w, int h) : pixels(static_cast<std::size_t>(w) * h, 0), image(pixels.data(), w, h) {}
  std::vector<Rgb> pixels;
  PixelImage image;
};

// What a display that is sent the changed pixels shows: the groups painted
// in the order they come, each point in its group's colour.
void paint(std::vector<Rgb>& screen, int width, const PointsByColour<Point>& points) {
  for (const auto& group : points.groups())
    for (const Point& p : group.points) {
      ASSERT_GE(p.x, 0);
      ASSERT_LT(p.x, width);
      ASSERT_GE(p.y, 0);
      ASSERT_LT(static_cast<std::size_t>(p.y) * width + p.x, screen.size());
      screen[static_cast<std::size_t>(p.y) * width + p.x] = group.colour;
    }
}

// Frames of stars drawn as the saver draws them, and some that are not: two
// clears before one refresh, none, lines in the background colour over
// others, shapes half off the image. After each refresh the screen that was
// sent only the changed pixels equals the image.
TEST(PointsByColour, ChangedPixelsAloneBringTheScreenToTheImage) {
  const Rgb colours[] = {0, 0xFFFFFF, 0xFFFF00, 0x0000FF, 0x9B9B00};
  const int sizes[][2] = {{1, 1}, {3, 400}, {400, 4}, {64, 48}, {300, 200}};
  for (const auto& size : sizes) {
    const int w = size[0], h = size[1];
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    Canvas canvas(w, h);
    std::vector<Rgb> screen(canvas.pixels.size(), 0x123456);
    std::mt19937 random(static_cast<unsigned>(w * 1000 + h));
    auto uniform = [&](double low, double high) { return std::uniform_real_distribution<double>(low, high)(random); };
    PointsByColour<Point> points;
    auto drawStar = [&] {
      const PixelPoint centre{uniform(-12, w + 12), uniform(-12, h + 12)};
      const double radius = uniform(0, 10), turn = uniform(0, 6.3);
      std::vector<PixelPoint> tips;
      for (int j = 0; j < 5; ++j)
        tips.push_back({centre.x + std::cos(turn + j * 1.2566) * radius, centre.y + std::sin(turn + j * 1.2566) * radius});
      canvas.image.rays(centre, tips, colours[random() % 5]);
    };
    for (int frame = 0; frame < 300; ++frame) {
      // Mostly a clear and then stars, as the saver draws; sometimes no
      // clear, or more than one with drawing between them.
      if (frame == 0 || random() % 4 != 0) canvas.image.clear(0);
      for (int step = static_cast<int>(random() % 12); step > 0; --step) {
        const auto what = random() % 10;
        if (what == 0)
          canvas.image.clear(0);
        else if (what == 1)
          canvas.image.line(uniform(-5, w + 5), uniform(-5, h + 5), uniform(-5, w + 5), uniform(-5, h + 5),
                            colours[random() % 5]);
        else
          drawStar();
      }

      // Unknown after the first clear, which fills the whole image, and where
      // a frame draws more than a quarter of it: the refresh then copies it all.
      const auto changed = canvas.image.changedPixels();
      if (frame == 0) {
        ASSERT_FALSE(changed.has_value());
      }
      if (changed) {
        points.assign(canvas.image, *changed);
        paint(screen, w, points);
      } else {
        ASSERT_TRUE(frame == 0 || w * h < 1000) << "frame " << frame;
        screen = canvas.pixels;
      }
      canvas.image.clearDamage();
      ASSERT_EQ(screen, canvas.pixels) << "frame " << frame;
    }
  }
}

TEST(PointsByColour, OnlyCountsWhatChangedSinceTheLastRefresh) {
  Canvas canvas(40, 30);
  canvas.image.clear(0);
  canvas.image.clearDamage();
  ASSERT_TRUE(canvas.image.changedPixels().has_value());
  EXPECT_EQ(canvas.image.changedPixels()->size(), 0u);

  canvas.image.line(0, 0, 9, 0, 0xFF);
  canvas.image.clearDamage();
  canvas.image.line(0, 5, 4, 5, 0xFF);  // drawn over the last frame without a clear
  EXPECT_EQ(canvas.image.changedPixels()->size(), 5u);
  canvas.image.clearDamage();
  canvas.image.clear(0);  // sets back both lines
  EXPECT_EQ(canvas.image.changedPixels()->size(), 15u);

  PointsByColour<Point> points;
  points.assign(canvas.image, *canvas.image.changedPixels());
  ASSERT_EQ(points.groups().size(), 1u);
  EXPECT_EQ(points.groups()[0].colour, 0u);
  EXPECT_EQ(points.groups()[0].points.size(), 15u);
  EXPECT_EQ(points.groups()[0].points[14].x, 4);
  EXPECT_EQ(points.groups()[0].points[14].y, 5);
}

TEST(PointsByColour, APixelSetBackAndDrawnAgainIsSentOnceInItsNewColour) {
  Canvas canvas(40, 30);
  canvas.image.clear(0);
  canvas.image.clearDamage();
  const std::vector<PixelPoint> tips = {{20, 10}, {10, 20}, {30, 20}};
  canvas.image.rays({20, 20}, tips, 0xFF);  // 11 + 11 + 11 pixels, the centre once: 31
  ASSERT_TRUE(canvas.image.changedPixels().has_value());
  EXPECT_EQ(canvas.image.changedPixels()->size(), 31u);
  canvas.image.clearDamage();

  canvas.image.clear(0);
  canvas.image.line(10, 20, 30, 20, 0xFF00);  // over the two level rays, and the centre
  ASSERT_TRUE(canvas.image.changedPixels().has_value());
  PointsByColour<Point> points;
  points.assign(canvas.image, *canvas.image.changedPixels());
  std::size_t black = 0, green = 0;
  for (const auto& group : points.groups()) {
    if (group.colour == 0) black += group.points.size();
    if (group.colour == 0xFF00) green += group.points.size();
  }
  EXPECT_EQ(green, 21u);
  EXPECT_EQ(black, 31u - 21u);  // only the upright ray goes black
}

// Whatever changed some other way makes the changes unknown until the next
// refresh after a clear, which sends the rectangles instead.
TEST(PointsByColour, ChangesMadeAnyOtherWayAreNotKnown) {
  struct Case {
    const char* what;
    void (*change)(PixelImage&);
  };
  const Case cases[] = {
      {"a pixel written directly", [](PixelImage& image) { image.pixels()[7] = 0xFF; }},
      {"damage added by hand", [](PixelImage& image) { image.addDamage({0, 0, 2, 2}); }},
      {"a clear in another colour", [](PixelImage& image) { image.clear(0x00FF00); }},
      {"more drawn than a full clear costs",
       [](PixelImage& image) {
         for (int y = 0; y < 30; y += 2) image.line(0, y, 39, y, 0xFF);
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Canvas canvas(40, 30);
    canvas.image.clear(0);
    canvas.image.clearDamage();
    c.change(canvas.image);
    EXPECT_FALSE(canvas.image.changedPixels().has_value());
    canvas.image.clearDamage();
    canvas.image.clear(0);
    canvas.image.clearDamage();
    EXPECT_TRUE(canvas.image.changedPixels().has_value());
  }
}

}  // namespace
}  // namespace noctaris
