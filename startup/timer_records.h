// What a form keeps of each timer it adds, the same on every backend: a
// record (the backend's Timer::Impl, with its owner, id and pacer) and the
// handle the window class holds. Starting it is the backend's own setEnabled.
#pragma once

#include <memory>
#include <utility>

#include "startup/platform.h"
#include "startup/tick_pacer.h"

namespace noctaris::platform {

template <class TimerImpl, class FormImpl>
Timer& keepTimer(FormImpl& form, int timerId, int intervalMs, bool enabled) {
  auto timer = std::make_unique<TimerImpl>();
  timer->owner = &form;
  timer->id = timerId;
  timer->pacer = TickPacer(intervalMs);
  form.timerHandles.push_back(std::make_unique<Timer>(*timer));
  form.timers.push_back(std::move(timer));
  form.timerHandles.back()->setEnabled(enabled);
  return *form.timerHandles.back();
}

}  // namespace noctaris::platform
