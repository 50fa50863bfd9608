#include "startup/command_line.h"

#include <gtest/gtest.h>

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
                    DispatchCase{"/x", StartWindow::none}, DispatchCase{" ", StartWindow::none}));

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
