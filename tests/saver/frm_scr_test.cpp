/*
 * Drives the full-screen saver form with a simulated screen, clock, mouse and keyboard, and checks
 * how it covers the monitors, which input ends it and how its ticks follow the display being
 * switched off and on. The fixture sets the screen before it shows a saver, because the load takes
 * its size from the screen. The simulated platform is shared by the whole process, so a test that
 * needs another setup resets it and builds a saver of its own. The display tests compare complete
 * runs replayed from one seed.
 */
#include "saver/frm_scr.h"

#include <gtest/gtest.h>

#include <cstring>
#include <optional>

#include "startup/headless/headless.h"
#include "startup/headless/headless_files.h"
#include "startup/random.h"
#include "startup/tick_pacer.h"

namespace noctaris {
namespace {

class FrmSCRTest : public testing::Test {
 protected:
  void SetUp() override {
    headless::reset();
    headless::resetFiles();
    // Two monitors, the second to the left of the primary one, at 120 DPI.
    headless::setScreen({{0, 0, 1280, 1024}, {-1920, -56, 3200, 1080}, 12.0, 12.0});
    saver.emplace();
    saver->show();
    form = &saver->form().impl();
  }

  void move(double x, double y) { headless::mouseMove(*form, x, y); }

  // Optional, so that the saver is built in SetUp once the screen is set, not together with the
  // fixture.
  std::optional<FrmSCR> saver;
  // Points into the form that saver owns, so it is valid only while that saver lives.
  platform::Form::Impl* form = nullptr;
};

TEST_F(FrmSCRTest, LoadCoversEveryMonitorAndParksTheFocusOffScreen) {
  EXPECT_TRUE(form->visible);
  EXPECT_TRUE(form->topmost);
  EXPECT_EQ(form->windowState, 0);
  EXPECT_EQ(form->style.borderStyle, 0);
  EXPECT_FALSE(form->style.showInTaskbar);
  EXPECT_EQ(form->style.pointer, platform::Pointer::transparent);
  EXPECT_TRUE(form->style.keyPreview);
  // The desktop spans x from -1920 to -1920 + 3200 = 1280 and y from -56 to 1024, so the form has
  // to start at negative coordinates, not at the primary monitor's corner.
  EXPECT_EQ(form->bounds.left, -1920);
  EXPECT_EQ(form->bounds.top, -56);
  EXPECT_EQ(saver->form().scaleWidth(), 3200);
  EXPECT_EQ(saver->form().scaleHeight(), 1080);

  const auto& box = *form->textBoxes.at(0);
  EXPECT_EQ(box.text, "Text1");
  // 1215 / 12 is 101.25, which becomes 101 whole pixels; with its left at -101 the box ends at x =
  // 0.
  EXPECT_EQ(box.bounds.width, 101);  // 1215 twips at 12 twips a pixel
  EXPECT_EQ(box.bounds.left, -101);  // just beyond the left edge
  EXPECT_EQ(form->focus, &box);
  EXPECT_TRUE(box.locked);
  EXPECT_EQ(box.imeMode, 2);
  EXPECT_TRUE(form->timers.at(0)->enabled);
  EXPECT_FALSE(headless::programEnded());
}

TEST_F(FrmSCRTest, AStillMouseNeverCloses) {
  for (int i = 0; i < 50; ++i) move(0, 0);  // the first event at (0, 0) is no change
  EXPECT_EQ(saver->moveCount(), 0);
  // The jump counts as one change, and the first repeat after it sets the count back to 0.
  move(640, 480);
  for (int i = 0; i < 50; ++i) move(640, 480);
  EXPECT_EQ(saver->moveCount(), 0);
  EXPECT_FALSE(headless::programEnded());
}

TEST_F(FrmSCRTest, ARepeatedPositionStartsTheCountAgain) {
  move(10, 10);
  move(11, 10);
  EXPECT_EQ(saver->moveCount(), 2);
  move(11, 10);
  EXPECT_EQ(saver->moveCount(), 0);
  // These two changes bring the count from 0 to 2, one short of closing. Had the repeat not
  // cleared it, the first of them would already be the third change.
  move(12, 10);
  move(12, 11);
  EXPECT_FALSE(headless::programEnded());
  EXPECT_EQ(saver->lastX(), 12);
  EXPECT_EQ(saver->lastY(), 11);
}

TEST_F(FrmSCRTest, TheThirdChangedPositionInARowCloses) {
  move(10, 10);
  move(10, 11);
  EXPECT_FALSE(headless::programEnded());
  move(9, 11);
  EXPECT_TRUE(headless::programEnded());
  EXPECT_TRUE(form->unloaded);
}

TEST_F(FrmSCRTest, AChangeOfXAloneOrYAloneCounts) {
  move(5, 0);    // y equals the initial 0, x does not
  // Were 7.4 kept unrounded, the following move to 7 would be a third change and end the program.
  move(5, 7.4);  // lastY keeps the rounded 7
  move(5, 7);    // same as the recorded position: a repeat
  EXPECT_EQ(saver->moveCount(), 0);
  EXPECT_FALSE(headless::programEnded());
}

TEST_F(FrmSCRTest, AnyKeyOrButtonReleaseCloses) {
  const int keys[] = {0x41, 0x10, 0x12, 0x1B, 0x20};  // A, Shift, Alt, Esc, Space
  for (int key : keys) {
    // Each round gets a reset platform and a new saver, so an end seen here cannot be left over
    // from the round before.
    headless::reset();
    FrmSCR another;
    another.show();
    headless::keyUp(another.form().impl(), key, 1);
    EXPECT_TRUE(headless::programEnded()) << key;
  }
  for (int button : {1, 2, 4}) {
    headless::reset();
    FrmSCR another;
    another.show();
    headless::mouseUp(another.form().impl(), button, 3, 4);
    EXPECT_TRUE(headless::programEnded()) << button;
  }
}

TEST_F(FrmSCRTest, NothingReachesTheWindowOnceItHasEnded) {
  headless::keyUp(*form, 0x41);
  ASSERT_TRUE(headless::programEnded());
  // If this move were delivered, it would differ from the initial (0, 0) and raise the count to 1.
  move(100, 100);
  EXPECT_EQ(saver->moveCount(), 0);
}

TEST_F(FrmSCRTest, WithoutASettingsFileTheStarsComeInTheDefaultAmountAndScheme) {
  EXPECT_EQ(saver->starField().densityMode, 3);
  EXPECT_EQ(saver->starField().colorMode, 0);
}

TEST_F(FrmSCRTest, TheLoadReadsTheSettingsFileAndEachTimerEventIsOneTick) {
  headless::reset();
  headless::setScreen({{0, 0, 1024, 768}, {0, 0, 1024, 768}, 15.0, 15.0});
  headless::setProgramDirectory("C:\\Savers");
  // The file has to be in place before the new saver loads; the fixture's own saver has already
  // loaded without one.
  headless::setFile("C:\\Savers\\VornMode.dat", "5\r\n2\r\n");
  FrmSCR another;
  another.show();
  EXPECT_EQ(another.starField().densityMode, 5);
  EXPECT_EQ(another.starField().colorMode, 2);

  headless::advanceClock(1000.0);  // 64 events at the classic rate
  int live = 0;
  for (const StarSlot& star : another.starField().starTable) live += star.speed != 0;
  // A tick adds at most one star, and none has left yet: at height 768 the top speed is 4, so even
  // the first star, starting at y = -10, is at most at -10 + 63 * 4 = 242.
  EXPECT_EQ(live, 64);

  const auto& shown = another.form().impl();
  int lit = 0;
  for (Rgb p : shown.pixels) {
    if (p == 0) continue;
    ++lit;
    const int r = static_cast<int>(p >> 16), g = static_cast<int>((p >> 8) & 0xFF), b = static_cast<int>(p & 0xFF);
    ASSERT_TRUE(r == g && b == 0 && r >= 155) << std::hex << p;  // scheme 2: shades of yellow
  }
  // Without this the colour check above would also pass on an image that is black throughout.
  EXPECT_GT(lit, 500);
  EXPECT_EQ(shown.screenPixels, shown.pixels);
}

// A saver that runs for ticksBefore ticks, spends offMs with the display
// off, and runs ticksAfter ticks once it is back; its random numbers replay
// from a fixed seed. It reports the ticks seen while the display was off.
struct DisplayRun {
  std::array<StarSlot, StarField::kSlots> table{};
  posix::FramePixels screen;
  int refreshesWhileOff = 0;
};

DisplayRun runAcrossADisplayOff(int ticksBefore, double offMs, int ticksAfter) {
  headless::reset();
  headless::setScreen({{0, 0, 800, 600}, {0, 0, 800, 600}, 15.0, 15.0});
  FrmSCR saver;
  saver.show();
  // Seeded after the load and before the first tick, so that the runs being compared draw the same
  // numbers from their first tick on.
  programRandom().seed(7);
  auto& form = saver.form().impl();
  DisplayRun run;
  headless::advanceClock(ticksBefore * kTimerResolutionMs);
  if (offMs > 0) {
    headless::setDisplayOn(false);
    // Counted from after the switch, so the difference covers just the time the display is off.
    const int refreshes = form.refreshCount;
    headless::advanceClock(offMs);
    run.refreshesWhileOff = form.refreshCount - refreshes;
    headless::setDisplayOn(true);
  }
  // Ticking resumes a full period after the display returns, so this many periods give exactly
  // ticksAfter ticks.
  headless::advanceClock(ticksAfter * kTimerResolutionMs);
  run.table = saver.starField().starTable;
  run.screen = form.screenPixels;
  return run;
}

TEST(FrmSCRDisplay, WhileTheDisplayIsOffNothingIsDrawnAndTheTicksGoOnFromWhereTheyWere) {
  const DisplayRun straight = runAcrossADisplayOff(300, 0.0, 40);
  // 3 ms is shorter than one timer period; 60000 ms would bring 3840 extra ticks at 64 a second if
  // the missed ones were made up.
  for (double offMs : {3.0, 60000.0}) {
    const DisplayRun paused = runAcrossADisplayOff(300, offMs, 40);
    EXPECT_EQ(paused.refreshesWhileOff, 0) << offMs;
    // The same 340 ticks: no tick made up for the time off, none lost.
    EXPECT_EQ(std::memcmp(paused.table.data(), straight.table.data(), sizeof straight.table), 0) << offMs;
    EXPECT_EQ(paused.screen, straight.screen) << offMs;
  }
}

TEST(FrmSCRDisplay, TheFirstTickAfterTheDisplayComesBackIsAPeriodLater) {
  headless::reset();
  FrmSCR saver;
  saver.show();
  auto& form = saver.form().impl();
  headless::advanceClock(1000.0);
  headless::setDisplayOn(false);
  headless::advanceClock(5000.0);
  const int refreshes = form.refreshCount;
  headless::setDisplayOn(true);
  // Half a millisecond short of the period nothing may be drawn; the next step ends half a
  // millisecond past it, which leaves room for one tick and no second.
  headless::advanceClock(kTimerResolutionMs - 0.5);
  EXPECT_EQ(form.refreshCount, refreshes);
  headless::advanceClock(1.0);
  EXPECT_EQ(form.refreshCount, refreshes + 1);
}

TEST(FrmSCRDisplay, InputEndsTheSaverWhileTheDisplayIsOff) {
  headless::reset();
  FrmSCR saver;
  saver.show();
  headless::setDisplayOn(false);
  headless::advanceClock(1000.0);
  headless::mouseUp(saver.form().impl(), 1, 5, 5);
  EXPECT_TRUE(headless::programEnded());
}

}  // namespace
}  // namespace noctaris
