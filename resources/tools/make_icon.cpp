// Writes the program's icon, at 32 x 32 and 16 x 16 in the 16 VGA colours:
// a grey-framed screen showing a dark-green grid crossed by a white wave line,
// on a stand. The picture is described once, in coordinates of a 32-pixel
// icon, and drawn at both sizes. Usage: make_icon OUT.ico
#include <cmath>
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "resources/tools/icon_file.h"

using namespace noctaris::tools;

namespace {

enum Colour : std::uint8_t { black = 0, darkGreen = 2, silver = 7, grey = 8, white = 15, none = 255 };

using Picture = std::vector<std::vector<std::uint8_t>>;  // [y][x], none = transparent

Picture draw(int size) {
  const double k = size / 32.0;
  auto at = [k](double v) { return static_cast<int>(std::lround(v * k)); };
  Picture p(size, std::vector<std::uint8_t>(size, none));
  auto fill = [&](int x0, int y0, int x1, int y1, std::uint8_t c) {
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        if (x >= 0 && y >= 0 && x < size && y < size) p[y][x] = c;
  };

  // The monitor: a dark outline, a light frame, the screen inside.
  const int left = at(1), top = at(2), right = size - at(1), bottom = at(25);
  const int frame = size >= 32 ? 3 : 2;
  fill(left, top, right, bottom, grey);
  fill(left + 1, top + 1, right - 1, bottom - 1, silver);
  const int sx0 = left + frame, sy0 = top + frame, sx1 = right - frame, sy1 = bottom - frame;
  fill(sx0, sy0, sx1, sy1, black);

  // The grid, one line every 4 pixels of the large icon (3 of the small).
  const int step = size >= 32 ? 4 : 3;
  for (int x = sx0 + step - 1; x < sx1; x += step) fill(x, sy0, x + 1, sy1, darkGreen);
  for (int y = sy0 + step - 1; y < sy1; y += step) fill(sx0, y, sx1, y + 1, darkGreen);

  // One period of a sine wave across the screen, drawn as a connected line.
  const double middle = (sy0 + sy1 - 1) / 2.0, amplitude = (sy1 - sy0) / 3.5;
  auto waveY = [&](int x) {
    const double phase = 2.0 * 3.14159265358979323846 * (x - sx0) / (sx1 - sx0 - 1);
    return static_cast<int>(std::lround(middle - amplitude * std::sin(phase)));
  };
  for (int x = sx0; x < sx1; ++x) {
    const int y = waveY(x);
    const int next = x + 1 < sx1 ? waveY(x + 1) : y;
    const int lo = std::min(y, next), hi = std::max(y, next);
    fill(x, lo, x + 1, std::max(hi, lo + 1), white);
  }

  // The stand: a neck and a foot.
  fill(size / 2 - at(2), bottom, size / 2 + at(2), at(28), grey);
  fill(size / 2 - at(7), at(28), size / 2 + at(7), at(30), grey);
  return p;
}

// One icon image: header, palette, 4-bit colours and the 1-bit mask, bottom row first.
std::vector<std::uint8_t> image(const Picture& p) {
  const int size = static_cast<int>(p.size());
  const int colourRow = (size / 2 + 3) / 4 * 4;
  const int maskRow = (size / 8 + 3) / 4 * 4;
  std::vector<std::uint8_t> out;
  put32(out, 40);
  put32(out, size);
  put32(out, size * 2);
  put16(out, 1);
  put16(out, 4);
  put32(out, 0);
  put32(out, (colourRow + maskRow) * size);
  put32(out, 0);
  put32(out, 0);
  put32(out, 16);
  put32(out, 0);
  putPalette(out);
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(colourRow, 0);
    for (int x = 0; x < size; ++x) {
      const std::uint8_t c = p[y][x] == none ? 0 : p[y][x];
      row[x / 2] |= x % 2 == 0 ? c << 4 : c;
    }
    out.insert(out.end(), row.begin(), row.end());
  }
  for (int y = size - 1; y >= 0; --y) {
    std::vector<std::uint8_t> row(maskRow, 0);
    for (int x = 0; x < size; ++x)
      if (p[y][x] == none) row[x / 8] |= 0x80 >> (x % 8);
    out.insert(out.end(), row.begin(), row.end());
  }
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_icon OUT.ico\n";
    return 2;
  }
  const std::vector<std::uint8_t> images[] = {image(draw(32)), image(draw(16))};
  const int sizes[] = {32, 16};
  std::vector<std::uint8_t> out;
  put16(out, 0);
  put16(out, 1);  // an icon
  put16(out, 2);  // two images
  std::uint32_t offset = 6 + 16 * 2;
  for (int i = 0; i < 2; ++i) {
    out.insert(out.end(), {static_cast<std::uint8_t>(sizes[i]), static_cast<std::uint8_t>(sizes[i]), 16, 0});
    put16(out, 1);  // planes
    put16(out, 4);  // bits a pixel
    put32(out, static_cast<std::uint32_t>(images[i].size()));
    put32(out, offset);
    offset += static_cast<std::uint32_t>(images[i].size());
  }
  for (const auto& img : images) out.insert(out.end(), img.begin(), img.end());
  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return file ? 0 : 1;
}
