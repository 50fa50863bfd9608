// What the icon and pointer generators share: little-endian fields of the
// .ico/.cur formats and the 16-colour palette both are drawn in.
#pragma once

#include <cstdint>
#include <vector>

#include "startup/pixel_image.h"

namespace noctaris::tools {

inline void put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(v & 0xFF);
  out.push_back((v >> 8) & 0xFF);
}

inline void put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  put16(out, v & 0xFFFF);
  put16(out, v >> 16);
}

// The palette as a bitmap header's colour table: blue, green, red, 0.
inline void putPalette(std::vector<std::uint8_t>& out) {
  for (int i = 0; i < 16; ++i) {
    const Rgb c = vgaColor(i);
    out.insert(out.end(), {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>((c >> 8) & 0xFF),
                           static_cast<std::uint8_t>((c >> 16) & 0xFF), 0});
  }
}

}  // namespace noctaris::tools
