/*
 * Checks where sprites land on the destination picture, which pixels they change, and what the
 * record holds afterwards, including after an error. The tests share a fixture with a 4 by 3
 * sprite whose corners are transparent, and compare the whole 40 by 30 destination with its
 * generated pattern plus at most one sprite. Draws pile up on that destination, so a test repaints
 * the pattern before a check that an earlier sprite would spoil.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "pictures/pictures.h"
#include "sprite_form.h"
#include "test_support.h"

namespace noctaris::pictures {
namespace {

using namespace test;

// A sprite with its mask built from the green corners:
//   . R R .
//   R B B R
//   . B B .
struct Drawing : SpriteForm {
  // Filled while the members are initialised, after the SpriteForm base is ready, so the
  // constructor body can pass its index to the mask builder.
  SpriteRecord record = create();
  Drawing() { buildSpriteMask(form, record.index, transparentGreen); }

  void resetDestination() { destination.setPicture(Bitmap::generate(40, 30, destinationAt)); }
  void offsetsAt(std::int16_t x, std::int16_t y) { scrollTo(view, background, x, y); }
};

// A 0 here marks a transparent corner, where the destination must show through; it does not mean
// that black is expected.
constexpr Colour spritePixels[3][4] = {{0, red, red, 0}, {red, blue, blue, red}, {0, blue, blue, 0}};

// The destination as it must be with the sprite's opaque pixels at (sx, sy)
// and nothing else drawn.
void expectSpriteAt(const Drawing& d, int sx, int sy) {
  int wrong = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x) {
      const int col = x - sx, row = y - sy;
      const bool onSprite = col >= 0 && col < 4 && row >= 0 && row < 3 && spritePixels[row][col] != 0;
      const Colour expected = onSprite ? spritePixels[row][col] : SpriteForm::destinationAt(x, y);
      // The count goes up only on a mismatch, and only the first three are described, so a
      // misplaced sprite doesn't flood the output; the total is still checked below.
      if (pixelAt(d.destination, x, y) != expected && wrong++ < 3)
        ADD_FAILURE() << "destination pixel (" << x << ", " << y << ") is 0x" << std::hex
                      << pixelAt(d.destination, x, y) << ", not 0x" << expected;
    }
  EXPECT_EQ(wrong, 0);
}

// (1000, 1000) lies outside the 40 by 30 destination, so every pixel is expected to keep its
// pattern.
void expectNothingDrawn(const Drawing& d) { expectSpriteAt(d, 1000, 1000); }

// The offset is subtracted first, then a coordinate below minus the sprite's size gets one
// background size added (30 across, 25 down). With X = 20 and x = 12, 12 - 20 = -8 is below -4 and
// becomes 22, while 8 - 10 = -2 stays.
TEST(DrawSprite, PlacesTheSpriteOnTheScrolledBackgroundWrappingOnlyTheLowSide) {
  const struct {
    const char* what;
    std::int16_t X, Y, x, y;
    int sx, sy;
  } cases[] = {
      {"no offset", 0, 0, 10, 20, 10, 20},
      {"the offset is taken off", 5, 0, 8, 3, 3, 3},
      {"just past the left edge is not wrapped", 0, 0, -4, 5, -4, 5},
      {"one more is moved right by the background's width", 0, 0, -5, 5, 25, 5},
      {"just past the top edge is not wrapped", 0, 0, 5, -3, 5, -3},
      {"one more is moved down by the background's height", 0, 0, 5, -4, 5, 21},
      {"far past the left edge moves once only", 0, 0, -100, 5, -70, 5},
      {"past the right edge is never wrapped", 0, 0, 1000, 5, 1000, 5},
      {"an offset takes it past the left edge only", 20, 10, 12, 8, 22, -2},
      {"offsets equal to the background's size", 30, 25, 0, 0, 0, 0},
  };
  Drawing d;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    d.resetDestination();
    d.offsetsAt(c.X, c.Y);
    drawSprite(d.form, d.record, c.x, c.y);
    // The record keeps the position asked for, before offset and wrap, because moveSprite and
    // restoreSpriteBackground work from it.
    EXPECT_EQ(d.record.x, c.x);
    EXPECT_EQ(d.record.y, c.y);
    expectSpriteAt(d, c.sx, c.sy);
  }
}

TEST(DrawSprite, ARecordNotFilledByCreationIsNeverDrawn) {
  Drawing d;
  d.offsetsAt(0, 0);
  // 1 is refused just as 0 is, so a plain nonzero test of this field would not do. A refused call
  // leaves the position alone too.
  for (std::int16_t loaded : {0, 1}) {
    SpriteRecord record = d.record;
    record.loaded = loaded;
    drawSprite(d.form, record, 10, 10);
    moveSprite(d.form, record, 10, 10);
    EXPECT_EQ(record.x, 0);
    EXPECT_EQ(record.y, 0);
  }
  SpriteRecord empty;
  drawSprite(d.form, empty, 10, 10);
  expectNothingDrawn(d);
}

// The mask pass blackens the sprite's opaque pixels and the image pass then ORs the colours in.
// Where only the image reaches, red mixes with the destination; where only the mask reaches, the
// pixel stays 0.
TEST(DrawSprite, TheMaskPassAndTheImagePassTakeTheirOwnSizes) {
  const auto D = SpriteForm::destinationAt;
  const struct {
    const char* what;
    std::int16_t maskWidth, imageWidth;
    Colour at10, at11, at12, at13, at13below;  // row 10 from x = 10, then (13, 11)
  } cases[] = {
      {"mask narrower: the image is laid over the destination beyond it",
       2, 4, D(10, 10), red, D(12, 10) | red, D(13, 10), D(13, 11) | red},
      {"image narrower: beyond it the holes stay black",
       4, 2, D(10, 10), red, 0, D(13, 10), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Drawing d;
    d.offsetsAt(0, 0);
    d.record.maskWidth = c.maskWidth;
    d.record.imageWidth = c.imageWidth;
    drawSprite(d.form, d.record, 10, 10);
    EXPECT_EQ(pixelAt(d.destination, 10, 10), c.at10);
    EXPECT_EQ(pixelAt(d.destination, 11, 10), c.at11);
    EXPECT_EQ(pixelAt(d.destination, 12, 10), c.at12);
    EXPECT_EQ(pixelAt(d.destination, 13, 10), c.at13);
    EXPECT_EQ(pixelAt(d.destination, 13, 11), c.at13below);
    EXPECT_EQ(pixelAt(d.destination, 11, 11), blue);
  }
}

TEST(DrawSprite, AnErrorComesAfterThePositionIsRecordedAndBeforeAnythingIsDrawn) {
  Drawing d;
  d.offsetsAt(5, 0);
  // -32768 - 5 doesn't fit in 16 bits, so taking off the offset overflows after x and y have been
  // stored.
  EXPECT_THROW(drawSprite(d.form, d.record, INT16_MIN, 7), OverflowError);
  EXPECT_EQ(d.record.x, INT16_MIN);
  EXPECT_EQ(d.record.y, 7);
  expectNothingDrawn(d);

  // A form without picBGOriginal serves until a wrap needs it.
  d.offsetsAt(0, 0);
  Form bare;
  drawSprite(bare, d.record, 10, 10);
  expectSpriteAt(d, 10, 10);
  d.resetDestination();
  // -10 is below -4, so this draw has to wrap and needs the background's width, which the bare
  // form cannot give.
  EXPECT_THROW(drawSprite(bare, d.record, -10, 10), ControlError);
  EXPECT_EQ(d.record.x, -10);
  EXPECT_EQ(d.record.y, 10);
  expectNothingDrawn(d);
}

TEST(MoveSprite, AddsToTheRecordedPosition) {
  Drawing d;
  d.offsetsAt(0, 0);
  moveSprite(d.form, d.record, 0, 0);
  expectSpriteAt(d, 0, 0);
  moveSprite(d.form, d.record, 5, 4);
  // Moving doesn't erase the sprite drawn at (5, 4), so it is cleared here before the whole
  // picture is compared.
  d.resetDestination();
  moveSprite(d.form, d.record, 3, -1);
  EXPECT_EQ(d.record.x, 8);
  EXPECT_EQ(d.record.y, 3);
  expectSpriteAt(d, 8, 3);

  drawSprite(d.form, d.record, INT16_MAX, 0);
  // The sum 32767 + 1 fails before the record is touched, unlike an overflow inside drawSprite,
  // which leaves the new position stored.
  EXPECT_THROW(moveSprite(d.form, d.record, 1, 0), OverflowError);
  EXPECT_EQ(d.record.x, INT16_MAX);
}

TEST(RestoreSpriteBackground, CopiesTheSaveSurfaceToTheRecordedPositionItself) {
  Drawing d;
  restoreSpriteBackground(d.record);  // never drawn: to (0, 0)
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(pixelAt(d.destination, x, y), saveColour) << x << ", " << y;
  EXPECT_EQ(pixelAt(d.destination, 4, 0), SpriteForm::destinationAt(4, 0));
  EXPECT_EQ(pixelAt(d.destination, 0, 3), SpriteForm::destinationAt(0, 3));

  // Drawn at 3 through the offset, restored at 8.
  d.resetDestination();
  d.offsetsAt(5, 0);
  // 8 - 5 puts the sprite in columns 3 to 6, while the restore ignores the offset and fills
  // columns 8 to 11, so the two don't overlap.
  drawSprite(d.form, d.record, 8, 2);
  restoreSpriteBackground(d.record);
  for (int y = 2; y < 5; ++y)
    for (int x = 8; x < 12; ++x) EXPECT_EQ(pixelAt(d.destination, x, y), saveColour) << x << ", " << y;
  EXPECT_EQ(pixelAt(d.destination, 4, 2), red);  // the sprite is still there
  EXPECT_EQ(pixelAt(d.destination, 12, 2), SpriteForm::destinationAt(12, 2));

  // A record creation never filled has no surfaces: nothing happens.
  d.resetDestination();
  restoreSpriteBackground(SpriteRecord{});
  expectNothingDrawn(d);
}

}  // namespace
}  // namespace noctaris::pictures
