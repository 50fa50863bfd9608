#include "pictures/pictures.h"

namespace noctaris::pictures {

namespace {

std::int16_t offsetX = 0;
std::int16_t offsetY = 0;

// Once only: a step larger than the source leaves the offset outside 0..size.
// An offset equal to the size stays; it shows the same picture as 0.
std::int16_t wrapOnce(std::int16_t offset, float size) {
  if (offset > size) return roundToInt16(static_cast<double>(offset) - size);
  if (offset < 0) return roundToInt16(static_cast<double>(offset) + size);
  return offset;
}

}  // namespace

const std::int16_t& bgOffsetX = offsetX;
const std::int16_t& bgOffsetY = offsetY;

void scrollBackground(PictureBox& view, PictureBox& source, std::int16_t dx, std::int16_t dy) {
  const float W = source.ScaleWidth(), H = source.ScaleHeight();
  // Each offset is stored as soon as it is stepped: an error further on
  // leaves what was done.
  offsetX = addInt16(offsetX, dx);
  offsetX = wrapOnce(offsetX, W);
  offsetY = addInt16(offsetY, dy);
  offsetY = wrapOnce(offsetY, H);

  const std::int16_t X = offsetX, Y = offsetY;
  const float w = view.ScaleWidth(), h = view.ScaleHeight();
  const bool crossesRight = addSingle(X, w) > W;
  const bool crossesBottom = addSingle(Y, h) > H;

  const std::uintptr_t viewDC = view.hdc(), sourceDC = source.hdc();
  auto piece = [&](std::int16_t viewX, std::int16_t viewY, std::int16_t width, std::int16_t height,
                   std::int16_t sourceX, std::int16_t sourceY) {
    os::BitBlt(viewDC, viewX, viewY, width, height, sourceDC, sourceX, sourceY, os::srcCopy);
  };
  // Every value taken from a box size is rounded as a whole, just before
  // its piece is copied, so an overflow leaves the earlier pieces in place.
  auto r = [](double value) { return roundToInt16(value); };
  const double toRight = static_cast<double>(W) - X;   // columns from X to the source's right edge
  const double toBottom = static_cast<double>(H) - Y;  // rows from Y to its bottom edge

  if (!crossesRight && !crossesBottom) {
    piece(0, 0, r(w), r(h), X, Y);
  } else if (crossesRight && !crossesBottom) {
    piece(0, 0, r(toRight), r(h), X, Y);
    piece(r(toRight), 0, r(w - toRight), r(h), 0, Y);
  } else if (!crossesRight) {
    piece(0, 0, r(w), r(toBottom), X, Y);
    piece(0, r(toBottom), r(w), r(h - toBottom), X, 0);
  } else {
    piece(0, 0, r(toRight), r(toBottom), X, Y);
    piece(r(toRight), 0, r(w - toRight), r(toBottom), 0, Y);
    piece(r(toRight), r(toBottom), r(w - toRight), r(h - toBottom), 0, 0);
    piece(0, r(toBottom), r(toRight), r(h - toBottom), X, 0);
  }
}

}  // namespace noctaris::pictures
