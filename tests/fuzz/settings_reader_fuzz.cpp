// libFuzzer target for the settings reader: whatever the bytes, it returns,
// reads nothing outside them, and what it accepts is exactly what it would
// write back. Built with clang by script/test and run for a bounded time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto whole = noctaris::parseSettings(text, true);
  if (whole) {
    // The values written back read as the same values.
    if (noctaris::parseSettings(noctaris::formatSettings(*whole), true) != whole) std::abort();
  }
  // Seen only in part, the text may fail, but never reads as other values.
  for (std::size_t cut : {size / 2, size > 0 ? size - 1 : 0}) {
    const auto part = noctaris::parseSettings(text.substr(0, cut), false);
    if (part && part != whole) std::abort();
  }
  return 0;
}
