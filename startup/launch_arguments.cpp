/*
 * Turns argv and $XSCREENSAVER_WINDOW into a Launch: hack options, a rebuilt Windows command line,
 * or an error text. readLaunch picks the route from the first argument, or from the variable when
 * there are no arguments; readHack then parses strictly and stops at the first mistake. Window ids
 * from either source end in parseWindowId, so both obey the same limits.
 */
#include "startup/launch_arguments.h"

namespace noctaris {

namespace {

bool isHackOption(std::string_view arg) {
  // "--root" loses one dash and matches "-root", so both spellings work. readHack repeats this,
  // and a new option has to be added in both places.
  if (arg.starts_with("--")) arg.remove_prefix(1);
  return arg == "-root" || arg == "-window-id" || arg == "-mode" || arg == "-color";
}

// A setting on the command line: one decimal digit within lowest..highest.
std::optional<std::uint8_t> parseSetting(std::string_view text, int lowest, int highest) {
  if (text.size() != 1 || text[0] < '0' || text[0] > '9') return std::nullopt;
  const int value = text[0] - '0';
  if (value < lowest || value > highest) return std::nullopt;
  return static_cast<std::uint8_t>(value);
}

Launch usage(std::string error) {
  Launch launch;
  launch.kind = Launch::Kind::usageError;
  launch.error = std::move(error);
  return launch;
}

// The virtual root an XScreenSaver daemon names, or the real root window.
std::optional<std::uint32_t> rootWindow(const char* xscreensaverWindow) {
  // 0 means the real root and nullopt means bad text; parseWindowId never yields 0, so the two
  // stay distinct. A value of blanks alone is trimmed to nothing and refused.
  if (xscreensaverWindow == nullptr || *xscreensaverWindow == '\0') return 0;
  // The daemon writes the id with blanks around it at times; nothing else.
  std::string_view id(xscreensaverWindow);
  while (!id.empty() && id.front() == ' ') id.remove_prefix(1);
  while (!id.empty() && id.back() == ' ') id.remove_suffix(1);
  return parseWindowId(id);
}

Launch readHack(const std::vector<std::string>& argv, const char* xscreensaverWindow) {
  Launch launch;
  launch.kind = Launch::Kind::hack;
  bool haveTarget = false;
  for (std::size_t i = 1; i < argv.size(); ++i) {
    std::string_view arg = argv[i];
    if (arg.starts_with("--")) arg.remove_prefix(1);
    if (arg == "-root") {
      const auto root = rootWindow(xscreensaverWindow);
      if (!root) return usage("$XSCREENSAVER_WINDOW is not a window id");
      launch.hack.window = *root;
      haveTarget = true;
      continue;
    }
    // Tested before the missing value, so a final "--foo" is reported as unknown. The message uses
    // argv[i], which still has both dashes.
    if (arg != "-window-id" && arg != "-mode" && arg != "-color") return usage("unknown option " + argv[i]);
    if (i + 1 == argv.size()) return usage(argv[i] + " needs a value");
    // Steps past the value so the loop does not read it as an option: "--mode --root" fails on
    // "--root" as a mode.
    const std::string& value = argv[++i];
    if (arg == "-window-id") {
      const auto id = parseWindowId(value);
      if (!id) return usage("--window-id takes a window id, decimal or 0x-hexadecimal, not " + value);
      launch.hack.window = *id;
      haveTarget = true;
    } else if (arg == "-mode") {
      launch.hack.mode = parseSetting(value, 1, 5);
      if (!launch.hack.mode) return usage("--mode takes 1 to 5, not " + value);
    } else {
      launch.hack.color = parseSetting(value, 0, 2);
      if (!launch.hack.color) return usage("--color takes 0 to 2, not " + value);
    }
  }
  if (!haveTarget) {
    // Checked here because rootWindow would answer 0, and the hack would draw on the real root
    // without being asked to.
    if (xscreensaverWindow == nullptr || *xscreensaverWindow == '\0')
      return usage("--mode and --color need --root, --window-id or $XSCREENSAVER_WINDOW");
    const auto window = rootWindow(xscreensaverWindow);
    if (!window) return usage("$XSCREENSAVER_WINDOW is not a window id");
    launch.hack.window = *window;
  }
  return launch;
}

}  // namespace

std::optional<std::uint32_t> parseWindowId(std::string_view text) {
  unsigned base = 10;
  if (text.starts_with("0x") || text.starts_with("0X")) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return std::nullopt;
  std::uint64_t value = 0;
  for (const char c : text) {
    unsigned digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<unsigned>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = static_cast<unsigned>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = static_cast<unsigned>(c - 'A' + 10);
    else
      return std::nullopt;
    value = value * base + digit;
    // Tested after every digit, so value is at most 0xFFFFFFFF before the next multiplication and
    // 64 bits cannot wrap, however long the text.
    if (value > 0xFFFFFFFFu) return std::nullopt;
  }
  if (value == 0) return std::nullopt;
  return static_cast<std::uint32_t>(value);
}

Launch readLaunch(const std::vector<std::string>& argv, const char* xscreensaverWindow) {
  const bool daemonWindow = xscreensaverWindow != nullptr && *xscreensaverWindow != '\0';
  // Only argv[1] is examined: "/s --root" stays a Windows command line, even with the variable
  // set.
  if ((argv.size() > 1 && isHackOption(argv[1])) || (argv.size() <= 1 && daemonWindow))
    return readHack(argv, xscreensaverWindow);

  // Windows hands a program one line; the shell has split it into words, so
  // they are joined again with one blank each. A program name with blanks is
  // quoted, as Windows quotes it.
  Launch launch;
  const std::string name = argv.empty() ? "noctaris" : argv[0];
  launch.commandLine = name.find_first_of(" \t") == std::string::npos ? name : "\"" + name + "\"";
  for (std::size_t i = 1; i < argv.size(); ++i) launch.commandLine += " " + argv[i];
  return launch;
}

}  // namespace noctaris
