// Colours in the layout GetPixel returns them, and bitmaps: shared,
// unchangeable blocks of such colours that a picture box can show as its
// Picture.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

namespace noctaris::pictures {

// 0x00BBGGRR: red in the low byte, the layout of a Windows COLORREF.
using Colour = std::uint32_t;

constexpr Colour rgbColour(int r, int g, int b) {
  return static_cast<Colour>(r & 0xFF) | (static_cast<Colour>(g & 0xFF) << 8) |
         (static_cast<Colour>(b & 0xFF) << 16);
}

class Bitmap {
 public:
  Bitmap() = default;  // no picture at all
  // Rows top down; throws std::invalid_argument when the sizes disagree.
  Bitmap(int width, int height, std::vector<Colour> pixels);

  // A bitmap whose pixel (x, y) is colourAt(x, y).
  template <typename ColourAt>
  static Bitmap generate(int width, int height, ColourAt colourAt) {
    std::vector<Colour> pixels;
    pixels.reserve(static_cast<std::size_t>(width > 0 && height > 0 ? width * height : 0));
    for (int y = 0; y < height; ++y)
      for (int x = 0; x < width; ++x) pixels.push_back(colourAt(x, y));
    return Bitmap(width, height, std::move(pixels));
  }

  explicit operator bool() const { return data_ != nullptr; }
  int width() const { return data_ ? data_->width : 0; }
  int height() const { return data_ ? data_->height : 0; }
  Colour pixel(int x, int y) const { return data_->pixels[static_cast<std::size_t>(y) * data_->width + x]; }
  const Colour* pixels() const { return data_ ? data_->pixels.data() : nullptr; }

 private:
  struct Data {
    int width;
    int height;
    std::vector<Colour> pixels;
  };
  std::shared_ptr<const Data> data_;
};

}  // namespace noctaris::pictures
