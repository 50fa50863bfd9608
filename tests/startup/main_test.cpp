/*
 * Runs Main as a whole on the headless platform. Each test sets the command line, and where needed
 * the program path or the flag for a running copy, before it calls Main, then looks at the open
 * forms and at whether the program ended. Loops reset the platform on every turn, so that windows
 * from one command line are not counted for the next.
 */
#include "startup/main.h"

#include <gtest/gtest.h>

#include "startup/headless/headless.h"

namespace noctaris {
namespace {

class MainTest : public testing::Test {
 protected:
  void SetUp() override { headless::reset(); }
};

TEST_F(MainTest, SaverArgumentOpensTheSaverWindowAndNothingElse) {
  headless::setCommandLine("\"C:\\Windows\\Noctaris.scr\" /s");
  Main();
  ASSERT_EQ(headless::openForms().size(), 1u);
  EXPECT_NE(headless::findForm("Screen saver"), nullptr);
  EXPECT_FALSE(headless::programEnded());
}

TEST_F(MainTest, AnUnquotedProgramPathWithABlankIsTheProgramsName) {
  // Without this path the name would end at the first blank, leaving "Savers\\Noctaris.scr /s" as
  // the argument, which opens no window.
  headless::setProgramPath("C:\\My Savers\\Noctaris.scr");
  headless::setCommandLine("C:\\My Savers\\Noctaris.scr /s");
  Main();
  EXPECT_NE(headless::findForm("Screen saver"), nullptr);
}

TEST_F(MainTest, SettingsArgumentsOpenTheDialogAndNothingElse) {
  for (const char* line : {"Noctaris.scr", "Noctaris.scr /c", "Noctaris.scr /c:4242", "Noctaris.scr /Cabc"}) {
    headless::reset();
    headless::setCommandLine(line);
    Main();
    ASSERT_EQ(headless::openForms().size(), 1u) << line;
    EXPECT_NE(headless::findForm("設定"), nullptr) << line;
  }
}

TEST_F(MainTest, ASecondCopyEndsAtOnceWhateverItsArgument) {
  for (const char* line : {"Noctaris.scr /s", "Noctaris.scr /c", "Noctaris.scr"}) {
    headless::reset();
    // The running copy must win over the argument: each of these lines would open a window without
    // this flag.
    headless::setPreviousInstance(true);
    headless::setCommandLine(line);
    Main();
    EXPECT_TRUE(headless::programEnded()) << line;
    EXPECT_TRUE(headless::openForms().empty()) << line;
  }
}

TEST_F(MainTest, HostRequestsItDoesNotServeOpenNoWindow) {
  for (const char* line : {"Noctaris.scr /p 42", "Noctaris.scr /a 42", "Noctaris.scr /x", "Noctaris.scr /S 5"}) {
    headless::reset();
    headless::setCommandLine(line);
    Main();
    // Opening nothing is all that is checked here; whether the program has ended is left open.
    EXPECT_TRUE(headless::openForms().empty()) << line;
  }
}

}  // namespace
}  // namespace noctaris
