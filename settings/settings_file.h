// The two persisted settings and their file, VornMode.dat: two decimal lines,
// MODE then COLOR, each ended by CR LF.
//
// The file in use is the per-user one (%APPDATA%\Noctaris\VornMode.dat) when
// it exists, otherwise the one in the program directory. A saver installed in
// the system folder cannot write its own directory for most users; a save
// that cannot write the program directory's file makes the per-user one, so
// the choice is kept either way.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace noctaris {

struct SettingsValues {
  std::uint8_t MODE = 3;   // star amount 1 to 5
  std::uint8_t COLOR = 0;  // colour scheme 0 to 2
  bool operator==(const SettingsValues&) const = default;
};

// The program directory's file: the directory, one "\" and "VornMode.dat".
std::string settingsPath();
// The per-user file; empty when the system names no per-user folder.
std::string userSettingsPath();

// nullopt on every failure; callers then use 3 and 0 together.
std::optional<SettingsValues> loadSettings();
// Writes the file in use, falling back to the per-user one. Never throws; when
// neither can be written it shows the platform's error report itself.
void saveSettings(const SettingsValues& values);

// The reader looks at no more than this many bytes: the two numbers of any
// file the program writes, with room for hand-added blanks, fit many times.
constexpr std::size_t kSettingsReadLimit = 4096;

// The reader's rules on the text of a file. wholeFile is false when the text
// is only the start of a longer file: running out of it is then no end of file.
std::optional<SettingsValues> parseSettings(std::string_view text, bool wholeFile);
// The file's text for these values.
std::string formatSettings(const SettingsValues& values);

}  // namespace noctaris
