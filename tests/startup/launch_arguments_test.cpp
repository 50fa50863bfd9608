/*
 * Checks how argv and the value of XSCREENSAVER_WINDOW become a Launch: a hack with its window and
 * options, a Windows start with a command line for Main, or a usage error. The environment value
 * is handed in as a parameter, so the tests leave the real environment alone. The last test sends
 * the resulting command line on through argumentString and chooseStartWindow to see which window
 * it would open.
 */
#include "startup/launch_arguments.h"

#include <gtest/gtest.h>

#include "startup/command_line.h"

namespace noctaris {
namespace {

// The whole text must be the number: signs, blanks and trailing letters are refused. 4294967295 is
// the largest id, and one more fails instead of wrapping round to 0, which is itself refused in
// both notations.
TEST(WindowIdTest, DecimalAndHexadecimalWithinThirtyTwoBits) {
  struct Case {
    const char* text;
    std::optional<std::uint32_t> id;
  };
  const Case cases[] = {
      {"123", 123u},           {"0x1a", 26u},      {"0X1A", 26u},         {"0x02a00007", 0x2a00007u},
      {"4294967295", 0xFFFFFFFFu}, {"0xFFFFFFFF", 0xFFFFFFFFu},
      {"4294967296", std::nullopt}, {"0x100000000", std::nullopt}, {"99999999999999999999", std::nullopt},
      {"0", std::nullopt},     {"0x0", std::nullopt}, {"0x", std::nullopt}, {"", std::nullopt},
      {"-5", std::nullopt},    {"+5", std::nullopt},  {"12a", std::nullopt}, {"0xg1", std::nullopt},
      {" 12", std::nullopt},   {"12 ", std::nullopt}, {"1a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(parseWindowId(c.text), c.id) << '"' << c.text << '"';
}

// Window 0 stands for the root window without an id. An empty mode or color means the option was
// not given, which differs from color 0.
struct Expected {
  Launch::Kind kind;
  std::uint32_t window;
  std::optional<std::uint8_t> mode;
  std::optional<std::uint8_t> color;
};

Expected hack(std::uint32_t window, std::optional<std::uint8_t> mode = std::nullopt,
              std::optional<std::uint8_t> color = std::nullopt) {
  return {Launch::Kind::hack, window, mode, color};
}
// Only kind counts here, as the loop below goes on to the next case before it compares the other
// fields.
const Expected refused{Launch::Kind::usageError, 0, std::nullopt, std::nullopt};

TEST(LaunchTest, HackOptionsAndTheDaemonsWindow) {
  struct Case {
    std::vector<std::string> argv;
    const char* environment;
    Expected expected;
  };
  // A hack needs a window from --window-id, --root or the environment, so "--mode 1" alone is
  // refused, with the variable unset or empty. Mode runs from 1 to 5 and color from 0 to 2. Blanks
  // around the environment's id are accepted, though parseWindowId refuses them, and an unreadable
  // value is an error even beside --root.
  const Case cases[] = {
      {{"noctaris"}, "0x2a", hack(42)},
      {{"noctaris"}, " 0x2a ", hack(42)},
      {{"noctaris", "--root"}, nullptr, hack(0)},
      {{"noctaris", "-root"}, nullptr, hack(0)},
      // --root is the virtual root: the daemon's window when it names one.
      {{"noctaris", "--root"}, "0x2a", hack(42)},
      {{"noctaris", "--window-id", "0x400007"}, nullptr, hack(0x400007)},
      {{"noctaris", "-window-id", "12345", "--mode", "5", "--color", "2"}, nullptr, hack(12345, 5, 2)},
      {{"noctaris", "--root", "--mode", "1"}, nullptr, hack(0, 1)},
      {{"noctaris", "--color", "0"}, "77", hack(77, std::nullopt, 0)},
      {{"noctaris", "--window-id", "7", "--root"}, nullptr, hack(0)},  // the last one counts
      // What the hack cannot act on, it refuses.
      {{"noctaris", "--mode", "1"}, nullptr, refused},
      {{"noctaris", "--mode", "1"}, "", refused},
      {{"noctaris", "--window-id"}, nullptr, refused},
      {{"noctaris", "--window-id", "zz"}, nullptr, refused},
      {{"noctaris", "--window-id", "0"}, nullptr, refused},
      {{"noctaris", "--root", "--mode", "6"}, nullptr, refused},
      {{"noctaris", "--root", "--mode", "0"}, nullptr, refused},
      {{"noctaris", "--root", "--mode", "55"}, nullptr, refused},
      {{"noctaris", "--root", "--color", "3"}, nullptr, refused},
      {{"noctaris", "--root", "--fps"}, nullptr, refused},
      {{"noctaris", "--root"}, "junk", refused},
      {{"noctaris"}, "junk", refused},
  };
  for (const Case& c : cases) {
    const Launch launch = readLaunch(c.argv, c.environment);
    std::string shown;
    for (const auto& a : c.argv) shown += a + " ";
    // The trace names the whole start, since several cases differ only in the environment.
    SCOPED_TRACE(shown + "with XSCREENSAVER_WINDOW=" + (c.environment ? c.environment : "(unset)"));
    ASSERT_EQ(launch.kind, c.expected.kind) << launch.error;
    // A refused start must say why, and has no hack options worth comparing.
    if (launch.kind == Launch::Kind::usageError) {
      EXPECT_FALSE(launch.error.empty());
      continue;
    }
    EXPECT_EQ(launch.hack.window, c.expected.window);
    EXPECT_EQ(launch.hack.mode, c.expected.mode);
    EXPECT_EQ(launch.hack.color, c.expected.color);
  }
}

// With neither arguments nor a daemon window the start counts as a Windows one and opens the
// settings. So does an unknown option such as "-foo", which then opens nothing instead of being a
// usage error.
TEST(LaunchTest, WindowsArgumentsReachMainAsWindowsWouldPassThem) {
  struct Case {
    std::vector<std::string> argv;
    const char* environment;
    const char* arguments;  // what Main's argument string is
    StartWindow window;
  };
  // Separate arguments are joined with one blank, so "/p" and "42" arrive as "/p 42". The path
  // with a blank in it checks that the name can still be told from the arguments.
  const Case cases[] = {
      {{"noctaris"}, nullptr, "", StartWindow::settings},
      {{"noctaris", "/s"}, nullptr, "/s", StartWindow::saver},
      {{"noctaris", "/S"}, "0x2a", "/S", StartWindow::saver},  // a Windows argument wins over the daemon's window
      {{"noctaris", "/c:42"}, nullptr, "/c:42", StartWindow::settings},
      {{"noctaris", "/p", "42"}, nullptr, "/p 42", StartWindow::none},
      {{"noctaris", "/S", "5"}, nullptr, "/S 5", StartWindow::none},
      {{"noctaris", "-foo"}, nullptr, "-foo", StartWindow::none},
      {{"/opt/night sky/noctaris", "/s"}, nullptr, "/s", StartWindow::saver},
      {{"/opt/night sky/noctaris"}, nullptr, "", StartWindow::settings},
  };
  for (const Case& c : cases) {
    const Launch launch = readLaunch(c.argv, c.environment);
    ASSERT_EQ(launch.kind, Launch::Kind::windows) << c.arguments;
    // Linux compares paths byte for byte; the program's path is the name it was started by.
    const std::string arguments = argumentString(launch.commandLine, c.argv[0],
                                                 [](std::string_view a, std::string_view b) { return a == b; });
    // Checked before the window, because different strings can lead to the same window.
    EXPECT_EQ(arguments, c.arguments) << launch.commandLine;
    EXPECT_EQ(chooseStartWindow(arguments), c.window) << launch.commandLine;
  }
}

}  // namespace
}  // namespace noctaris
