// Writes the saver's pointer: a 32 x 32, 16-colour cursor whose colour bits
// are all 0 and whose transparency mask is all 1, so nothing of it shows.
// Usage: make_pointer OUT.cur
#include <cstdint>
#include <fstream>
#include <iostream>
#include <vector>

#include "resources/tools/icon_file.h"

using namespace noctaris::tools;

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: make_pointer OUT.cur\n";
    return 2;
  }
  constexpr int size = 32;
  constexpr int colourBytes = size * size / 2;  // 4 bits a pixel
  constexpr int maskBytes = size * size / 8;    // 1 bit a pixel, rows already 4-byte aligned
  constexpr int paletteBytes = 16 * 4;
  constexpr int imageBytes = 40 + paletteBytes + colourBytes + maskBytes;

  std::vector<std::uint8_t> out;
  put16(out, 0);  // reserved
  put16(out, 2);  // a cursor
  put16(out, 1);  // one image
  out.insert(out.end(), {size, size, 16, 0});
  put16(out, 0);  // hot spot x
  put16(out, 0);  // hot spot y
  put32(out, imageBytes);
  put32(out, 22);  // the image follows this directory

  put32(out, 40);        // BITMAPINFOHEADER
  put32(out, size);      // width
  put32(out, size * 2);  // colour bits and mask, stacked
  put16(out, 1);         // planes
  put16(out, 4);         // bits a pixel
  put32(out, 0);         // uncompressed
  put32(out, colourBytes + maskBytes);
  put32(out, 0);
  put32(out, 0);
  put32(out, 16);  // colours used
  put32(out, 0);
    putPalette(out);
  out.insert(out.end(), colourBytes, 0x00);
  out.insert(out.end(), maskBytes, 0xFF);

  std::ofstream file(argv[1], std::ios::binary);
  file.write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
  return file ? 0 : 1;
}
