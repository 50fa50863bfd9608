// Surfaces as memory DCs, each with a top-down 32-bit DIB section selected
// into it, and the library's system calls as the real gdi32, user32 and
// winmm ones. A surface of no pixels has no DIB: its DC keeps the stock 1 x 1
// bitmap that every new memory DC starts with, one pixel shared by all of
// them, so the calls treat such a DC as having no pixels at all.
#include <windows.h>
#include <mmsystem.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_set>

#include "pictures/surface.h"

namespace noctaris::pictures {

static_assert(os::srcCopy == SRCCOPY && os::srcAnd == SRCAND && os::srcPaint == SRCPAINT);
static_assert(os::clrInvalid == CLR_INVALID && os::sndAsync == SND_ASYNC && os::sndMemory == SND_MEMORY);
static_assert(sizeof(std::uintptr_t) == sizeof(HDC));

struct Surface::Impl {
  HDC dc = nullptr;
  HGDIOBJ stockBitmap = nullptr;
  HBITMAP bitmap = nullptr;
  std::uint32_t* bits = nullptr;  // 0x00RRGGBB, rows top down
  int width = 0;
  int height = 0;
};

namespace {

// The DCs of surfaces of no pixels. Never destroyed: surfaces of forms that
// outlive main still leave it at exit.
std::unordered_set<HDC>& emptySurfaces() {
  static auto* empty = new std::unordered_set<HDC>;
  return *empty;
}

bool isEmptySurface(HDC dc) { return emptySurfaces().contains(dc); }

// A DIB pixel holds red in its third byte, a colour in its first.
std::uint32_t toDib(Colour c) { return ((c & 0xFF) << 16) | (c & 0xFF00) | ((c >> 16) & 0xFF); }

HBITMAP makeDib(int width, int height, std::uint32_t** bits) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top down
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* memory = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &memory, nullptr, 0);
  if (!bitmap) throw std::runtime_error("CreateDIBSection failed");
  *bits = static_cast<std::uint32_t*>(memory);
  return bitmap;
}

// Puts a new bitmap of that size into the DC, the overlap of the old one
// copied across and the rest in the background colour.
void remake(Surface::Impl& s, int width, int height, Colour background) {
  HBITMAP bitmap = nullptr;
  std::uint32_t* bits = nullptr;
  if (width > 0 && height > 0) {
    bitmap = makeDib(width, height, &bits);
    ::GdiFlush();
    std::fill_n(bits, static_cast<std::size_t>(width) * height, toDib(background));
    const int keepWidth = std::min(width, s.width), keepHeight = std::min(height, s.height);
    for (int y = 0; s.bits && y < keepHeight; ++y)
      std::copy_n(s.bits + static_cast<std::size_t>(y) * s.width, keepWidth, bits + static_cast<std::size_t>(y) * width);
  }
  ::SelectObject(s.dc, bitmap ? static_cast<HGDIOBJ>(bitmap) : s.stockBitmap);
  if (bitmap)
    emptySurfaces().erase(s.dc);
  else
    emptySurfaces().insert(s.dc);
  if (s.bitmap) ::DeleteObject(s.bitmap);
  s.bitmap = bitmap;
  s.bits = bits;
  s.width = width;
  s.height = height;
}

}  // namespace

Surface::Surface(int width, int height, Colour background) : impl_(std::make_unique<Impl>()) {
  impl_->dc = ::CreateCompatibleDC(nullptr);
  if (!impl_->dc) throw std::runtime_error("CreateCompatibleDC failed");
  impl_->stockBitmap = ::GetCurrentObject(impl_->dc, OBJ_BITMAP);
  remake(*impl_, width, height, background);
}

Surface::~Surface() {
  emptySurfaces().erase(impl_->dc);
  ::SelectObject(impl_->dc, impl_->stockBitmap);
  if (impl_->bitmap) ::DeleteObject(impl_->bitmap);
  ::DeleteDC(impl_->dc);
}

std::uintptr_t Surface::hdc() const { return reinterpret_cast<std::uintptr_t>(impl_->dc); }
int Surface::width() const { return impl_->width; }
int Surface::height() const { return impl_->height; }

void Surface::resize(int width, int height, Colour background) { remake(*impl_, width, height, background); }

void Surface::show(const Bitmap& picture, Colour background) {
  if (!impl_->bits) return;
  ::GdiFlush();  // GDI may still be drawing into the bits
  const int w = impl_->width, h = impl_->height;
  std::fill_n(impl_->bits, static_cast<std::size_t>(w) * h, toDib(background));
  const int pw = std::min(picture.width(), w), ph = std::min(picture.height(), h);
  for (int y = 0; y < ph; ++y)
    for (int x = 0; x < pw; ++x) impl_->bits[static_cast<std::size_t>(y) * w + x] = toDib(picture.pixel(x, y));
}

Screen systemScreen() {
  HDC screen = ::GetDC(nullptr);
  const int dpiX = screen ? ::GetDeviceCaps(screen, LOGPIXELSX) : 0;
  const int dpiY = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : 0;
  if (screen) ::ReleaseDC(nullptr, screen);
  Screen s;
  if (dpiX > 0) s.twipsPerPixelX = 1440.0f / static_cast<float>(dpiX);
  if (dpiY > 0) s.twipsPerPixelY = 1440.0f / static_cast<float>(dpiY);
  return s;
}

namespace os {

namespace {
HDC dc(std::uintptr_t hdc) { return reinterpret_cast<HDC>(hdc); }
}  // namespace

int BitBlt(std::uintptr_t destination, int x, int y, int width, int height, std::uintptr_t source, int sourceX,
           int sourceY, std::uint32_t rasterOperation) {
  // Wholly outside a surface of no pixels: nothing to copy, and done.
  if (isEmptySurface(dc(destination)) || isEmptySurface(dc(source))) return TRUE;
  return ::BitBlt(dc(destination), x, y, width, height, dc(source), sourceX, sourceY, rasterOperation);
}

Colour GetPixel(std::uintptr_t hdc, int x, int y) {
  if (isEmptySurface(dc(hdc))) return CLR_INVALID;
  return ::GetPixel(dc(hdc), x, y);
}

Colour SetPixel(std::uintptr_t hdc, int x, int y, Colour colour) {
  if (isEmptySurface(dc(hdc))) return CLR_INVALID;
  return ::SetPixel(dc(hdc), x, y, colour);
}

int GetCursorPos(POINT* point) {
  ::POINT p;
  if (!point || !::GetCursorPos(&p)) return 0;
  point->x = p.x;
  point->y = p.y;
  return 1;
}

int SetCursorPos(int x, int y) { return ::SetCursorPos(x, y); }

int sndPlaySoundA(const char* sound, std::uint32_t flags) { return ::sndPlaySoundA(sound, flags); }

}  // namespace os
}  // namespace noctaris::pictures
