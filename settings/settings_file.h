// The two persisted settings and their file, VornMode.dat: two decimal lines,
// MODE then COLOR, each ended by CR LF.
//
// The file in use is the per-user one (%APPDATA%\Noctaris\VornMode.dat) when
// it exists, otherwise the one in the program directory. A saver installed in
// the system folder cannot write its own directory for most users; a save
// that cannot write the program directory's file makes the per-user one, so
// the choice is kept either way.
#pragma once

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

// The reader's rules, fed the bytes of a file in pieces of any size, so that
// a file of any length is read in constant memory: blanks and line ends
// before each number are skipped, however many there are; a number is digits
// only, 0 to 255, ended by a blank, a line end or the end of the file.
class SettingsReader {
 public:
  // Takes the next bytes of the file. False once more bytes would change
  // nothing: both numbers are read, or the file is already unreadable.
  bool feed(std::string_view piece);
  // The file has ended here: both values, or nullopt.
  std::optional<SettingsValues> finish() const;

 private:
  enum class Step { blanks, digits, done, failed };
  Step step_ = Step::blanks;
  int number_ = 0;      // 0 while reading MODE, 1 while reading COLOR
  unsigned value_ = 0;  // the digits of the number being read so far
  SettingsValues read_;
};

// The reader's rules on the whole text of a file.
std::optional<SettingsValues> parseSettings(std::string_view text);
// The file's text for these values.
std::string formatSettings(const SettingsValues& values);

}  // namespace noctaris
