// Counts the program's timer events for whoever measures it from outside
// (script/bench): when NOCTARIS_TICK_COUNTER names a file, the count is kept
// in it as a 64-bit little-endian number, through a shared mapping, so a
// reader sees it grow while the program runs. Without the variable a timer
// event costs one test more.
#pragma once

namespace noctaris::win32 {

void countTimerEvent();

}  // namespace noctaris::win32
