// A form holding everything the sprite operations look for, in pixels at 15
// twips a pixel, with a 4 x 3 sprite picture whose corners are transparent.
#pragma once

#include "pictures/pictures.h"
#include "test_support.h"

namespace noctaris::pictures::test {

constexpr Colour transparentGreen = rgbColour(0, 255, 0);
constexpr Colour red = rgbColour(200, 30, 40);
constexpr Colour blue = rgbColour(20, 40, 220);
constexpr Colour grey = rgbColour(0x80, 0x80, 0x80);
constexpr Colour saveColour = rgbColour(0x5A, 0x5A, 0x00);

// Pixels are given row by row from the top, w of them to a row.
inline Bitmap rows(int w, int h, std::vector<Colour> pixels) { return Bitmap(w, h, std::move(pixels)); }

// The form comes first because the references below are bound to controls created in it. The
// boxes' sizes differ on purpose in places: the 6 x 5 mask box shows whether a sprite takes the
// image's 4 x 3 instead.
struct SpriteForm {
  Form form{Screen{15, 15}};
  PictureBoxArray& images = form.addPictureBoxArray("picSpriteImage");
  PictureBoxArray& masks = form.addPictureBoxArray("picSpriteMask");
  PictureBoxArray& saves = form.addPictureBoxArray("picSpriteSave");
  PictureBox& work = makeBox(form, "picSpriteWork", 16, 12);
  PictureBox& background = makeBox(form, "picBGOriginal", 30, 25);
  PictureBox& view = makeBox(form, "picView", 30, 25);
  PictureBox& image = makeBox(form, "picImage", 4, 3);
  PictureBox& mask = makeBox(form, "picMask", 6, 5);
  PictureBox& destination = makeBox(form, "picDestination", 40, 30);

  SpriteForm() {
    // Later members start from member 0's settings, so its place and its 2 x 2 size show which
    // values a sprite inherits and which it replaces.
    for (PictureBoxArray* set : {&images, &masks, &saves}) {
      (*set)[0].setLeft(10);
      (*set)[0].setTop(20);
      (*set)[0].setWidth(2);
      (*set)[0].setHeight(2);
    }
    saves[0].setBackColor(saveColour);
    image.setPicture(rows(4, 3, {transparentGreen, red, red, transparentGreen,  //
                                 red, blue, blue, red,                          //
                                 transparentGreen, blue, blue, transparentGreen}));
    mask.setPicture(Bitmap::generate(6, 5, [](int, int) { return grey; }));
    destination.setPicture(Bitmap::generate(40, 30, destinationAt));
  }

  // The largest parts are 6 * 39 = 234 and 8 * 29 = 232, so both fit a byte and no two pixels
  // share a colour.
  static Colour destinationAt(int x, int y) { return rgbColour(6 * x, 8 * y, 0x99); }

  // The index comes from the global spriteCount, so callers should use record.index rather than
  // assume 1.
  SpriteRecord create(std::int16_t margin = 0) {
    SpriteRecord record;
    createSprite(record, form, image, mask, destination, margin);
    return record;
  }
};

}  // namespace noctaris::pictures::test
