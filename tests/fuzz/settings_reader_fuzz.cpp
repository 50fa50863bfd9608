// libFuzzer target for the settings reader: whatever the bytes, it returns,
// reads nothing outside them, reads the same however the file is cut into
// pieces, and what it accepts is exactly what it would write back. Built with
// clang by script/test and run for a bounded time.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "settings/settings_file.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const auto whole = noctaris::parseSettings(text);
  if (whole) {
    // The values written back read as the same values.
    if (noctaris::parseSettings(noctaris::formatSettings(*whole)) != whole) std::abort();
  }
  // Pieces of one byte, and pieces whose sizes the first byte picks.
  const std::size_t step = size > 0 ? data[0] % 7 + 1 : 1;
  for (std::size_t pieceSize : {std::size_t{1}, step}) {
    noctaris::SettingsReader reader;
    for (std::size_t at = 0; at < size; at += pieceSize)
      if (!reader.feed(text.substr(at, pieceSize))) break;
    if (reader.finish() != whole) std::abort();
  }
  return 0;
}
