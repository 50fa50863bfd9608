/*
 * Opens the settings dialog on a simulated platform and file system, works its option buttons,
 * closes it in different ways and reads back what was saved. The fixture's open builds a new
 * dialog, which loads the settings file, and reports the selected button of each group. A test
 * therefore prepares the screen and files first, then opens, clicks and closes. Button positions
 * and stored values differ: amount button 0 stands for MODE 1, while a colour button's position in
 * its group is the COLOR value itself.
 */
#include "settings/frm_set.h"

#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "settings/settings_file.h"
#include "startup/headless/headless.h"
#include "startup/headless/headless_files.h"

namespace noctaris {
namespace {

constexpr char kDirectory[] = "C:\\Noctaris";
constexpr char kFile[] = "C:\\Noctaris\\VornMode.dat";

using Kind = platform::Control::Kind;

class FrmSETTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::reset();
    headless::resetFiles();
    headless::setProgramDirectory(kDirectory);
    headless::addDirectory(kDirectory);
  }

  // Opens the dialog as Main does and returns the selected button of each group.
  std::pair<int, int> open() {
    // Replaces any earlier dialog, so form and control pointers taken from that one are no longer
    // valid; form is fetched again below.
    dialog.emplace();
    dialog->show();
    form = &dialog->form().impl();
    // The first five option buttons are the amounts and the next three the colours, so these
    // ranges depend on the order in which the controls are listed.
    return {selected(Kind::optionButton, 0, 5), selected(Kind::optionButton, 5, 8)};
  }

  // Returns the position within the group, counted from from, or -1 if no button in the range is
  // selected.
  int selected(Kind kind, int from, int to) {
    auto buttons = headless::controls(*form, kind);
    int found = -1;
    for (int i = from; i < to; ++i)
      if (buttons.at(i)->value) {
        EXPECT_EQ(found, -1) << "two buttons of one group are selected";
        found = i - from;
      }
    return found;
  }

  std::optional<FrmSET> dialog;
  platform::Form::Impl* form = nullptr;
};

TEST_F(FrmSETTest, ShowsTheStoredChoicesOrBothDefaults) {
  const struct {
    std::optional<const char*> file;
    // Positions within the groups, not stored values: a stored amount of 5 is button 4, and the
    // defaults 3 and 0 are buttons 2 and 0.
    int mode, color;
  } cases[] = {
      {"5\r\n2\r\n", 4, 2},  // the rightmost amount and "グラデーション"
      {"1\r\n1\r\n", 0, 1},
      {"0\r\n1\r\n", 2, 0},  // a value without a button: both fall back
      {"2\r\n3\r\n", 2, 0},
      {"4\r\n", 2, 0},
      {std::nullopt, 2, 0},
  };
  for (const auto& c : cases) {
    // Clears the previous case's file, which would otherwise still be found by the case that has
    // none.
    headless::resetFiles();
    headless::addDirectory(kDirectory);
    if (c.file) headless::setFile(kFile, *c.file);
    EXPECT_EQ(open(), std::make_pair(c.mode, c.color)) << (c.file ? *c.file : "no file");
  }
}

TEST_F(FrmSETTest, OpensCentredOnThePrimaryMonitorAtItsDpi) {
  const struct {
    double twipsPerPixel;
    int innerWidth, innerHeight, left, top;
  } cases[] = {
      // 96 DPI: inner 375 x 226, outer 381 x 252; the half pixel of
      // (1024 - 381) / 2 shows the division is exact before it becomes pixels.
      {15.0, 375, 226, 322, 258},
      // 120 DPI: 5625 and 3390 twips are 468.75 and 282.5 pixels.
      {12.0, 469, 283, 275, 230},
  };
  for (const auto& c : cases) {
    headless::reset();
    // The second monitor lies to the left, so centring on the whole desktop would give a negative
    // left edge: at 96 DPI, -1280 + (2304 - 381) / 2 = -318.5.
    headless::setScreen({{0, 0, 1024, 768}, {-1280, 0, 2304, 768}, c.twipsPerPixel, c.twipsPerPixel});
    open();
    EXPECT_EQ(dialog->form().scaleWidth(), c.innerWidth) << c.twipsPerPixel;
    // 282.5 becomes 283, so a half goes up here; rounding to even would give 282.
    EXPECT_EQ(dialog->form().scaleHeight(), c.innerHeight) << c.twipsPerPixel;
    EXPECT_EQ(form->bounds.left, c.left) << c.twipsPerPixel;
    EXPECT_EQ(form->bounds.top, c.top) << c.twipsPerPixel;
  }
}

TEST_F(FrmSETTest, EveryWayOfClosingSavesTheSelectedButtonsAndEnds) {
  const std::pair<const char*, std::function<void(platform::Form::Impl&)>> ways[] = {
      {"OK", [](platform::Form::Impl& f) { headless::click(*headless::controls(f, Kind::commandButton).at(0)); }},
      {"close box", [](platform::Form::Impl& f) { headless::close(f); }},
      {"Esc", [](platform::Form::Impl& f) { headless::dialogKey(f, 0x1B); }},
      {"Enter", [](platform::Form::Impl& f) { headless::dialogKey(f, 0x0D); }},
  };
  for (const auto& [way, closeBy] : ways) {
    headless::reset();
    // Both stored values differ from the buttons clicked below, so a close that saved nothing, or
    // just one group, would show.
    headless::setFile(kFile, "2\r\n1\r\n");
    open();
    auto buttons = headless::controls(*form, Kind::optionButton);
    headless::click(*buttons.at(3));      // MODE 4
    headless::click(*buttons.at(5 + 2));  // "グラデーション"
    closeBy(*form);
    EXPECT_TRUE(headless::programEnded()) << way;
    const auto saved = loadSettings();
    // Stops the test before an empty result is dereferenced below.
    ASSERT_TRUE(saved) << way;
    EXPECT_EQ(saved->MODE, 4) << way;
    EXPECT_EQ(saved->COLOR, 2) << way;
  }
}

TEST_F(FrmSETTest, ALogOffSavesTheChoiceAndACancelledOneChangesNothing) {
  headless::setFile(kFile, "5\r\n2\r\n");
  open();
  headless::click(*headless::controls(*form, Kind::optionButton).at(0));  // MODE 1
  // The session end is called off: the click made above must not reach the file, and the dialog
  // stays open for the second attempt.
  headless::endSession(*form, false);
  EXPECT_FALSE(headless::programEnded());
  EXPECT_EQ(headless::fileContent(kFile), "5\r\n2\r\n");

  headless::endSession(*form);
  EXPECT_TRUE(headless::programEnded());
  // The amount is the clicked one; the colour, never touched, is written back as it was loaded.
  EXPECT_EQ(headless::fileContent(kFile), "1\r\n2\r\n");
}

TEST_F(FrmSETTest, OpeningAndClosingRewritesWhatItShowed) {
  const struct {
    std::optional<const char*> file;
    int mode, color;
  } cases[] = {{"5\r\n1\r\n", 5, 1}, {"7\r\n1\r\n", 3, 0}, {std::nullopt, 3, 0}};
  for (const auto& c : cases) {
    // This keeps the program directory from SetUp, but the directory itself has to be added again
    // after resetFiles.
    headless::reset();
    headless::resetFiles();
    headless::addDirectory(kDirectory);
    if (c.file) headless::setFile(kFile, *c.file);
    open();
    headless::close(*form);
    const auto saved = loadSettings();
    ASSERT_TRUE(saved);
    // Stored values this time, not positions. For the file with 7 and 1 both defaults are saved,
    // so its valid colour 1 is replaced by 0 as well.
    EXPECT_EQ(saved->MODE, c.mode);
    EXPECT_EQ(saved->COLOR, c.color);
  }
}

TEST_F(FrmSETTest, AFailedSaveIsReportedAndTheProgramStillEnds) {
  headless::setReadOnly(kDirectory);  // and no per-user folder to fall back on
  open();
  headless::close(*form);
  EXPECT_EQ(headless::errorReports().size(), 1u);
  EXPECT_TRUE(headless::programEnded());
}

TEST_F(FrmSETTest, NoButtonCoversAnother) {
  open();
  auto buttons = headless::controls(*form, Kind::optionButton);
  for (std::size_t i = 0; i < buttons.size(); ++i)
    for (std::size_t j = i + 1; j < buttons.size(); ++j) {
      const auto& a = buttons[i]->bounds;
      const auto& b = buttons[j]->bounds;
      // Two rectangles are apart if one ends at or before the other's start on either axis.
      // Touching edges pass: a button at left 0 with width 10 is clear of one at left 10.
      const bool apart = a.left + a.width <= b.left || b.left + b.width <= a.left || a.top + a.height <= b.top ||
                         b.top + b.height <= a.top;
      EXPECT_TRUE(apart) << "buttons " << i << " and " << j << " overlap";
    }
}

}  // namespace
}  // namespace noctaris
