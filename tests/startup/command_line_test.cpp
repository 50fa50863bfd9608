#include "startup/command_line.h"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

namespace noctaris {
namespace {

struct DispatchCase {
  const char* cmd;
  StartWindow expected;
};

class Dispatch : public testing::TestWithParam<DispatchCase> {};

TEST_P(Dispatch, ChoosesTheWindowFromTheArgumentAlone) {
  EXPECT_EQ(chooseStartWindow(GetParam().cmd), GetParam().expected) << '"' << GetParam().cmd << '"';
}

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
      for (const char* c = info.param.cmd; *c != '\0'; ++c) {
        if (std::isalnum(static_cast<unsigned char>(*c)))
          name += *c;
        else
          name += *c == '/' ? "slash" : *c == ':' ? "colon" : "blank";
      }
      return name.size() > 2 ? name : name + "empty";
    });

TEST(ArgumentString, IsWhatFollowsTheProgramNameAndOneBlank) {
  const struct {
    const char* commandLine;
    const char* arguments;
  } cases[] = {
      {"Noctaris.scr /s", "/s"},
      {"\"C:\\Windows\\System32\\Noctaris.scr\" /p 4242", "/p 4242"},
      {"\"C:\\Program Files\\Noctaris\\Noctaris.scr\" /c:123", "/c:123"},
      {"Noctaris.scr", ""},
      {"\"C:\\a b\\Noctaris.scr\"", ""},
      {"Noctaris.scr  /s", " /s"},  // only one blank belongs to the name
      {"Noctaris.scr\t/S", "/S"},
  };
  for (const auto& c : cases) EXPECT_EQ(argumentString(c.commandLine), c.arguments) << c.commandLine;
}

}  // namespace
}  // namespace noctaris
