#include "pictures/pictures.h"

namespace noctaris::pictures {

namespace {

std::int16_t sprites = 0;

// Member n of every set sits this many form units below member 0.
constexpr std::int16_t memberSpacing = 1500;

void place(PictureBox& member, PictureBox& member0, std::int16_t n) {
  member.setLeft(member0.Left());
  member.setTop(member0.Top() + mulInt16(n, memberSpacing));
}

}  // namespace

const std::int16_t& spriteCount = sprites;

void createSprite(SpriteRecord& record, Form& form, PictureBox& image, PictureBox& mask, PictureBox& destination,
                  std::int16_t margin) {
  // The count goes up first and never comes back: a creation that fails
  // further on still uses up its index.
  sprites = addInt16(sprites, 1);
  const std::int16_t n = sprites;
  record.index = n;

  PictureBoxArray& images = form.pictureBoxArray("picSpriteImage");
  PictureBox& imageMember = images.load(n);
  place(imageMember, images[0], n);
  imageMember.setWidth(image.Width());
  imageMember.setHeight(image.Height());
  imageMember.setPicture(image.Picture());

  PictureBoxArray& masks = form.pictureBoxArray("picSpriteMask");
  PictureBox& maskMember = masks.load(n);
  place(maskMember, masks[0], n);
  maskMember.setWidth(image.Width());  // the image's size, whatever the mask box's
  maskMember.setHeight(image.Height());
  maskMember.setPicture(mask.Picture());

  imageMember.setVisible(true);
  maskMember.setVisible(true);

  PictureBoxArray& saves = form.pictureBoxArray("picSpriteSave");
  PictureBox& saveMember = saves.load(n);
  place(saveMember, saves[0], n);

  record.margin = margin;

  record.imageDC = imageMember.hdc();
  record.x = 0;
  record.y = 0;
  record.imageWidth = roundToInt16(imageMember.Width());
  record.imageHeight = roundToInt16(imageMember.Height());

  record.maskDC = maskMember.hdc();
  record.maskWidth = roundToInt16(maskMember.Width());
  record.maskHeight = roundToInt16(maskMember.Height());

  record.destDC = destination.hdc();
  record.destScaleWidth = roundToInt16(destination.ScaleWidth());
  record.destScaleHeight = roundToInt16(destination.ScaleHeight());

  saveMember.setWidth(maskMember.Width());
  saveMember.setHeight(maskMember.Height());
  record.saveDC = saveMember.hdc();
  record.saveWidth = roundToInt16(saveMember.Width());
  record.saveHeight = roundToInt16(saveMember.Height());

  PictureBox& work = form.pictureBox("picSpriteWork");
  record.workDC = work.hdc();
  record.workWidth = roundToInt16(work.Width());
  record.workHeight = roundToInt16(work.Height());

  record.loaded = -1;
}

void buildSpriteMask(Form& form, std::int16_t index, std::uint32_t transparent) {
  PictureBox& image = form.pictureBoxArray("picSpriteImage")[index];
  const std::uintptr_t imageDC = image.hdc();
  // The mask member is first wanted for the first pixel written to it: a
  // missing one fails there, with what came before it done.
  std::uintptr_t maskDC = 0;
  auto maskPixel = [&](int x, int y, Colour colour) {
    if (maskDC == 0) maskDC = form.pictureBoxArray("picSpriteMask")[index].hdc();
    os::SetPixel(maskDC, x, y, colour);
  };

  // GetPixel and SetPixel count pixels whatever the scale mode; the scan's
  // limits must count them too. Not put back on an error.
  const std::int16_t remembered = image.ScaleMode();
  image.setScaleMode(scalePixels);
  const std::int16_t lastRow = roundToInt16(image.ScaleHeight() - 1);
  for (int y = 0; y <= lastRow; ++y) {
    const std::int16_t lastColumn = roundToInt16(image.ScaleWidth() - 1);
    for (int x = 0; x <= lastColumn; ++x) {
      if (os::GetPixel(imageDC, x, y) == transparent) {
        os::SetPixel(imageDC, x, y, 0x000000);
        maskPixel(x, y, 0xFFFFFF);
      } else {
        maskPixel(x, y, 0x000000);
      }
    }
  }
  image.setScaleMode(remembered);
}

void drawSprite(Form& form, SpriteRecord& record, std::int16_t x, std::int16_t y) {
  if (record.loaded != -1) return;
  record.x = x;
  record.y = y;

  // Only the low side wraps, and by one background size only.
  std::int16_t sx = subInt16(x, bgOffsetX);
  if (sx < -static_cast<int>(record.imageWidth))
    sx = roundToInt16(static_cast<double>(sx) + form.pictureBox("picBGOriginal").Width());
  std::int16_t sy = subInt16(y, bgOffsetY);
  if (sy < -static_cast<int>(record.imageHeight))
    sy = roundToInt16(static_cast<double>(sy) + form.pictureBox("picBGOriginal").Height());

  // The mask punches black holes where the sprite is opaque; the image,
  // black everywhere else, fills them.
  os::BitBlt(record.destDC, sx, sy, record.maskWidth, record.maskHeight, record.maskDC, 0, 0, os::srcAnd);
  os::BitBlt(record.destDC, sx, sy, record.imageWidth, record.imageHeight, record.imageDC, 0, 0, os::srcPaint);
}

void moveSprite(Form& form, SpriteRecord& record, std::int16_t dx, std::int16_t dy) {
  const std::int16_t x = addInt16(record.x, dx);
  const std::int16_t y = addInt16(record.y, dy);
  drawSprite(form, record, x, y);
}

void restoreSpriteBackground(const SpriteRecord& record) {
  os::BitBlt(record.destDC, record.x, record.y, record.saveWidth, record.saveHeight, record.saveDC, 0, 0,
             os::srcCopy);
}

}  // namespace noctaris::pictures
