/*
 * Checks that sizes and pixel count agree, then moves the pixels into one constant block that
 * copies of the bitmap share.
 */
#include "pictures/bitmap.h"

#include <stdexcept>

namespace noctaris::pictures {

Bitmap::Bitmap(int width, int height, std::vector<Colour> pixels) {
  if (width < 0 || height < 0 || pixels.size() != static_cast<std::size_t>(width) * static_cast<std::size_t>(height))
    throw std::invalid_argument("a bitmap needs width x height pixels");
  data_ = std::make_shared<const Data>(Data{width, height, std::move(pixels)});
}

}  // namespace noctaris::pictures
