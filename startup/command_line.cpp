/*
 * Strips the program's name from a command line and maps the remaining text to the window to open.
 */
#include "startup/command_line.h"

namespace noctaris {

namespace {
bool isBlank(char c) { return c == ' ' || c == '\t'; }
}  // namespace

std::string argumentString(std::string_view commandLine, std::string_view programPath,
                           bool (*samePath)(std::string_view, std::string_view)) {
  if (!programPath.empty() && commandLine.size() >= programPath.size() && !commandLine.starts_with('"')) {
    const std::string_view rest = commandLine.substr(programPath.size());
    // The blank after the path keeps a longer name that merely begins with it from matching. With
    // the path C:\My Saver\a.scr, the rest " /S" yields "/S".
    if ((rest.empty() || isBlank(rest[0])) && samePath(commandLine.substr(0, programPath.size()), programPath))
      return std::string(rest.substr(rest.empty() ? 0 : 1));
  }
  std::size_t i = 0;
  if (!commandLine.empty() && commandLine[0] == '"') {
    const std::size_t close = commandLine.find('"', 1);
    // An unclosed quote makes the whole line the name, leaving an empty argument.
    i = close == std::string_view::npos ? commandLine.size() : close + 1;
  }
  while (i < commandLine.size() && !isBlank(commandLine[i])) ++i;
  if (i < commandLine.size()) ++i;  // the one blank after the name
  return std::string(commandLine.substr(i));
}

StartWindow chooseStartWindow(std::string_view cmd) {
  // The whole text must match, so "/s 1" opens nothing, whereas "/c:1" still opens the settings.
  if (cmd == "/S" || cmd == "/s") return StartWindow::saver;
  if (cmd.empty() || cmd.starts_with("/C") || cmd.starts_with("/c")) return StartWindow::settings;
  return StartWindow::none;
}

}  // namespace noctaris
