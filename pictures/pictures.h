// The picture helper library: a background that scrolls with wrap-around,
// sprites drawn through masks over it, and three utilities. It works on
// forms (pictures/forms.h) that own picture boxes of fixed names:
//   picSpriteImage, picSpriteMask, picSpriteSave  indexed sets, member 0 present
//   picSpriteWork                                 one box
//   picBGOriginal                                 one box, the background picture
// Sizes and positions reach the system as pixel counts, so the forms and
// boxes are meant to work in pixels (ScaleMode 3, the default here).
//
// Errors are not caught: they reach the caller as exceptions (OverflowError
// when a value leaves the signed 16-bit range, ControlError for a missing
// control), and what an operation did before the error stays done.
#pragma once

#include <cstdint>
#include <string>

#include "pictures/forms.h"
#include "startup/numeric.h"

namespace noctaris::pictures {

// ---- Wrapping background --------------------------------------------------

// The point of the background shown at the view's top-left corner, one pair
// for the whole program and every view; only scrollBackground moves it.
extern const std::int16_t& bgOffsetX;
extern const std::int16_t& bgOffsetY;

// Moves the view over the background by (dx, dy) and redraws all of it,
// continuing from the opposite edge past the background's right or bottom
// edge. Each step should be no larger than the background, and the view no
// larger than the background; beyond that the picture is undefined.
void scrollBackground(PictureBox& view, PictureBox& source, std::int16_t dx, std::int16_t dy);

// ---- Sprites ----------------------------------------------------------------

// How many sprites were ever created; the next one gets index spriteCount + 1.
// At most 21 fit: member n sits n x 1500 units below member 0.
extern const std::int16_t& spriteCount;

// One sprite: what drawing needs, so that it looks up no control. Owned by
// the caller; all 0 until createSprite fills it.
struct SpriteRecord {
  std::uintptr_t imageDC = 0;
  std::int16_t x = 0;  // the position last given to drawSprite, before the background offset
  std::int16_t y = 0;
  std::int16_t imageWidth = 0;
  std::int16_t imageHeight = 0;
  std::int16_t margin = 0;  // recorded for the caller; nothing here reads it
  std::int16_t index = 0;   // of the sprite's members; buildSpriteMask takes it
  std::int16_t loaded = 0;  // -1 once createSprite has filled the record
  std::uintptr_t destDC = 0;
  std::int16_t destScaleWidth = 0;
  std::int16_t destScaleHeight = 0;
  std::uintptr_t saveDC = 0;
  std::int16_t saveWidth = 0;
  std::int16_t saveHeight = 0;
  std::uintptr_t maskDC = 0;
  std::int16_t maskWidth = 0;
  std::int16_t maskHeight = 0;
  std::uintptr_t workDC = 0;
  std::int16_t workWidth = 0;
  std::int16_t workHeight = 0;
};

// Creates members spriteCount + 1 of the three sets, showing the image's
// picture and the mask's picture at the image's size, and fills the record.
// A mask has white (0xFFFFFF) where the sprite is transparent and black
// elsewhere; the image is black where the mask is white.
void createSprite(SpriteRecord& record, Form& form, PictureBox& image, PictureBox& mask, PictureBox& destination,
                  std::int16_t margin);

// Derives the mask of sprite `index` from its image: every pixel of exactly
// the colour `transparent` (all 32 bits, as GetPixel returns it) becomes
// black in the image and white in the mask; every other one black in the mask.
void buildSpriteMask(Form& form, std::int16_t index, std::uint32_t transparent);

// Draws the sprite at (x, y) of the scrolled background, that is at
// (x - bgOffsetX, y - bgOffsetY) of the destination; a sprite gone past the
// left or top edge moves over by picBGOriginal's Width or Height, once.
// A record that createSprite has not filled is not drawn.
void drawSprite(Form& form, SpriteRecord& record, std::int16_t x, std::int16_t y);
void moveSprite(Form& form, SpriteRecord& record, std::int16_t dx, std::int16_t dy);

// Copies the save surface to the recorded position itself (no offset, no
// wrap). Nothing here draws into the save surface: it shows what the caller
// put there.
void restoreSpriteBackground(const SpriteRecord& record);

// ---- Utilities --------------------------------------------------------------

// Reads the file whole, one character a byte, less the spaces (0x20) at both
// ends. False and an empty text on any failure; a missing file is one, and
// nothing is created.
bool readWholeFile(const std::string& name, std::string& out);

// Starts playing the wave file image and returns at once; an empty text
// plays nothing. The library keeps a copy of the latest image, which the
// system reads while it plays.
void playSoundImage(const std::string& image);

// True when the pointer lies strictly inside the image's rectangle on the
// screen, the form's frame taken as equally wide on all four sides.
bool isPointerOverImage(Form& form, ImageControl& image);

}  // namespace noctaris::pictures
