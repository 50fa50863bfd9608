#include "startup/hack_main.h"

#include <gtest/gtest.h>

#include "saver/frm_scr.h"
#include "startup/headless/headless.h"
#include "startup/headless/headless_files.h"

namespace noctaris {
namespace {

class HackMainTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::reset();
    headless::resetFiles();
  }
};

TEST_F(HackMainTest, OptionsWinOverTheFileAndWhatTheyLeaveOpenComesFromIt) {
  struct Case {
    const char* file;  // nullptr: none
    std::optional<std::uint8_t> mode, color;
    int densityMode, colorMode;
  };
  const Case cases[] = {
      {"2\r\n1\r\n", std::nullopt, std::nullopt, 2, 1},
      {"2\r\n1\r\n", 5, std::nullopt, 5, 1},
      {"2\r\n1\r\n", std::nullopt, 0, 2, 0},
      {"2\r\n1\r\n", 4, 2, 4, 2},
      {nullptr, std::nullopt, 2, 3, 2},
      {"300\r\n1\r\n", 1, std::nullopt, 1, 0},  // an unreadable file gives 3 and 0 as ever
  };
  for (const Case& c : cases) {
    headless::reset();
    headless::resetFiles();
    if (c.file != nullptr) headless::setFile("C:\\Noctaris\\VornMode.dat", c.file);
    HackMain(c.mode, c.color);
    FrmSCR* saver = hackWindow();
    ASSERT_NE(saver, nullptr);
    EXPECT_EQ(saver->starField().densityMode, c.densityMode) << (c.file ? c.file : "no file");
    EXPECT_EQ(saver->starField().colorMode, c.colorMode) << (c.file ? c.file : "no file");
  }
}

TEST_F(HackMainTest, RunsBesideOtherCopiesAndWhateverTheCommandLine) {
  // The daemon runs one copy per monitor and one in its preview.
  headless::setPreviousInstance(true);
  headless::setCommandLine("noctaris /c");
  HackMain(std::nullopt, std::nullopt);
  EXPECT_FALSE(headless::programEnded());
  ASSERT_EQ(headless::openForms().size(), 1u);
  EXPECT_NE(headless::findForm("Screen saver"), nullptr);
  // The field starts on the first tick after the window has loaded.
  headless::advanceClock(1000);
  int live = 0;
  for (const auto& star : hackWindow()->starField().starTable) live += star.speed != 0;
  EXPECT_GT(live, 0);
}

}  // namespace
}  // namespace noctaris
