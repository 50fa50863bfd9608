// The drawing surface behind each picture box, and the system calls the
// library makes on surfaces, the pointer and the sound device.
//
// Exactly one backend defines these: pictures/win32/ (a memory DC with a DIB
// section per surface, and the real gdi32, user32 and winmm calls) or
// pictures/portable/ (32-bit images of our own). The build picks it by the
// files it compiles. Device contexts cross this header as std::uintptr_t.
#pragma once

#include <cstdint>
#include <memory>

#include "pictures/bitmap.h"

namespace noctaris::pictures {

class Surface {
 public:
  Surface(int width, int height, Colour background);
  ~Surface();
  Surface(const Surface&) = delete;
  Surface& operator=(const Surface&) = delete;

  // The device context the system calls below take; it stays the same for
  // the life of the surface, through every change of size.
  std::uintptr_t hdc() const;
  int width() const;
  int height() const;

  // A new size: the pixels that both sizes share keep their colours, the
  // rest takes the background.
  void resize(int width, int height, Colour background);
  // Clears to the background and puts the bitmap at the top-left corner.
  void show(const Bitmap& picture, Colour background);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

// How many twips make one pixel on the screen, across and down.
struct Screen {
  float twipsPerPixelX = 15.0f;
  float twipsPerPixelY = 15.0f;
};

// The screen the program runs on (15 twips a pixel without a real one).
Screen systemScreen();

// The system calls, under their Windows names. The constants cannot take the
// Windows names: <windows.h> defines those as macros.
namespace os {

inline constexpr std::uint32_t srcCopy = 0x00CC0020;   // SRCCOPY
inline constexpr std::uint32_t srcAnd = 0x008800C6;    // SRCAND
inline constexpr std::uint32_t srcPaint = 0x00EE0086;  // SRCPAINT
inline constexpr Colour clrInvalid = 0xFFFFFFFF;       // CLR_INVALID
inline constexpr std::uint32_t sndAsync = 0x0001;      // SND_ASYNC
inline constexpr std::uint32_t sndMemory = 0x0004;     // SND_MEMORY

struct POINT {
  std::int32_t x = 0;
  std::int32_t y = 0;
};

// Nonzero when done. Outside either surface nothing is copied. A negative
// width or height takes the block that ends on the points, both included,
// the same way round in both surfaces: nothing is mirrored.
int BitBlt(std::uintptr_t destination, int x, int y, int width, int height, std::uintptr_t source, int sourceX,
           int sourceY, std::uint32_t rasterOperation);
// clrInvalid outside the surface.
Colour GetPixel(std::uintptr_t hdc, int x, int y);
// The colour set; outside the surface nothing is set, and the result is
// clrInvalid here (as Windows documents it; Wine gives the colour).
Colour SetPixel(std::uintptr_t hdc, int x, int y, Colour colour);

// Screen pixels. GetCursorPos leaves *point as it was when it fails.
int GetCursorPos(POINT* point);
int SetCursorPos(int x, int y);

int sndPlaySoundA(const char* sound, std::uint32_t flags);

}  // namespace os
}  // namespace noctaris::pictures
