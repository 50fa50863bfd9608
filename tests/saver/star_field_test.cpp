#include "saver/star_field.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <initializer_list>
#include <string>
#include <utility>
#include <vector>

#include "startup/headless/headless.h"

namespace noctaris {
namespace {

// Hands out the values a test scripts, in order, and complains when a tick
// asks for more than were scripted.
class ScriptedRandom final : public RandomSource {
 public:
  void script(std::initializer_list<double> values) { values_.insert(values_.end(), values); }
  bool exhausted() const { return values_.empty(); }
  double next() override {
    if (values_.empty()) {
      ADD_FAILURE() << "a random value was drawn that the test did not script";
      return 0.0;
    }
    const double v = values_.front();
    values_.pop_front();
    return v;
  }

 private:
  std::deque<double> values_;
};

class ConstantRandom final : public RandomSource {
 public:
  explicit ConstantRandom(double value) : value_(value) {}
  double next() override { return value_; }

 private:
  double value_;
};

struct NoHandlers final : platform::FormHandlers {};

// Borderless, so that the inner area is the whole form.
platform::FormStyle bareStyle() {
  platform::FormStyle style;
  style.borderStyle = 0;
  return style;
}

constexpr Rgb kBlack = rgb(0, 0, 0);
constexpr Rgb kYellow = rgb(255, 255, 0);
constexpr Rgb kWhite = rgb(255, 255, 255);

class StarFieldTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::reset();
    resize(1000, 800);
  }

  void resize(int width, int height) { form.move({0, 0, width, height}); }
  platform::Form::Impl& impl() { return form.impl(); }
  Rgb at(int x, int y) { return form.image().pixel(x, y); }

  int liveStars() const {
    int live = 0;
    for (const StarSlot& s : field.starTable) live += s.speed != 0;
    return live;
  }

  bool allBlack() {
    for (Rgb p : impl().pixels)
      if (p != kBlack) return false;
    return true;
  }

  StarSlot& place(int slot, StarSlot star) { return field.starTable[static_cast<std::size_t>(slot)] = star; }

  NoHandlers handlers;
  platform::Form form{handlers, bareStyle()};
  StarField field;
};

TEST_F(StarFieldTest, InitialiseFreesEverySlotAndTakesTheSettingsOrTheDefaults) {
  const struct {
    std::optional<SettingsValues> settings;
    int densityMode, colorMode;
  } cases[] = {
      {std::nullopt, 3, 0}, {SettingsValues{5, 2}, 5, 2}, {SettingsValues{0, 1}, 0, 1},
      {SettingsValues{6, 3}, 5, 3},  // above 5 is 5: the table has 256 slots
      {SettingsValues{255, 255}, 5, 255},
  };
  for (const auto& c : cases) {
    place(7, {10, 20, 3, 4, 5, 6});
    field.initialise(c.settings);
    EXPECT_EQ(liveStars(), 0);
    EXPECT_EQ(field.starTable[7].y, 20);  // only the speed is reset
    EXPECT_EQ(field.densityMode, c.densityMode);
    EXPECT_EQ(field.colorMode, c.colorMode);
  }
}

TEST_F(StarFieldTest, SpawnsOneStarATickInTheLowestFreeSlotFirstDrawnOnTheNextTick) {
  field.initialise(SettingsValues{1, 0});
  ScriptedRandom random;
  // x, speed, radius, angle, shade, in that order.
  random.script({0.1235, 0.9, 0.99, 0.26, 0.75});
  field.tick(form, random);
  EXPECT_TRUE(random.exhausted());
  const StarSlot& first = field.starTable[0];
  EXPECT_EQ(first.x, 123);
  EXPECT_EQ(first.y, -10);
  EXPECT_EQ(first.speed, 4);  // Int(0.9 * 800 / 200) + 1
  EXPECT_EQ(first.radius, 10);
  EXPECT_EQ(first.angle, 18);
  EXPECT_EQ(first.shade, 150);
  EXPECT_EQ(liveStars(), 1);
  EXPECT_EQ(field.spawnHold, 0);
  EXPECT_TRUE(allBlack());

  // Slot 0 now draws (its ray at 90 degrees reaches row 0) and jitters; slot 1
  // takes the tick's one new star.
  random.script({0.5, 0.5, 0.0, 0.0, 0.0, 0.0});
  field.tick(form, random);
  EXPECT_TRUE(random.exhausted());
  EXPECT_EQ(at(123, 0), kYellow);
  EXPECT_EQ(field.starTable[0].y, -6);
  EXPECT_EQ(field.starTable[0].angle, 29);
  EXPECT_EQ(field.starTable[1].speed, 1);
  EXPECT_EQ(liveStars(), 2);

  // A freed slot below a live one is the next to fill; the slot after the
  // live one waits for a later tick.
  field.starTable[0].speed = 0;
  random.script({0.7005, 0.0, 0.0, 0.0, 0.0, /* slot 1's jitter */ 0.5});
  field.tick(form, random);
  EXPECT_TRUE(random.exhausted());
  EXPECT_EQ(field.starTable[0].x, 700);
  EXPECT_EQ(field.starTable[0].speed, 1);
  EXPECT_EQ(field.starTable[2].speed, 0);
}

TEST_F(StarFieldTest, TheModeDecidesHowManySlotsFill) {
  const struct {
    std::uint8_t mode;
    int slots;
  } cases[] = {{0, 1}, {1, 52}, {2, 103}, {3, 154}, {4, 205}, {5, 256}, {6, 256}, {255, 256}};
  resize(100, 400);  // at speed 1 a star lives 411 ticks, longer than the test runs
  ConstantRandom random(0.0);
  for (const auto& c : cases) {
    field.initialise(SettingsValues{c.mode, 0});
    for (int t = 1; t <= 300; ++t) {
      field.tick(form, random);
      ASSERT_EQ(liveStars(), std::min(t, c.slots)) << "mode " << int(c.mode) << " tick " << t;
    }
    for (int i = c.slots; i < StarField::kSlots; ++i) EXPECT_EQ(field.starTable[i].speed, 0) << i;
  }
}

TEST_F(StarFieldTest, AStarIsFreedOnlyWhenItsCentrePassesTheInnerHeight) {
  resize(300, 100);
  field.initialise(SettingsValues{0, 0});
  ConstantRandom random(0.5);  // a jitter of 0
  place(0, {150, 98, 2, 3, 0, 0});
  field.tick(form, random);
  EXPECT_EQ(field.starTable[0].y, 100);
  EXPECT_EQ(field.starTable[0].speed, 2);  // on the last row: still live
  field.tick(form, random);
  EXPECT_EQ(field.starTable[0].y, 102);
  EXPECT_EQ(field.starTable[0].speed, 0);

  // Far beyond a side edge a star goes on falling.
  place(0, {-500, 10, 1, 3, 0, 0});
  field.tick(form, random);
  EXPECT_EQ(field.starTable[0].speed, 1);
  place(0, {5000, 10, 1, 3, 0, 0});
  field.tick(form, random);
  EXPECT_EQ(field.starTable[0].speed, 1);
}

TEST_F(StarFieldTest, SpawnSpeedGrowsWithTheInnerHeightAndIsNeverZero) {
  const struct {
    int height;
    double random;
    int speed;
  } cases[] = {{100, 0.999, 1}, {199, 0.999, 1}, {200, 0.999, 1}, {400, 0.5, 2},
               {768, 0.0, 1},   {768, 0.999, 4}, {1080, 0.999, 6}, {2160, 0.999, 11}};
  for (const auto& c : cases) {
    resize(640, c.height);
    field.initialise(SettingsValues{0, 0});
    ScriptedRandom random;
    random.script({0.5, c.random, 0.0, 0.0, 0.0});
    field.tick(form, random);
    EXPECT_EQ(field.starTable[0].speed, c.speed) << c.height << " " << c.random;
  }
  // On a screen under 200 pixels the slowest star still falls.
  resize(320, 150);
  field.initialise(SettingsValues{0, 0});
  ConstantRandom random(0.999);
  field.tick(form, random);
  field.tick(form, random);
  EXPECT_EQ(field.starTable[0].y, -9);
}

TEST_F(StarFieldTest, FiveRaysAtSeventyTwoDegreesFromTheAngleWithTheClassicFactor) {
  // Radius 5 at angle 12, drawn around (5, 5). With pi / 180 instead of
  // 3.14 / 180 the last ray would end one pixel further right.
  const char* expected[] = {
      "...........",  //
      "..#....#...",  //
      "...#...#...",  //
      "....#.#....",  //
      "....#.#....",  //
      "....####...",  //
      "..##.#..###",  //
      "##...#.....",  //
      "......#....",  //
      "......#....",  //
      "......#....",  //
  };
  resize(11, 11);
  field.initialise(SettingsValues{0, 0});
  place(0, {5, 5, 1, 5, 12, 0});
  ConstantRandom random(0.5);
  field.tick(form, random);
  for (int y = 0; y < 11; ++y) {
    std::string row;
    for (int x = 0; x < 11; ++x) row += at(x, y) == kBlack ? '.' : '#';
    EXPECT_EQ(row, expected[y]) << "row " << y;
  }
  // Drawn where the star was, then moved.
  EXPECT_EQ(field.starTable[0].y, 6);
  EXPECT_EQ(field.starTable[0].angle, 23);
}

TEST_F(StarFieldTest, SchemeZeroAlternatesYellowAndWhiteAsTheStarSpins) {
  field.initialise(SettingsValues{0, 0});
  place(0, {200, 100, 1, 5, 4, 0});
  ConstantRandom random(0.5);
  const Rgb expected[] = {kYellow, kWhite, kYellow, kWhite, kYellow};
  for (Rgb colour : expected) {
    const StarSlot star = field.starTable[0];
    field.tick(form, random);
    EXPECT_EQ(at(star.x, star.y), colour) << "angle " << int(star.angle);
  }
}

TEST_F(StarFieldTest, SchemeOneDrawsABrightPaletteColourBeforeTheJitter) {
  field.initialise(SettingsValues{0, 1});
  place(0, {200, 100, 1, 5, 4, 0});
  const struct {
    double colour, jitter;
    Rgb expected;
    int dx;
  } steps[] = {
      {0.0, 0.0, rgb(128, 128, 128), -3},  // 8, grey
      {0.13, 0.99, rgb(0, 0, 255), +3},    // 9, blue
      {0.25, 0.5, rgb(0, 255, 0), 0},      // 10, green
      {0.5, 0.5, rgb(255, 0, 0), 0},       // 12, red
      {0.999, 0.3, rgb(255, 255, 255), -1},  // 15, white
  };
  ScriptedRandom random;
  for (const auto& s : steps) {
    const StarSlot star = field.starTable[0];
    random.script({s.colour, s.jitter});
    field.tick(form, random);
    EXPECT_EQ(at(star.x, star.y), s.expected) << s.colour;
    EXPECT_EQ(field.starTable[0].x, star.x + s.dx) << s.jitter;
  }
  EXPECT_TRUE(random.exhausted());
}

TEST_F(StarFieldTest, SchemeTwoRisesAndFallsThroughShadesOfYellow) {
  const struct {
    std::uint8_t shade;
    int level;
    std::uint8_t next;
  } cases[] = {{0, 155, 11}, {50, 205, 61}, {99, 254, 110}, {100, 255, 111}, {150, 205, 161}, {199, 156, 10},
               {195, 160, 6}};
  ConstantRandom random(0.5);
  for (const auto& c : cases) {
    field.initialise(SettingsValues{0, 2});
    place(0, {200, 100, 1, 5, 4, c.shade});
    field.tick(form, random);
    EXPECT_EQ(at(200, 100), rgb(c.level, c.level, 0)) << int(c.shade);
    EXPECT_EQ(field.starTable[0].shade, c.next) << int(c.shade);
  }

  // Over one period the level climbs to its top and falls back.
  field.initialise(SettingsValues{0, 2});
  place(0, {200, 100, 1, 5, 4, 0});
  std::vector<int> levels;
  for (int t = 0; t < 200; ++t) {
    const StarSlot star = field.starTable[0];
    field.tick(form, random);
    levels.push_back(static_cast<int>(at(star.x, star.y) >> 16));
  }
  EXPECT_EQ(*std::min_element(levels.begin(), levels.end()), 155);
  EXPECT_EQ(*std::max_element(levels.begin(), levels.end()), 255);
  EXPECT_LT(levels[0], levels[4]);  // shades 0, 11, 22, 33, 44: rising
  EXPECT_GT(levels[9], levels[12]);  // shades 99 and 132: past the top, falling
}

TEST_F(StarFieldTest, SchemesAboveTwoDrawBlackOnBlackWhileTheStarsMove) {
  ConstantRandom random(0.5);
  for (std::uint8_t colour : {3, 100, 255}) {
    headless::reset();
    resize(400, 300);
    field.initialise(SettingsValues{5, colour});
    for (int t = 0; t < 100; ++t) field.tick(form, random);
    EXPECT_EQ(liveStars(), 100) << int(colour);
    EXPECT_GT(field.starTable[0].y, 0) << int(colour);
    EXPECT_TRUE(allBlack()) << int(colour);
    EXPECT_EQ(impl().screenPixels, impl().pixels) << int(colour);
  }
}

// The incremental clear and refresh against a full clear and a full copy on
// every tick: the image and the screen must not differ by a single pixel.
// Returns whether anything was drawn at all.
bool expectIncrementalEqualsFull(platform::Form& form, int width, int height, std::uint8_t mode, std::uint8_t colour) {
  headless::reset();
  form.move({0, 0, width, height});
  NoHandlers other;
  platform::Form full(other, bareStyle());
  full.move({0, 0, width, height});
  StarField fast, reference;
  fast.initialise(SettingsValues{mode, colour});
  reference.initialise(SettingsValues{mode, colour});
  ProgramRandom fastRandom, referenceRandom;
  fastRandom.seed(1000 + colour);
  referenceRandom.seed(1000 + colour);
  bool drewSomething = false;
  for (int t = 0; t < 3000; ++t) {
    // A fresh image over the same pixels knows nothing of what was drawn:
    // its clear fills everything and its refresh copies everything.
    full.impl().image = PixelImage(full.impl().pixels.data(), width, height);
    fast.tick(form, fastRandom);
    reference.tick(full, referenceRandom);
    const auto& pixels = form.impl().pixels;
    EXPECT_EQ(pixels, full.impl().pixels) << width << 'x' << height << " colour " << int(colour) << " tick " << t;
    EXPECT_EQ(form.impl().screenPixels, full.impl().pixels) << width << 'x' << height << " tick " << t;
    if (pixels != full.impl().pixels || form.impl().screenPixels != full.impl().pixels) return drewSomething;
    drewSomething = drewSomething || std::any_of(pixels.begin(), pixels.end(), [](Rgb p) { return p != kBlack; });
  }
  return drewSomething;
}

// A small screen makes stars overlap and cross every edge.
TEST_F(StarFieldTest, RedrawingOnlyWhatChangedLooksExactlyLikeAFullRedraw) {
  for (const auto& [width, height] : {std::pair{160, 120}, std::pair{641, 97}})
    for (std::uint8_t colour : {0, 1, 2, 3})
      EXPECT_EQ(expectIncrementalEqualsFull(form, width, height, 5, colour), colour != 3) << int(colour);
}

// Screens a star covers whole or mostly, where every star lies across an edge
// or drifts off to the side and stays live there, and one star alone.
TEST_F(StarFieldTest, OnTinyAndNarrowScreensOnlyWhatChangedIsRedrawnToo) {
  const struct {
    int width, height;
    std::uint8_t mode;
  } cases[] = {{1, 1, 5}, {2, 3, 5}, {5, 40, 5}, {3, 400, 2}, {400, 4, 5}, {160, 120, 0}, {12, 12, 0}};
  for (const auto& c : cases)
    EXPECT_TRUE(expectIncrementalEqualsFull(form, c.width, c.height, c.mode, 0)) << c.width << 'x' << c.height;
}

}  // namespace
}  // namespace noctaris
