#include "startup/tick_pacer.h"

#include <gtest/gtest.h>

namespace noctaris {
namespace {

// Counts the events a pacer lets through when polled every pollMs for durationMs.
int eventsDelivered(TickPacer pacer, double pollMs, double durationMs) {
  pacer.start(0.0);
  int events = 0;
  for (double t = 0.0; t <= durationMs; t += pollMs) events += pacer.take(t) ? 1 : 0;
  return events;
}

TEST(TickPacer, ShortIntervalsComeAtTheClassicTickWhateverThePolling) {
  // Polled far faster than it may fire (Wine's 1 ms timers), a 1 ms timer
  // still gives 64 events a second.
  EXPECT_EQ(eventsDelivered(TickPacer(1), 0.25, 1000.0), 64);
  EXPECT_EQ(eventsDelivered(TickPacer(1), 1.0, 10000.0), 640);
}

TEST(TickPacer, LongerIntervalsKeepTheirOwnPeriod) {
  EXPECT_DOUBLE_EQ(TickPacer(100).periodMs(), 100.0);
  EXPECT_EQ(eventsDelivered(TickPacer(100), 1.0, 1000.0), 10);
}

TEST(TickPacer, AStallGivesOneEventNotABurst) {
  TickPacer pacer(1);
  pacer.start(0.0);
  EXPECT_TRUE(pacer.take(500.0));
  EXPECT_FALSE(pacer.take(500.0));
  EXPECT_DOUBLE_EQ(pacer.dueMs(), 500.0 + kTimerResolutionMs);
}

}  // namespace
}  // namespace noctaris
