// How the native program reads its arguments: as an XScreenSaver hack
// (--root, --window-id, --mode, --color, or $XSCREENSAVER_WINDOW alone), or
// as the Windows command line that Main reads. Nothing here touches the
// display; the backend acts on what it returns.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace noctaris {

// An X window id: decimal, or hexadecimal after "0x" or "0X"; never 0 (no
// window) and never beyond 32 bits. Anything else is nullopt.
std::optional<std::uint32_t> parseWindowId(std::string_view text);

struct HackOptions {
  // The window drawn into; 0 is the screen's root window.
  std::uint32_t window = 0;
  // What the settings program asks for, over what the settings file says.
  std::optional<std::uint8_t> mode;   // 1 to 5
  std::optional<std::uint8_t> color;  // 0 to 2
};

struct Launch {
  enum class Kind { windows, hack, usageError };
  Kind kind = Kind::windows;
  std::string commandLine;  // windows: the command line as Windows would give it
  HackOptions hack;         // hack
  std::string error;        // usageError: what was wrong, for the user
};

// argv as the process got it (program name first) and the value of
// $XSCREENSAVER_WINDOW, or nullptr when it is not set.
Launch readLaunch(const std::vector<std::string>& argv, const char* xscreensaverWindow);

}  // namespace noctaris
