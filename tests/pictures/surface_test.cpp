// The system calls on surfaces. Run on real GDI too, these cases are what
// tie the portable backend's pixels to Windows'.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/pictures.h"
#include "test_support.h"

namespace noctaris::pictures {
namespace {

using test::makeBox;
using test::pixelAt;

// Letters have 0x01 as their blue part and this has 0x30, so no copied letter can look unpainted.
constexpr Colour unpainted = rgbColour(0x10, 0x20, 0x30);

// Source pixel (x, y) of a 4 x 4 source is the letter 'a' + x + 4y.
Colour letterColour(char letter) { return rgbColour(letter, 0x80, 0x01); }

// The 4 x 4 destination as four rows of letters, '.' where it is unpainted.
std::vector<std::string> lettersOf(const PictureBox& box) {
  std::vector<std::string> rows;
  for (int y = 0; y < 4; ++y) {
    std::string row;
    for (int x = 0; x < 4; ++x) {
      const Colour c = pixelAt(box, x, y);
      // Red is the low byte of a colour, so it gives the letter back. The full colour is then
      // rebuilt from it and compared, and a pixel that matches neither a letter nor the unpainted
      // colour shows as '?'.
      row += c == unpainted ? '.' : c == letterColour(static_cast<char>(c & 0xFF)) ? static_cast<char>(c & 0xFF) : '?';
    }
    rows.push_back(row);
  }
  return rows;
}

// A source lettered a to p, row by row, and an unpainted destination of the same size. The form
// comes first because both boxes are created in it.
struct Pair {
  Form form;
  PictureBox& source = makeBox(form, "picSource", 4, 4);
  PictureBox& destination = makeBox(form, "picDestination", 4, 4, unpainted);
  Pair() {
    source.setPicture(Bitmap::generate(4, 4, [](int x, int y) { return letterColour(static_cast<char>('a' + x + 4 * y)); }));
  }
};

// Clipping one side moves the other along with it: a block placed at (-1, -1) puts source pixel
// (1, 1), the letter f, at (0, 0). With x = 3 and width -2 the block covers destination columns 2
// and 3. Its source, given as 2, covers columns 1 and 2, hence b and c.
TEST(Surfaces, BitBltClipsToBothSurfaces) {
  const struct {
    const char* what;
    int x, y, width, height, sourceX, sourceY;
    std::vector<std::string> expected;
  } cases[] = {
      {"inside both", 1, 1, 2, 2, 0, 0, {"....", ".ab.", ".ef.", "...."}},
      {"starting left of and above the destination", -1, -1, 3, 3, 0, 0, {"fg..", "jk..", "....", "...."}},
      {"running past the destination", 2, 2, 4, 4, 0, 0, {"....", "....", "..ab", "..ef"}},
      {"starting left of and above the source", 0, 0, 3, 3, -1, -1, {"....", ".ab.", ".ef.", "...."}},
      {"running past the source", 0, 0, 3, 3, 2, 2, {"kl..", "op..", "....", "...."}},
      {"a negative width takes the block ending on the points", 3, 0, -2, 1, 2, 0, {"..bc", "....", "....", "...."}},
      {"a negative height likewise", 0, 3, 1, -2, 0, 2, {"....", "....", "e...", "i..."}},
      {"zero width", 0, 0, 0, 4, 0, 0, {"....", "....", "....", "...."}},
      {"wholly outside the source", 0, 0, 2, 2, 4, 0, {"....", "....", "....", "...."}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // A fresh pair for each case, so letters copied by the one before cannot remain.
    Pair p;
    os::BitBlt(p.destination.hdc(), c.x, c.y, c.width, c.height, p.source.hdc(), c.sourceX, c.sourceY, os::srcCopy);
    EXPECT_EQ(lettersOf(p.destination), c.expected);
  }
}

TEST(Surfaces, BitBltWithinOneSurfaceReadsTheBlockBeforeWriting) {
  Pair p;
  // Copying pixel by pixel from the left would read what it had just written and give aaaa;
  // reading the block first gives aabc.
  os::BitBlt(p.source.hdc(), 1, 0, 3, 1, p.source.hdc(), 0, 0, os::srcCopy);
  // Here the rows overlap. Copied from the top down in place, the last row would become ghlp
  // instead of jklp.
  os::BitBlt(p.source.hdc(), 0, 2, 3, 2, p.source.hdc(), 1, 1, os::srcCopy);
  os::BitBlt(p.destination.hdc(), 0, 0, 4, 4, p.source.hdc(), 0, 0, os::srcCopy);
  EXPECT_EQ(lettersOf(p.destination), (std::vector<std::string>{"aabc", "efgh", "fghl", "jklp"}));
}

// The mixed pair shows that bits are combined one by one: 0x123456 with 0xA5C30F gives 0x000006
// for srcAnd and 0xB7F75F for srcPaint. Black clears under srcAnd and changes nothing under
// srcPaint, while white changes nothing under srcAnd.
TEST(Surfaces, RasterOperationsCombineEveryBit) {
  const struct {
    std::uint32_t operation;
    Colour destination, source, expected;
  } cases[] = {
      {os::srcCopy, 0x123456, 0xA5C30F, 0xA5C30F},
      {os::srcAnd, 0x123456, 0xA5C30F, 0x123456 & 0xA5C30F},
      {os::srcAnd, 0xFFFFFF, 0x000000, 0x000000},
      {os::srcAnd, 0x654321, 0xFFFFFF, 0x654321},
      {os::srcPaint, 0x123456, 0xA5C30F, 0x123456 | 0xA5C30F},
      {os::srcPaint, 0x000000, 0x654321, 0x654321},
      {os::srcPaint, 0x654321, 0x000000, 0x654321},
  };
  Form form;
  PictureBox& source = makeBox(form, "picSource", 1, 1);
  PictureBox& destination = makeBox(form, "picDestination", 1, 1);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << std::hex << "operation 0x" << c.operation << " on 0x" << c.destination
                                    << " with 0x" << c.source);
    // Both pixels are set anew for each case, because the boxes are shared and the last operation
    // has changed the destination.
    os::SetPixel(source.hdc(), 0, 0, c.source);
    os::SetPixel(destination.hdc(), 0, 0, c.destination);
    EXPECT_NE(os::BitBlt(destination.hdc(), 0, 0, 1, 1, source.hdc(), 0, 0, c.operation), 0);
    EXPECT_EQ(pixelAt(destination, 0, 0), c.expected);
  }
}

TEST(Surfaces, PixelsOutsideTheSurfaceAreInvalidAndCannotBeSet) {
  Form form;
  PictureBox& box = makeBox(form, "picBox", 3, 2, unpainted);
  // Inside the surface the call returns the colour it has set.
  EXPECT_EQ(os::SetPixel(box.hdc(), 2, 1, 0xABCDEF), 0xABCDEFu);
  EXPECT_EQ(pixelAt(box, 2, 1), 0xABCDEFu);
  // One point past each edge, then one past the corner.
  for (auto [x, y] : {std::pair{-1, 0}, {0, -1}, {3, 0}, {0, 2}, {3, 2}}) {
    SCOPED_TRACE(testing::Message() << "(" << x << ", " << y << ")");
    EXPECT_EQ(pixelAt(box, x, y), os::clrInvalid);
    os::SetPixel(box.hdc(), x, y, 0x123456);  // its result outside differs: Wine gives the colour, Windows says -1
  }
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 3; ++x) {
      // Skips the one pixel set above. The others must be untouched: a write to (3, 0) that was
      // not clipped could land on (0, 1), the next pixel in row order.
      if (x == 2 && y == 1) continue;
      EXPECT_EQ(pixelAt(box, x, y), unpainted) << "(" << x << ", " << y << ")";
    }
  // No device context at all: every call fails.
  EXPECT_EQ(os::GetPixel(0, 0, 0), os::clrInvalid);
  EXPECT_EQ(os::BitBlt(0, 0, 0, 1, 1, box.hdc(), 0, 0, os::srcCopy), 0);
}

TEST(Surfaces, ASurfaceWithoutPixelsHasNoneToWriteReadOrCopy) {
  Form form;
  PictureBox& none = makeBox(form, "picNone", 0, 0);
  PictureBox& alsoNone = makeBox(form, "picAlsoNone", 0, 0);
  PictureBox& noWidth = makeBox(form, "picNoWidth", 0, 3);
  PictureBox& noHeight = makeBox(form, "picNoHeight", 3, 0);
  PictureBox& red = makeBox(form, "picRed", 1, 1, rgbColour(200, 0, 0));
  // Covers no size at all, twice, and each way of having just one side of 0.
  PictureBox* empty[] = {&none, &alsoNone, &noWidth, &noHeight};
  // Writes go nowhere: not into a pixel that another such surface shows.
  for (PictureBox* box : empty) {
    // All surfaces are written before the first is read, so a pixel shared between two of them
    // would show up whichever was written last.
    os::BitBlt(box->hdc(), 0, 0, 1, 1, red.hdc(), 0, 0, os::srcCopy);
    os::SetPixel(box->hdc(), 0, 0, 0x123456);
  }
  for (PictureBox* box : empty) {
    SCOPED_TRACE(box->name());
    EXPECT_EQ(pixelAt(*box, 0, 0), os::clrInvalid);
    Pair p;
    os::BitBlt(p.destination.hdc(), 0, 0, 4, 4, box->hdc(), 0, 0, os::srcCopy);
    // Copying from a surface without pixels leaves the destination as it was instead of filling it
    // with some colour.
    EXPECT_EQ(lettersOf(p.destination), (std::vector<std::string>{"....", "....", "....", "...."}));
  }
}

}  // namespace
}  // namespace noctaris::pictures
