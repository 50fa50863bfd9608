/*
 * Loads and saves the two settings as text, in the per-user file if it exists and otherwise in the
 * program directory. Reading runs the file through a small state machine that keeps its progress
 * between pieces, so a number may be split across two of them. Saving without a per-user file
 * tries the program directory first and creates the per-user one only if that fails.
 */
#include "settings/settings_file.h"

#include "startup/files.h"
#include "startup/platform.h"

namespace noctaris {

namespace {

constexpr char kFileName[] = "VornMode.dat";

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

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

// For "3\r\n0\r\n" the 3 starts MODE, the CR stores it and returns to blanks, the LF is skipped,
// the 0 starts COLOR and the next CR stores that and ends in done; the last LF is never looked at.
// Anything after the second number is therefore ignored, while a stray character before that fails
// the read.
bool SettingsReader::feed(std::string_view piece) {
  for (const char c : piece) {
    if (step_ == Step::blanks) {
      if (isBlank(c)) continue;
      if (!isDigit(c)) {
        step_ = Step::failed;
        break;
      }
      step_ = Step::digits;
      value_ = static_cast<unsigned>(c - '0');
    } else if (step_ == Step::digits) {
      if (isDigit(c)) {
        // At most 255 before this line, so at most 2559 after it.
        value_ = value_ * 10 + static_cast<unsigned>(c - '0');
        // Also keeps a long run of digits from overflowing.
        if (value_ > 255) step_ = Step::failed;
      } else if (isBlank(c)) {
        (number_ == 0 ? read_.MODE : read_.COLOR) = static_cast<std::uint8_t>(value_);
        step_ = number_ == 0 ? Step::blanks : Step::done;
        number_ = 1;
      } else {
        step_ = Step::failed;
      }
    }
    if (step_ == Step::done || step_ == Step::failed) break;
  }
  return step_ == Step::blanks || step_ == Step::digits;
}

// A file holding only "3" gives nullopt, because its digits still belong to MODE and COLOR never
// began.
std::optional<SettingsValues> SettingsReader::finish() const {
  if (step_ == Step::done) return read_;
  // The end of the file ends the second number as a blank would.
  if (step_ == Step::digits && number_ == 1) return SettingsValues{read_.MODE, static_cast<std::uint8_t>(value_)};
  return std::nullopt;
}

std::optional<SettingsValues> parseSettings(std::string_view text) {
  SettingsReader reader;
  reader.feed(text);
  return reader.finish();
}

std::string formatSettings(const SettingsValues& values) {
  return std::to_string(values.MODE) + "\r\n" + std::to_string(values.COLOR) + "\r\n";
}

std::optional<SettingsValues> loadSettings() {
  const std::string user = userSettingsPath();
  const std::string path = !user.empty() && platform::fileExists(user) ? user : settingsPath();
  SettingsReader reader;
  if (!platform::readFileInPieces(path, [&](std::string_view piece) { return reader.feed(piece); }))
    return std::nullopt;
  return reader.finish();
}

void saveSettings(const SettingsValues& values) {
  const std::string text = formatSettings(values);
  const std::string user = userSettingsPath();
  // The per-user file, once it exists, is the one every read takes.
  if (!user.empty() && platform::fileExists(user)) {
    if (const platform::FileError error = platform::writeFile(user, text)) platform::showErrorReport(error);
    return;
  }
  const platform::FileError error = platform::writeFile(settingsPath(), text);
  // Without a per-user folder there is nothing to fall back to, so the first error is reported
  // alone.
  if (error == 0 || user.empty()) {
    if (error != 0) platform::showErrorReport(error);
    return;
  }
  // Cutting at the last separator leaves the folder, which has to exist before the file can be
  // written into it.
  const std::string userDirectory = user.substr(0, user.find_last_of(platform::pathSeparator()));
  platform::FileError userError = platform::createDirectory(userDirectory);
  if (userError == 0) userError = platform::writeFile(user, text);
  // The program directory's file is the one a user looks for; why the
  // per-user one failed too comes second.
  if (userError != 0) platform::showErrorReport(error, userError);
}

}  // namespace noctaris
