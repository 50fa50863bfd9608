/*
 * Exercises picture boxes and box arrays on a form: how settings pass to a new member, how places
 * and sizes convert between scale units, and how a surface reacts to resizing and to a new
 * picture. Each test builds its own Form and drives it through property setters. Results are read
 * back through the getters and, for the surface, pixel by pixel through its device context. Calls
 * that must be refused are checked by the type of exception and, for sizes and scale modes, by the
 * values that remain.
 */
#include <gtest/gtest.h>

#include "pictures/forms.h"
#include "test_support.h"

namespace noctaris::pictures {
namespace {

using test::makeBox;
using test::pixelAt;
using test::pixelsOf;

constexpr Colour back = rgbColour(1, 2, 3);

// Even x + y gives blue and odd gives red, so (0, 0) is blue and (1, 0) is red.
Bitmap checkers(int w, int h) {
  return Bitmap::generate(w, h, [](int x, int y) { return (x + y) % 2 ? rgbColour(200, 0, 0) : rgbColour(0, 0, 200); });
}

TEST(Forms, AMemberLoadedLaterTakesMemberZerosSettingsAndStartsHidden) {
  Form form(Screen{15, 15});
  PictureBoxArray& set = form.addPictureBoxArray("picSet");
  PictureBox& first = set[0];
  first.setLeft(12);
  first.setTop(34);
  first.setBackColor(back);
  first.setWidth(5);
  first.setHeight(4);
  first.setScaleMode(scaleTwips);
  first.setPicture(checkers(3, 3));
  os::SetPixel(first.hdc(), 4, 3, 0xFFFFFF);  // drawn on member 0 only

  PictureBox& third = set.load(3);
  EXPECT_EQ(third.index(), 3);
  EXPECT_FLOAT_EQ(third.Left(), 12);
  EXPECT_FLOAT_EQ(third.Top(), 34);
  EXPECT_FLOAT_EQ(third.Width(), 5);
  EXPECT_FLOAT_EQ(third.Height(), 4);
  EXPECT_EQ(third.ScaleMode(), scaleTwips);
  EXPECT_EQ(third.BackColor(), back);
  EXPECT_TRUE(first.Visible());
  EXPECT_FALSE(third.Visible());
  EXPECT_NE(third.hdc(), first.hdc());
  // The new member shows member 0's picture on its background, not what was drawn there.
  std::vector<Colour> expected = pixelsOf(first, 5, 4);
  // The last of the 5 x 4 pixels is (4, 3), the one painted white above. It lies outside the 3 x 3
  // picture, so the new member shows plain background there.
  expected.back() = back;
  EXPECT_EQ(pixelsOf(third, 5, 4), expected);

  EXPECT_EQ(&set[3], &third);
  // Loading member 3 does not fill the gap: 1 and 2 stay absent, and asking for one throws instead
  // of creating it.
  EXPECT_THROW(set[2], ControlError);
  EXPECT_THROW(set.load(3), ControlError);
  EXPECT_THROW(set.load(-1), ControlError);
  EXPECT_THROW(form.pictureBox("picSet"), ControlError);
  EXPECT_THROW(form.pictureBoxArray("picOther"), ControlError);
  EXPECT_THROW(form.image("picSet"), ControlError);
  EXPECT_THROW(form.addPictureBox("picSet"), ControlError);
}

TEST(Forms, PlacesAndSizesReadInTheFormsScaleUnits) {
  Form form(Screen{15, 12});
  PictureBox& box = makeBox(form, "picBox", 32, 20);
  box.setLeft(10);
  form.setInnerSize(412, 289);

  form.setScaleMode(scaleTwips);
  // 10 pixels at 15 twips are 150, and the width 32 becomes 480. Heights use the screen's other
  // factor, so 20 pixels at 12 twips are 240.
  EXPECT_FLOAT_EQ(box.Left(), 150);
  EXPECT_FLOAT_EQ(box.Width(), 480);
  EXPECT_FLOAT_EQ(box.Height(), 240);
  EXPECT_FLOAT_EQ(form.ScaleWidth(), 412 * 15);
  EXPECT_FLOAT_EQ(form.ScaleHeight(), 289 * 12);
  box.setWidth(600);  // twips now: 40 pixels
  form.setScaleMode(scalePixels);
  EXPECT_FLOAT_EQ(box.Width(), 40);

  // The inner size reads in the box's own scale mode; its surface counts pixels.
  EXPECT_FLOAT_EQ(box.ScaleWidth(), 40);
  box.setScaleMode(scaleTwips);
  EXPECT_FLOAT_EQ(box.ScaleWidth(), 600);
  EXPECT_FLOAT_EQ(box.ScaleHeight(), 240);
  // The surface is still 40 x 20 pixels, which makes (39, 19) its last pixel although the width
  // now reads 600.
  EXPECT_NE(pixelAt(box, 39, 19), os::clrInvalid);
  EXPECT_EQ(pixelAt(box, 40, 0), os::clrInvalid);
  EXPECT_EQ(pixelAt(box, 0, 20), os::clrInvalid);
}

TEST(Forms, AChangeOfSizeKeepsThePixelsBothSizesShare) {
  Form form;
  PictureBox& box = makeBox(form, "picBox", 3, 3, back);
  const std::uintptr_t hdc = box.hdc();
  os::SetPixel(hdc, 0, 0, 0x0000AA);
  os::SetPixel(hdc, 2, 1, 0x00BB00);
  os::SetPixel(hdc, 1, 2, 0xCC0000);  // falls off when the height shrinks
  box.setWidth(5);
  box.setHeight(2);
  // The handle survives both changes of size, so a device context stored earlier still reaches the
  // box.
  EXPECT_EQ(box.hdc(), hdc);
  EXPECT_EQ(pixelsOf(box, 5, 2), (std::vector<Colour>{0x0000AA, back, back, back, back,  //
                                                     back, back, 0x00BB00, back, back}));
  box.setHeight(3);
  // Growing back does not revive the pixel lost at height 2; the regained row is filled with
  // background.
  EXPECT_EQ(pixelAt(box, 1, 2), back);
}

TEST(Forms, ABoxGrownFromNoWidthOrNoHeightShowsItsBackground) {
  Form form;
  PictureBox& tall = form.addPictureBox("picTall");
  PictureBox& wide = form.addPictureBox("picWide");
  for (PictureBox* box : {&tall, &wide}) box->setBackColor(back);
  // The two boxes reach 2 x 3 by opposite orders, each through a size without pixels.
  tall.setHeight(3);  // 0 x 3 first
  tall.setWidth(2);
  wide.setWidth(2);  // 2 x 0 first
  wide.setHeight(3);
  for (PictureBox* box : {&tall, &wide}) {
    SCOPED_TRACE(box->name());
    EXPECT_EQ(pixelsOf(*box, 2, 3), std::vector<Colour>(6, back));
    EXPECT_EQ(pixelAt(*box, 2, 0), os::clrInvalid);
  }
}

TEST(Forms, SettingAPictureClearsWhatWasDrawn) {
  Form form;
  PictureBox& box = makeBox(form, "picBox", 4, 3, back);
  os::SetPixel(box.hdc(), 3, 2, 0xFFFFFF);
  box.setPicture(checkers(2, 2));
  EXPECT_EQ(pixelAt(box, 0, 0), rgbColour(0, 0, 200));
  EXPECT_EQ(pixelAt(box, 1, 0), rgbColour(200, 0, 0));
  EXPECT_EQ(pixelAt(box, 2, 0), back);
  // The 2 x 2 picture does not cover (3, 2), yet the white drawn there is gone: the whole surface
  // is reset, not just the picture's area.
  EXPECT_EQ(pixelAt(box, 3, 2), back);
}

TEST(Forms, RefusedValuesLeaveTheControlAsItWas) {
  Form form;
  PictureBox& box = makeBox(form, "picBox", 4, 3);
  EXPECT_THROW(box.setWidth(-1), PropertyError);
  EXPECT_THROW(box.setHeight(40000), PropertyError);
  EXPECT_NO_THROW(box.setWidth(20000));
  EXPECT_THROW(box.setHeight(20000), PropertyError);  // 20000 x 3 will do, 20000 x 20000 not
  for (std::int16_t mode : {0, 8, -3}) {
    EXPECT_THROW(box.setScaleMode(mode), PropertyError) << mode;
    EXPECT_THROW(form.setScaleMode(mode), PropertyError) << mode;
  }
  // The width is the last accepted value, and the height never moved from 3 despite two refusals.
  EXPECT_FLOAT_EQ(box.Width(), 20000);
  EXPECT_FLOAT_EQ(box.Height(), 3);
  EXPECT_EQ(box.ScaleMode(), scalePixels);
  EXPECT_EQ(form.ScaleMode(), scalePixels);
}

}  // namespace
}  // namespace noctaris::pictures
