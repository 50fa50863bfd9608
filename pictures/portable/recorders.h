// What the portable backend lets a test see and set beyond the system calls:
// the sounds it was given, the block copies it made (when asked to keep
// them), and the pointer position is set through os::SetCursorPos.
#pragma once

#include <cstdint>
#include <vector>

namespace noctaris::pictures::portable {

struct SoundSink {
  int calls = 0;
  const char* sound = nullptr;  // as given to the latest sndPlaySoundA
  std::uint32_t flags = 0;
};
SoundSink& soundSink();

struct Blit {
  std::uintptr_t destination;
  int x, y, width, height;
  std::uintptr_t source;
  int sourceX, sourceY;
  std::uint32_t rasterOperation;
  bool operator==(const Blit&) const = default;
};
struct BlitLog {
  bool recording = false;  // off unless a test turns it on: a long run would grow it without end
  std::vector<Blit> calls;
};
BlitLog& blitLog();

}  // namespace noctaris::pictures::portable
