/*
 * Checks scrollBackground, which adds a step to the offsets bgOffsetX and bgOffsetY, wraps them at
 * the source's edges and copies the source to the view in up to four pieces. The offsets are
 * shared by all views and outlive a test, so tests that check them or the drawn position first set
 * them with scrollTo. Results are judged by the offsets, by the view's pixels and, on the portable
 * backend, by the recorded block copies. The overflow tests fix what has already been stored or
 * drawn when an exception leaves the call.
 */
#include <gtest/gtest.h>

#include <climits>
#include <vector>

#include "pictures/pictures.h"
#include "test_support.h"

namespace noctaris::pictures {
namespace {

using test::clear;
using test::makeBox;
using test::pixelAt;
using test::scrollTo;

// Its blue part is 0xEE while background pixels have 0x40, so a pixel that was never drawn cannot
// pass for background.
constexpr Colour unpainted = rgbColour(0xEE, 0x11, 0xEE);
constexpr int W = 100, H = 80;

// Every pixel of the background tells where it came from.
Colour backgroundAt(int x, int y) { return rgbColour(x, y, 0x40); }

// The form is declared first because the boxes are made in it, and members are initialised in
// order of declaration.
struct Scene {
  Form form;
  PictureBox& source = makeBox(form, "picBGOriginal", W, H);
  PictureBox& view = makeBox(form, "picView", 40, 30, unpainted);
  Scene() { source.setPicture(Bitmap::generate(W, H, backgroundAt)); }
};

// The view must show the background from (X, Y) on, continuing from the
// opposite edge: X = W shows what X = 0 does.
void expectViewShows(const PictureBox& view, int X, int Y) {
  // The counter goes up on a mismatch alone, since && skips the right side otherwise. The first
  // three wrong pixels are reported in detail and the rest are just counted.
  int wrong = 0;
  for (int y = 0; y < 30; ++y)
    for (int x = 0; x < 40; ++x)
      if (pixelAt(view, x, y) != backgroundAt((X + x) % W, (Y + y) % H) && wrong++ < 3)
        ADD_FAILURE() << "view pixel (" << x << ", " << y << ") is 0x" << std::hex << pixelAt(view, x, y);
  EXPECT_EQ(wrong, 0);
}

// One block copy: where it lands in the view, its size, and where it starts in the source. A width
// or height of 0 is kept, because such a copy is recorded too.
struct Piece {
  int viewX, viewY, width, height, sourceX, sourceY;
};

// An offset wraps when it falls below 0 or passes the size, not when it equals it. From 98 a step
// of 2 gives 100, which stays, while 3 gives 101 - 100 = 1. From 0 a step of -1 gives -1 + 100 =
// 99.
TEST(ScrollBackground, RedrawsTheViewFromTheWrappedOffsetsPieceByPiece) {
  const struct {
    const char* what;
    std::int16_t fromX, fromY, dx, dy;
    std::int16_t X, Y;
    std::vector<Piece> pieces;
  } cases[] = {
      {"no step: one piece from the top-left corner", 0, 0, 0, 0, 0, 0, {{0, 0, 40, 30, 0, 0}}},
      {"left of 0 wraps to the right edge", 0, 0, -1, 0, 99, 0, {{0, 0, 1, 30, 99, 0}, {1, 0, 39, 30, 0, 0}}},
      {"an offset equal to the width stays", 98, 0, 2, 0, 100, 0, {{0, 0, 0, 30, 100, 0}, {0, 0, 40, 30, 0, 0}}},
      {"past the width wraps", 98, 0, 3, 0, 1, 0, {{0, 0, 40, 30, 1, 0}}},
      {"ending on the right edge does not cross it", 50, 0, 10, 0, 60, 0, {{0, 0, 40, 30, 60, 0}}},
      {"above 0 wraps to the bottom edge", 0, 0, 0, -1, 0, 79, {{0, 0, 40, 1, 0, 79}, {0, 1, 40, 29, 0, 0}}},
      {"an offset equal to the height stays", 0, 78, 0, 2, 0, 80, {{0, 0, 40, 0, 0, 80}, {0, 0, 40, 30, 0, 0}}},
      {"past the height wraps", 0, 78, 0, 3, 0, 1, {{0, 0, 40, 30, 0, 1}}},
      {"ending on the bottom edge does not cross it", 0, 40, 0, 10, 0, 50, {{0, 0, 40, 30, 0, 50}}},
      {"both edges: four pieces, the corner third",
       0, 0, 70, 60, 70, 60,
       {{0, 0, 30, 20, 70, 60}, {30, 0, 10, 20, 0, 60}, {30, 20, 10, 10, 0, 0}, {0, 20, 30, 10, 70, 0}}},
      {"both edges through the low side",
       0, 0, -5, -5, 95, 75,
       {{0, 0, 5, 5, 95, 75}, {5, 0, 35, 5, 0, 75}, {5, 5, 35, 25, 0, 0}, {0, 5, 5, 25, 95, 0}}},
  };
  Scene s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    scrollTo(s.view, s.source, c.fromX, c.fromY);
    // Wipes the view, so pixels left from an earlier position cannot hide a piece that is not
    // drawn.
    clear(s.view);
#if NOCTARIS_PICTURES_PORTABLE
    // The log is shared, so it is emptied here and records during the one call under test.
    auto& log = portable::blitLog();
    log.calls.clear();
    log.recording = true;
#endif
    scrollBackground(s.view, s.source, c.dx, c.dy);
    EXPECT_EQ(bgOffsetX, c.X);
    EXPECT_EQ(bgOffsetY, c.Y);
    expectViewShows(s.view, c.X, c.Y);
#if NOCTARIS_PICTURES_PORTABLE
    log.recording = false;
    std::vector<portable::Blit> expected;
    for (const Piece& p : c.pieces)
      expected.push_back({s.view.hdc(), p.viewX, p.viewY, p.width, p.height, s.source.hdc(), p.sourceX, p.sourceY,
                          os::srcCopy});
    // The order counts as well as the contents: top left, top right, bottom right, bottom left. At
    // offsets 70 and 60 the first piece is 100 - 70 = 30 wide and 80 - 60 = 20 high, and the
    // others start where it ends.
    EXPECT_EQ(log.calls, expected);
#endif
  }
}

TEST(ScrollBackground, PiecesAreRoundedAsAWholeHalvesToEven) {
#if !NOCTARIS_PICTURES_PORTABLE
  GTEST_SKIP() << "the pieces are seen through the portable backend's record of block copies";
#else
  Scene s;
  scrollTo(s.view, s.source, 2, 0);
  // In characters the source is 12.5 x 5 (120 and 240 twips, 15 twips a
  // pixel), so the pieces' sizes are fractions before they are rounded.
  s.source.setScaleMode(4);
  auto& log = portable::blitLog();
  log.recording = true;
  scrollBackground(s.view, s.source, 0, 0);
  log.recording = false;
  const auto v = s.view.hdc(), src = s.source.hdc();
  // The second piece starts at 10.5, rounded to 10, and is 30 wide, so the pieces still meet and
  // end at 40. The lower two are 30 - 5 = 25 high although the source counts just 5 characters.
  const std::vector<portable::Blit> expected = {
      {v, 0, 0, 10, 5, src, 2, 0, os::srcCopy},    // 12.5 - 2 = 10.5 gives 10
      {v, 10, 0, 30, 5, src, 0, 0, os::srcCopy},   // 40 - 10.5 = 29.5 gives 30
      {v, 10, 5, 30, 25, src, 0, 0, os::srcCopy},
      {v, 0, 5, 10, 25, src, 2, 0, os::srcCopy},
  };
  EXPECT_EQ(log.calls, expected);
#endif
}

TEST(ScrollBackground, ASourceWithoutPixelsLeavesTheViewAsItWas) {
  Form form;
  PictureBox& source = makeBox(form, "picBGOriginal", 0, 0);
  PictureBox& view = makeBox(form, "picView", 3, 2, unpainted);
  scrollBackground(view, source, 0, 0);
  EXPECT_EQ(test::pixelsOf(view, 3, 2), std::vector<Colour>(6, unpainted));
}

TEST(ScrollBackground, OffsetsBelongToTheProgramNotToAView) {
  Scene s;
  PictureBox& other = makeBox(s.form, "picOther", 40, 30, unpainted);
  scrollTo(s.view, s.source, 0, 0);
  scrollBackground(s.view, s.source, 7, 3);
  scrollBackground(other, s.source, 2, 1);
  // The steps add up across views: 7 + 2 = 9 and 3 + 1 = 4. The second view therefore opens at (9,
  // 4), not at (2, 1).
  EXPECT_EQ(bgOffsetX, 9);
  EXPECT_EQ(bgOffsetY, 4);
  expectViewShows(other, 9, 4);
  expectViewShows(s.view, 7, 3);  // untouched by the other view's call
}

TEST(ScrollBackground, AStepLargerThanTheSourceWrapsOnlyOnce) {
  Scene s;
  scrollTo(s.view, s.source, 0, 0);
  scrollBackground(s.view, s.source, 250, -200);
  // The size is added or taken off once, not by remainder: 250 - 100 = 150 and -200 + 80 = -120.
  // Both offsets stay outside the source.
  EXPECT_EQ(bgOffsetX, 150);
  EXPECT_EQ(bgOffsetY, -120);
}

TEST(ScrollBackground, AStepThatOverflowsKeepsItsOffsetAndCopiesNothing) {
  Scene s;
  scrollTo(s.view, s.source, 10, 10);
  clear(s.view);
  // 10 + 32767 does not fit 16 bits, so the sum is never stored and X keeps 10.
  EXPECT_THROW(scrollBackground(s.view, s.source, INT16_MAX, 0), OverflowError);
  EXPECT_EQ(bgOffsetX, 10);
  EXPECT_EQ(bgOffsetY, 10);
  // Y's step overflows after X has been stepped.
  EXPECT_THROW(scrollBackground(s.view, s.source, 5, INT16_MAX), OverflowError);
  // X was stored as 10 + 5 = 15 before Y's sum failed, and it is not rolled back.
  EXPECT_EQ(bgOffsetX, 15);
  EXPECT_EQ(bgOffsetY, 10);
  EXPECT_EQ(pixelAt(s.view, 0, 0), unpainted);
  EXPECT_EQ(pixelAt(s.view, 39, 29), unpainted);
}

TEST(ScrollBackground, AWrapThatOverflowsLeavesTheSteppedOffset) {
  Scene s;
  scrollTo(s.view, s.source, 0, 0);
  clear(s.view);
  // 2200 pixels are 33000 twips, past 16 bits: -1 + 33000 does not fit.
  PictureBox& wide = makeBox(s.form, "picWide", 2200, 1);
  wide.setScaleMode(scaleTwips);
  EXPECT_THROW(scrollBackground(s.view, wide, -1, 0), OverflowError);
  // The step is stored before the wrap is worked out, so -1 remains when the wrap fails.
  EXPECT_EQ(bgOffsetX, -1);
  EXPECT_EQ(bgOffsetY, 0);
  EXPECT_EQ(pixelAt(s.view, 0, 0), unpainted);
}

TEST(ScrollBackground, PiecesCopiedBeforeAnOverflowStay) {
  Scene s;
  scrollTo(s.view, s.source, 0, 0);
  // A view 2300 pixels wide measured in twips: its second piece would be
  // 34400 wide, so only the first, the source's 100 columns, is copied.
  PictureBox& view = makeBox(s.form, "picTwipsView", 2300, 10, unpainted);
  view.setScaleMode(scaleTwips);
  EXPECT_THROW(scrollBackground(view, s.source, 0, 0), OverflowError);
  for (int x : {0, 50, 99}) EXPECT_EQ(pixelAt(view, x, 9), backgroundAt(x, 9)) << "column " << x;
  // Column 100 is where the second piece would begin. The overflow comes up while that piece is
  // prepared, after the first has been copied.
  EXPECT_EQ(pixelAt(view, 100, 0), unpainted);
  EXPECT_EQ(pixelAt(view, 2299, 9), unpainted);
}

}  // namespace
}  // namespace noctaris::pictures
