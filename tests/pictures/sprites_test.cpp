/*
 * Checks createSprite, which loads one member each into the image, mask and save arrays and fills
 * a SpriteRecord, and buildSpriteMask, which turns a transparent colour into a mask. Each test
 * works on a SpriteForm. The index comes from the global spriteCount, which is not reset between
 * forms, so tests that rely on exact indexes insist on a count of 0 and the others go by
 * record.index. Several tests stop an operation midway and pin down which record fields, members
 * and pixels were already changed, so they also fix the order of steps.
 */
#include <gtest/gtest.h>

#include <vector>

#include "pictures/pictures.h"
#include "sprite_form.h"
#include "test_support.h"

namespace noctaris::pictures {
namespace {

using namespace test;

constexpr Colour white = 0xFFFFFF;

TEST(CreateSprite, FillsTheRecordAndPlacesNewMembersBelowMemberZero) {
  ASSERT_EQ(spriteCount, 0) << needsOwnProcess();
  SpriteForm f;
  const SpriteRecord record = f.create(7);

  EXPECT_EQ(spriteCount, 1);
  EXPECT_EQ(record.index, 1);
  EXPECT_EQ(record.loaded, -1);
  EXPECT_EQ(record.x, 0);
  EXPECT_EQ(record.y, 0);
  EXPECT_EQ(record.margin, 7);
  PictureBox& image = f.images[1];
  PictureBox& mask = f.masks[1];
  PictureBox& save = f.saves[1];
  for (PictureBox* member : {&image, &mask, &save}) {
    EXPECT_FLOAT_EQ(member->Left(), 10);
    // New members go 1500 below member 0 for each index: 20 + 1 * 1500 = 1520 here.
    EXPECT_FLOAT_EQ(member->Top(), 20 + 1500);
  }
  for (PictureBoxArray* set : {&f.images, &f.masks, &f.saves}) {
    EXPECT_FLOAT_EQ((*set)[0].Top(), 20);
    EXPECT_FLOAT_EQ((*set)[0].Width(), 2);
  }
  EXPECT_TRUE(image.Visible());
  EXPECT_TRUE(mask.Visible());
  // Loaded members start hidden. The image and the mask are then shown, while the save member
  // stays hidden.
  EXPECT_FALSE(save.Visible());

  // Handles and sizes of the members themselves; the mask and the save
  // surface take the image's size, not the mask box's 6 x 5, whatever the margin.
  EXPECT_EQ(record.imageDC, image.hdc());
  EXPECT_EQ(record.maskDC, mask.hdc());
  EXPECT_EQ(record.saveDC, save.hdc());
  EXPECT_EQ(record.destDC, f.destination.hdc());
  EXPECT_EQ(record.workDC, f.work.hdc());
  EXPECT_EQ((std::vector<int>{record.imageWidth, record.imageHeight, record.maskWidth, record.maskHeight,
                              record.saveWidth, record.saveHeight, record.destScaleWidth, record.destScaleHeight,
                              record.workWidth, record.workHeight}),
            (std::vector<int>{4, 3, 4, 3, 4, 3, 40, 30, 16, 12}));
  EXPECT_FLOAT_EQ(save.Width(), 4);
  EXPECT_FLOAT_EQ(save.Height(), 3);

  EXPECT_EQ(pixelsOf(image, 4, 3), pixelsOf(f.image, 4, 3));
  EXPECT_EQ(pixelsOf(mask, 4, 3), std::vector<Colour>(12, grey));
  // The mask member is 4 wide, so x = 4 is already outside it even though the mask box it was
  // filled from is 6 wide.
  EXPECT_EQ(pixelAt(mask, 4, 0), os::clrInvalid);
  EXPECT_EQ(pixelsOf(save, 4, 3), std::vector<Colour>(12, saveColour));  // what a new member holds
}

TEST(CreateSprite, TheTwentySecondFailsAtItsPlacementAfterUsingUpItsIndex) {
  ASSERT_EQ(spriteCount, 0) << needsOwnProcess();
  SpriteForm f;
  // 21 is the last index whose offset fits 16 bits: 21 * 1500 = 31500, while 22 * 1500 = 33000 is
  // past 32767.
  for (int n = 1; n <= 21; ++n) ASSERT_EQ(f.create().index, n);
  EXPECT_FLOAT_EQ(f.images[21].Top(), 20 + 21 * 1500);
  EXPECT_FLOAT_EQ(f.saves[21].Top(), 20 + 21 * 1500);

  SpriteRecord record;
  EXPECT_THROW(createSprite(record, f.form, f.image, f.mask, f.destination, 0), OverflowError);
  // The count and the record's index are stored before the placement is worked out, so a failed
  // call still uses up its number.
  EXPECT_EQ(spriteCount, 22);
  EXPECT_EQ(record.index, 22);
  EXPECT_EQ(record.loaded, 0);
  EXPECT_EQ(record.imageDC, 0u);
  // The image member was loaded and is not removed again. Its top still reads 20, and the mask and
  // save members were not reached.
  ASSERT_TRUE(f.images.contains(22));
  EXPECT_FLOAT_EQ(f.images[22].Left(), 10);
  EXPECT_FLOAT_EQ(f.images[22].Top(), 20);  // member 0's still
  EXPECT_FALSE(f.masks.contains(22));
  EXPECT_FALSE(f.saves.contains(22));

  SpriteRecord later;
  // A value other than the default tells a field that was left alone from one that was set to 0.
  later.loaded = -1;  // stays as it was
  EXPECT_THROW(createSprite(later, f.form, f.image, f.mask, f.destination, 0), OverflowError);
  EXPECT_EQ(spriteCount, 23);
  EXPECT_EQ(later.index, 23);
  EXPECT_EQ(later.loaded, -1);
}

TEST(CreateSprite, MembersGrowFromAMemberZeroWithoutWidth) {
  SpriteForm f;
  // New members begin 0 wide like member 0, so their surfaces must gain pixels when they take the
  // image's size.
  for (PictureBoxArray* set : {&f.images, &f.masks, &f.saves}) (*set)[0].setWidth(0);
  const SpriteRecord record = f.create();
  EXPECT_EQ(record.loaded, -1);
  EXPECT_EQ(pixelsOf(f.images[record.index], 4, 3), pixelsOf(f.image, 4, 3));
  EXPECT_EQ(pixelsOf(f.masks[record.index], 4, 3), std::vector<Colour>(12, grey));
  EXPECT_EQ(pixelsOf(f.saves[record.index], 4, 3), std::vector<Colour>(12, saveColour));
}

TEST(CreateSprite, SizesAreRoundedIntoTheRecordHalvesToEven) {
  const struct {
    double width, height;
    int imageWidth, imageHeight;
  } cases[] = {{5.5, 4.5, 6, 4}, {6.5, 3.5, 6, 4}, {4.4, 2.6, 4, 3}};
  // One form serves all three cases. Each creation takes the next index, so earlier members do not
  // get in the way.
  SpriteForm f;
  for (const auto& c : cases) {
    f.image.setWidth(c.width);
    f.image.setHeight(c.height);
    const SpriteRecord record = f.create();
    // Halves go to the even neighbour: 5.5 and 6.5 both give 6, while 4.5 and 3.5 both give 4.
    EXPECT_EQ(record.imageWidth, c.imageWidth) << c.width;
    EXPECT_EQ(record.imageHeight, c.imageHeight) << c.height;
    EXPECT_EQ(record.maskWidth, c.imageWidth) << c.width;
    EXPECT_EQ(record.saveHeight, c.imageHeight) << c.height;
    // The surfaces round the same way.
    EXPECT_NE(pixelAt(f.images[record.index], c.imageWidth - 1, c.imageHeight - 1), os::clrInvalid);
    EXPECT_EQ(pixelAt(f.images[record.index], c.imageWidth, 0), os::clrInvalid);
  }
}

TEST(CreateSprite, ASizeThatDoesNotFitStopsAtItsStep) {
  SpriteForm f;
  f.destination.setScaleMode(scaleTwips);
  f.destination.setWidth(2200);  // 33000 twips across
  SpriteRecord record;
  EXPECT_THROW(createSprite(record, f.form, f.image, f.mask, f.destination, 0), OverflowError);
  // The fields show how far the call got: the mask's and the destination's handles are stored,
  // then the width of 33000 does not fit, so the destination's size and all that follows keep
  // their defaults.
  EXPECT_EQ(record.maskDC, f.masks[record.index].hdc());
  EXPECT_EQ(record.destDC, f.destination.hdc());
  EXPECT_EQ(record.destScaleWidth, 0);
  EXPECT_EQ(record.saveDC, 0u);
  EXPECT_EQ(record.loaded, 0);
  EXPECT_FLOAT_EQ(f.saves[record.index].Width(), 2);  // not yet given the mask's size
}

// Image member first, then mask member, as rows of pixels.
struct MaskCase {
  const char* what;
  std::vector<Colour> picture;  // 3 x 2
  Colour transparent;
  int runs;
  std::vector<Colour> image, mask;
  std::int16_t scaleMode = scalePixels;
};

constexpr Colour T = transparentGreen, A = red, B = blue, W = white;
// Neither black nor white, so a mask pixel the scan wrongly wrote would stand out.
constexpr Colour beyond = rgbColour(0x33, 0x44, 0x55);

// A pixel equal to the transparent colour becomes black in the image and white in the mask; others
// keep their colour and get a black mask pixel. A second run therefore finds no such colour and
// blackens the whole mask, unless the colour is black itself. The entire value is compared, so a
// set top byte matches nothing.
TEST(BuildSpriteMask, TurnsTheTransparentColourIntoMaskWhiteAndImageBlack) {
  const MaskCase cases[] = {
      {"mixed", {A, T, A, T, T, B}, T, 1, {A, 0, A, 0, 0, B}, {0, W, 0, W, W, 0}},
      {"mixed, image in twips", {A, T, A, T, T, B}, T, 1, {A, 0, A, 0, 0, B}, {0, W, 0, W, W, 0}, scaleTwips},
      {"all transparent", {T, T, T, T, T, T}, T, 1, {0, 0, 0, 0, 0, 0}, {W, W, W, W, W, W}},
      {"colour absent", {A, T, A, T, T, B}, rgbColour(7, 7, 7), 1, {A, T, A, T, T, B}, {0, 0, 0, 0, 0, 0}},
      {"top byte set", {A, T, A, T, T, B}, T | 0x01000000, 1, {A, T, A, T, T, B}, {0, 0, 0, 0, 0, 0}},
      {"twice: the first run left no such colour", {A, T, A, T, T, B}, T, 2, {A, 0, A, 0, 0, B}, {0, 0, 0, 0, 0, 0}},
      {"twice with black", {0, A, 0, B, 0, 0}, 0, 2, {0, A, 0, B, 0, 0}, {W, 0, W, 0, W, W}},
  };
  for (const MaskCase& c : cases) {
    SCOPED_TRACE(c.what);
    SpriteForm f;
    // Set on member 0 before the sprite is created, because new members take over its scale mode
    // and background.
    f.images[0].setScaleMode(c.scaleMode);
    f.masks[0].setBackColor(beyond);
    f.image.setWidth(3);
    f.image.setHeight(2);
    f.image.setPicture(rows(3, 2, c.picture));
    const SpriteRecord record = f.create();
    // A larger mask member: what lies beyond the image's area is not touched.
    PictureBox& mask = f.masks[record.index];
    mask.setWidth(4);
    mask.setHeight(3);
    for (int run = 0; run < c.runs; ++run) buildSpriteMask(f.form, record.index, c.transparent);

    PictureBox& image = f.images[record.index];
    // The scan puts the image's own scale mode back when it completes.
    EXPECT_EQ(image.ScaleMode(), c.scaleMode);
    EXPECT_EQ(pixelsOf(image, 3, 2), c.image);
    const std::vector<Colour> maskPixels = pixelsOf(mask, 4, 3);
    // The mask member is now 4 wide, so the image's second row begins at index 4, not 3. Indexes 3
    // and 7 are the extra column, and 8 to 11 the extra row.
    EXPECT_EQ(std::vector<Colour>(maskPixels.begin(), maskPixels.begin() + 3), std::vector<Colour>(c.mask.begin(), c.mask.begin() + 3));
    EXPECT_EQ(std::vector<Colour>(maskPixels.begin() + 4, maskPixels.begin() + 7), std::vector<Colour>(c.mask.begin() + 3, c.mask.end()));
    for (int i : {3, 7, 8, 9, 10, 11}) EXPECT_EQ(maskPixels[i], beyond) << "mask pixel " << i % 4 << ", " << i / 4;
  }
}

TEST(BuildSpriteMask, WithoutAMaskMemberWhatCameBeforeItsFirstUseStaysDone) {
  ASSERT_EQ(spriteCount, 0) << needsOwnProcess();
  SpriteForm f;
  // Member 22, which a failed 22nd creation leaves without a mask member,
  // shows member 0's picture: the transparent colour first, then red.
  f.images[0].setScaleMode(scaleTwips);
  // Must come before the creations: member 22 gets this picture on loading, and its creation fails
  // before the image box's picture could replace it.
  f.images[0].setPicture(rows(2, 2, {T, A, A, A}));
  for (int n = 1; n <= 21; ++n) f.create();
  SpriteRecord record;
  EXPECT_THROW(createSprite(record, f.form, f.image, f.mask, f.destination, 0), OverflowError);
  ASSERT_FALSE(f.masks.contains(22));
  PictureBox& image = f.images[22];

  // With red the first pixel is opaque: its mask pixel is the first write,
  // so the missing mask member stops the scan before any pixel is written.
  EXPECT_THROW(buildSpriteMask(f.form, 22, A), ControlError);
  // An exception skips the step that restores the scale mode, so the member is left in pixels.
  EXPECT_EQ(image.ScaleMode(), scalePixels);
  EXPECT_EQ(pixelsOf(image, 2, 2), (std::vector<Colour>{T, A, A, A}));
  // With the transparent colour the first image pixel turns black before the
  // mask member is wanted.
  image.setScaleMode(scaleTwips);
  EXPECT_THROW(buildSpriteMask(f.form, 22, T), ControlError);
  EXPECT_EQ(image.ScaleMode(), scalePixels);
  // The first pixel was blackened before the mask member was looked up, and it stays so. The
  // remaining pixels were not reached.
  EXPECT_EQ(pixelsOf(image, 2, 2), (std::vector<Colour>{0, A, A, A}));
}

TEST(BuildSpriteMask, AnImageWithoutPixelsIsNotScanned) {
  SpriteForm f;
  f.images[0].setScaleMode(scaleTwips);
  const SpriteRecord record = f.create();
  f.images[record.index].setHeight(0);
  buildSpriteMask(f.form, record.index, grey);
  // The mask is still the grey copied at creation. A scan would have left black or white in it.
  EXPECT_EQ(pixelsOf(f.masks[record.index], 4, 3), std::vector<Colour>(12, grey));
  EXPECT_EQ(f.images[record.index].ScaleMode(), scaleTwips);
  // No member with the next index has been loaded in this form, so the missing image member raises
  // the error.
  EXPECT_THROW(buildSpriteMask(f.form, record.index + 1, grey), ControlError);
}

}  // namespace
}  // namespace noctaris::pictures
