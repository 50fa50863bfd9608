// Paces a form timer to the classic Windows tick. Whatever interval is asked
// for, events come at most 64 times a second, on every backend: the star field
// moves by pixels per event, so a faster timer (Wine's short timers fire far
// more often than Windows' do) would only make the stars rush.
#pragma once

#include <algorithm>

namespace noctaris {

constexpr double kTimerResolutionMs = 1000.0 / 64.0;

class TickPacer {
 public:
  explicit TickPacer(int intervalMs) : period_(std::max(static_cast<double>(intervalMs), kTimerResolutionMs)) {}

  void start(double nowMs) { due_ = nowMs + period_; }

  // True when an event is due at nowMs, and the next one is then scheduled.
  // Late by less than a period keeps the rhythm; later than that starts a new
  // one, so a stalled program never delivers a burst of events.
  bool take(double nowMs) {
    if (nowMs < due_) return false;
    due_ += period_;
    if (due_ <= nowMs) due_ = nowMs + period_;
    return true;
  }

  double dueMs() const { return due_; }
  double periodMs() const { return period_; }

 private:
  double period_;
  double due_ = 0.0;
};

}  // namespace noctaris
