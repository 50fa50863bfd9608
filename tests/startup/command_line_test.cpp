/*
 * Checks the way from a raw command line to the window to open. argumentString cuts off the
 * program name, with platform::samePath deciding whether an unquoted path is the program's own,
 * and chooseStartWindow judges what is left. Each function has its own table. Blanks matter
 * between them: argumentString removes just one after the name, and chooseStartWindow opens
 * nothing for " /s".
 */
#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "startup/platform.h"

namespace noctaris {
namespace {

struct DispatchCase {
  const char* cmd;
  StartWindow expected;
};

class Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, ChoosesTheWindowFromTheArgumentAlone) {
  // The quotes in the message make an empty or blank argument visible.
  EXPECT_EQ(chooseStartWindow(GetParam().cmd), GetParam().expected) << '"' << GetParam().cmd << '"';
}

// "/s" must be the whole argument, in either case, so "/Sx" and "/S 5" open nothing. "/c" only has
// to come first, so "/c:42" and "/Cabc" open the settings. No argument at all means settings too,
// but a single blank does not.
INSTANTIATE_TEST_SUITE_P(
    Arguments, Dispatch,
    testing::Values(DispatchCase{"/S", StartWindow::saver}, DispatchCase{"/s", StartWindow::saver},
                    DispatchCase{"/Sx", StartWindow::none}, DispatchCase{"/S 5", StartWindow::none},
                    DispatchCase{"S", StartWindow::none}, DispatchCase{"/s ", StartWindow::none},
                    DispatchCase{" /s", StartWindow::none}, DispatchCase{"-s", StartWindow::none},
                    DispatchCase{"", StartWindow::settings}, DispatchCase{"/c", StartWindow::settings},
                    DispatchCase{"/C", StartWindow::settings}, DispatchCase{"/c:42", StartWindow::settings},
                    DispatchCase{"/Cabc", StartWindow::settings}, DispatchCase{"/c 1234", StartWindow::settings},
                    DispatchCase{"c", StartWindow::none}, DispatchCase{"/", StartWindow::none},
                    DispatchCase{"/p 42", StartWindow::none}, DispatchCase{"/a 42", StartWindow::none},
                    DispatchCase{"/x", StartWindow::none}, DispatchCase{" ", StartWindow::none}),
    [](const testing::TestParamInfo<DispatchCase>& info) {
      // "/c:42" -> "slash_c_colon_42": a readable name for each argument.
      std::string name = std::to_string(info.index) + "_";
      // The pieces follow each other without a separator, so "/c:42" at index 11 becomes
      // "11_slashccolon42". GoogleTest wants unique names of letters, digits and underscores; the
      // index keeps names unique even though all other characters turn into "blank".
      for (const char* c = info.param.cmd; *c != '\0'; ++c) {
        // std::isalnum is undefined for negative values, which a plain char may hold, hence the
        // cast.
        if (std::isalnum(static_cast<unsigned char>(*c)))
          name += *c;
        else
          name += *c == '/' ? "slash" : *c == ':' ? "colon" : "blank";
      }
      // The empty argument stands at index 8, so its name is the two characters "8_" until "empty"
      // is added. The length test relies on that index having one digit.
      return name.size() > 2 ? name : name + "empty";
    });

// An unquoted name normally ends at the first blank or tab. Only when the line starts with
// programPath, followed by a blank, a tab or the end, is the whole path taken as the name. A quote
// that is never closed swallows the rest, which leaves no argument.
TEST(ArgumentString, IsWhatFollowsTheProgramNameAndOneBlank) {
  constexpr char kInstalled[] = "C:\\Windows\\System32\\Noctaris.scr";
  constexpr char kBlank[] = "C:\\My Savers\\Noctaris.scr";
  const struct {
    const char* programPath;
    const char* commandLine;
    const char* arguments;
  } cases[] = {
      {kInstalled, "Noctaris.scr /s", "/s"},
      {kInstalled, "\"C:\\Windows\\System32\\Noctaris.scr\" /p 4242", "/p 4242"},
      {kInstalled, "\"C:\\Program Files\\Noctaris\\Noctaris.scr\" /c:123", "/c:123"},
      {kInstalled, "Noctaris.scr", ""},
      {kInstalled, "\"C:\\a b\\Noctaris.scr\"", ""},
      {kInstalled, "Noctaris.scr  /s", " /s"},  // only one blank belongs to the name
      {kInstalled, "Noctaris.scr\t/S", "/S"},
      {kInstalled, "C:\\Windows\\System32\\Noctaris.scr /s", "/s"},
      // The program's own path unquoted, blank and all.
      {kBlank, "C:\\My Savers\\Noctaris.scr /s", "/s"},
      {kBlank, "C:\\My Savers\\Noctaris.scr /c:42", "/c:42"},
      {kBlank, "C:\\My Savers\\Noctaris.scr", ""},
      {kBlank, "C:\\My Savers\\Noctaris.scr\t/s", "/s"},
      {kBlank, "c:\\MY SAVERS\\noctaris.SCR /s", "/s"},  // as Windows compares paths
      {kBlank, "C:\\My Savers\\Noctaris.scr  /s", " /s"},
      {kBlank, "\"C:\\My Savers\\Noctaris.scr\" /s", "/s"},
      // Any other name ends at its first blank, as before.
      {kBlank, "C:\\My Savers\\Noctaris.scrx /s", "Savers\\Noctaris.scrx /s"},
      {kBlank, "C:\\My Savers\\Other.scr /s", "Savers\\Other.scr /s"},
      {kBlank, "C:\\My Savers /s", "Savers /s"},
      {kBlank, "\"C:\\My Savers\\Noctaris.scr /s", ""},
      {"", "Noctaris.scr /s", "/s"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(argumentString(c.commandLine, c.programPath, platform::samePath), c.arguments)
        << c.programPath << " started as " << c.commandLine;
}

// Slash and backslash count as different here, and a path that is merely the beginning of the
// other is not the same path.
TEST(SamePath, IgnoresTheCaseOfAsciiLettersAndNothingElse) {
  const struct {
    const char *a, *b;
    bool same;
  } cases[] = {
      {"C:\\My Savers\\Noctaris.scr", "C:\\My Savers\\Noctaris.scr", true},
      {"C:\\My Savers\\Noctaris.scr", "c:\\my savers\\NOCTARIS.SCR", true},
      {"C:\\My Savers\\Noctaris.scr", "C:\\My Savers\\Noctaris.sc", false},
      {"C:\\My Savers\\Noctaris.scr", "C:/My Savers/Noctaris.scr", false},
      {"C:\\A\\[x]", "C:\\a\\{X}", false},  // [ and { differ by the case bit, but are no letters
      {"", "", true},
  };
  for (const auto& c : cases) EXPECT_EQ(platform::samePath(c.a, c.b), c.same) << c.a << " and " << c.b;
}

}  // namespace
}  // namespace noctaris
