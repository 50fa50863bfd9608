// The entry routine of a start as an XScreenSaver hack. The daemon runs one
// copy per monitor and another in its preview, so there is no single-copy
// rule; the star amount and colour scheme its settings program passes win
// over the settings file.
#pragma once

#include <cstdint>
#include <optional>

namespace noctaris {

class FrmSCR;

// Opens the saver window and returns; the program lives on in its handlers.
void HackMain(std::optional<std::uint8_t> mode, std::optional<std::uint8_t> color);

// The window HackMain opened, or null.
FrmSCR* hackWindow();

}  // namespace noctaris
