// Small helpers the picture library's tests share: reading a box's pixels,
// and bringing the program-wide background offset to a given point through
// scrollBackground itself.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "pictures/pictures.h"
#if NOCTARIS_PICTURES_PORTABLE
#include "pictures/portable/recorders.h"
#endif

namespace noctaris::pictures::test {

inline Colour pixelAt(const PictureBox& box, int x, int y) { return os::GetPixel(box.hdc(), x, y); }

// Rows top down, w x h pixels from the top-left corner.
inline std::vector<Colour> pixelsOf(const PictureBox& box, int w, int h) {
  std::vector<Colour> pixels;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) pixels.push_back(pixelAt(box, x, y));
  return pixels;
}

// Fills the box with its BackColor.
inline void clear(PictureBox& box) { box.setPicture(Bitmap()); }

inline PictureBox& makeBox(Form& form, const std::string& name, int w, int h, Colour back = 0) {
  PictureBox& box = form.addPictureBox(name);
  box.setBackColor(back);
  box.setWidth(w);
  box.setHeight(h);
  return box;
}

// The offsets are the program's, not a test's; from anywhere in 0..size a
// single step reaches any other point there without a wrap.
inline void scrollTo(PictureBox& view, PictureBox& source, std::int16_t x, std::int16_t y) {
  scrollBackground(view, source, subInt16(x, bgOffsetX), subInt16(y, bgOffsetY));
  ASSERT_EQ(bgOffsetX, x);
  ASSERT_EQ(bgOffsetY, y);
}

// spriteCount and the offsets start at 0 once a program; ctest runs every
// case in a process of its own.
inline const char* needsOwnProcess() { return "program-wide state: run this case in a process of its own"; }

}  // namespace noctaris::pictures::test
