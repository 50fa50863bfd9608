#include "settings/settings_file.h"

#include "startup/files.h"
#include "startup/platform.h"

namespace noctaris {

namespace {

constexpr char kFileName[] = "VornMode.dat";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Reads the next number at pos: blanks and line ends before it are skipped;
// the number is digits only, ended by a blank, a line end or the end of the
// file, and must fit 0 to 255.
std::optional<std::uint8_t> nextNumber(std::string_view text, std::size_t& pos, bool wholeFile) {
  while (pos < text.size() && isBlank(text[pos])) ++pos;
  if (pos == text.size() || !isDigit(text[pos])) return std::nullopt;
  unsigned value = 0;
  for (; pos < text.size() && isDigit(text[pos]); ++pos) {
    value = value * 10 + static_cast<unsigned>(text[pos] - '0');
    if (value > 255) return std::nullopt;  // also keeps a long run of digits from overflowing
  }
  if (pos == text.size() ? !wholeFile : !isBlank(text[pos])) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

std::string joinPath(const std::string& directory, const std::string& name) {
  if (!directory.empty() && directory.back() == platform::pathSeparator()) return directory + name;
  return directory + platform::pathSeparator() + name;
}

}  // namespace

std::string settingsPath() { return joinPath(platform::programDirectory(), kFileName); }

std::string userSettingsPath() {
  const std::string base = platform::userDataDirectory();
  if (base.empty()) return {};
  return joinPath(joinPath(base, platform::userFolderName()), kFileName);
}

std::optional<SettingsValues> parseSettings(std::string_view text, bool wholeFile) {
  std::size_t pos = 0;
  const auto mode = nextNumber(text, pos, wholeFile);
  if (!mode) return std::nullopt;
  const auto color = nextNumber(text, pos, wholeFile);
  if (!color) return std::nullopt;
  return SettingsValues{*mode, *color};
}

std::string formatSettings(const SettingsValues& values) {
  return std::to_string(values.MODE) + "\r\n" + std::to_string(values.COLOR) + "\r\n";
}

std::optional<SettingsValues> loadSettings() {
  const std::string user = userSettingsPath();
  const std::string path = !user.empty() && platform::fileExists(user) ? user : settingsPath();
  // One byte past the limit tells a longer file from one that ends there.
  const auto text = platform::readFilePrefix(path, kSettingsReadLimit + 1);
  if (!text) return std::nullopt;
  const bool wholeFile = text->size() <= kSettingsReadLimit;
  return parseSettings(std::string_view(*text).substr(0, kSettingsReadLimit), wholeFile);
}

void saveSettings(const SettingsValues& values) {
  const std::string text = formatSettings(values);
  const std::string user = userSettingsPath();
  // The per-user file, once it exists, is the one every read takes.
  if (!user.empty() && platform::fileExists(user)) {
    if (const platform::FileError error = platform::writeFile(user, text)) platform::showErrorReport(error);
    return;
  }
  platform::FileError error = platform::writeFile(settingsPath(), text);
  if (error == 0 || user.empty()) {
    if (error != 0) platform::showErrorReport(error);
    return;
  }
  const std::string userDirectory = user.substr(0, user.find_last_of(platform::pathSeparator()));
  error = platform::createDirectory(userDirectory);
  if (error == 0) error = platform::writeFile(user, text);
  if (error != 0) platform::showErrorReport(error);
}

}  // namespace noctaris
