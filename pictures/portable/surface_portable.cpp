// Surfaces as 32-bit images of our own, for systems without Windows: BitBlt
// with SRCCOPY, SRCAND and SRCPAINT clipped to both surfaces, GetPixel and
// SetPixel, a pointer position that only SetCursorPos moves, and a sound sink
// that plays nothing. Other raster operations fail and draw nothing.
#include <algorithm>
#include <unordered_set>
#include <vector>

#include "pictures/portable/recorders.h"
#include "pictures/surface.h"

namespace noctaris::pictures {

struct Surface::Impl {
  int width = 0;
  int height = 0;
  std::vector<Colour> pixels;  // rows top down, top byte always 0

  Colour& at(int x, int y) { return pixels[static_cast<std::size_t>(y) * width + x]; }
};

namespace {

constexpr Colour rgbMask = 0x00FFFFFF;

// A handle is the address of a live surface; anything else (0, or a surface
// already gone) makes the call fail, as a stale device context does. Never
// destroyed: surfaces of forms that outlive main still leave it at exit.
std::unordered_set<std::uintptr_t>& liveSurfaces() {
  static auto* live = new std::unordered_set<std::uintptr_t>;
  return *live;
}

Surface::Impl* find(std::uintptr_t hdc) {
  if (hdc == 0 || !liveSurfaces().contains(hdc)) return nullptr;
  return reinterpret_cast<Surface::Impl*>(hdc);
}

std::vector<Colour> filled(int width, int height, Colour background) {
  return std::vector<Colour>(static_cast<std::size_t>(width) * height, background & rgbMask);
}

os::POINT cursor;

}  // namespace

Surface::Surface(int width, int height, Colour background) : impl_(std::make_unique<Impl>()) {
  impl_->width = width;
  impl_->height = height;
  impl_->pixels = filled(width, height, background);
  liveSurfaces().insert(hdc());
}

Surface::~Surface() { liveSurfaces().erase(hdc()); }

std::uintptr_t Surface::hdc() const { return reinterpret_cast<std::uintptr_t>(impl_.get()); }
int Surface::width() const { return impl_->width; }
int Surface::height() const { return impl_->height; }

void Surface::resize(int width, int height, Colour background) {
  std::vector<Colour> pixels = filled(width, height, background);
  const int keepWidth = std::min(width, impl_->width), keepHeight = std::min(height, impl_->height);
  // Rows of no width have no first pixel to start a copy from.
  for (int y = 0; keepWidth > 0 && y < keepHeight; ++y)
    std::copy_n(impl_->pixels.begin() + static_cast<std::ptrdiff_t>(y) * impl_->width, keepWidth,
                pixels.begin() + static_cast<std::ptrdiff_t>(y) * width);
  impl_->width = width;
  impl_->height = height;
  impl_->pixels = std::move(pixels);
}

void Surface::show(const Bitmap& picture, Colour background) {
  std::fill(impl_->pixels.begin(), impl_->pixels.end(), background & rgbMask);
  const int w = std::min(picture.width(), impl_->width), h = std::min(picture.height(), impl_->height);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) impl_->at(x, y) = picture.pixel(x, y) & rgbMask;
}

Screen systemScreen() { return Screen{}; }

namespace portable {

SoundSink& soundSink() {
  static SoundSink sink;
  return sink;
}

BlitLog& blitLog() {
  static BlitLog log;
  return log;
}

}  // namespace portable

namespace os {

int BitBlt(std::uintptr_t destination, int x, int y, int width, int height, std::uintptr_t source, int sourceX,
           int sourceY, std::uint32_t rasterOperation) {
  auto& log = portable::blitLog();
  if (log.recording)
    log.calls.push_back({destination, x, y, width, height, source, sourceX, sourceY, rasterOperation});

  Surface::Impl* dst = find(destination);
  Surface::Impl* src = find(source);
  if (!dst || !src) return 0;
  if (rasterOperation != srcCopy && rasterOperation != srcAnd && rasterOperation != srcPaint) return 0;

  // Both rectangles share the extents, so a negative one turns both round
  // their points, which stay inside the block: GDI's reading of it.
  long long dx = x, dy = y, sx = sourceX, sy = sourceY, w = width, h = height;
  if (w < 0) {
    dx += w + 1;
    sx += w + 1;
    w = -w;
  }
  if (h < 0) {
    dy += h + 1;
    sy += h + 1;
    h = -h;
  }

  // Offsets into the block that land inside both surfaces.
  const long long left = std::max({0LL, -dx, -sx});
  const long long top = std::max({0LL, -dy, -sy});
  const long long right = std::min({w, dst->width - dx, src->width - sx});
  const long long bottom = std::min({h, dst->height - dy, src->height - sy});
  if (left >= right || top >= bottom) return 1;

  const int cols = static_cast<int>(right - left), rows = static_cast<int>(bottom - top);
  // Read the whole block first: source and destination may be one surface.
  std::vector<Colour> block(static_cast<std::size_t>(cols) * rows);
  for (int r = 0; r < rows; ++r)
    std::copy_n(&src->at(static_cast<int>(sx + left), static_cast<int>(sy + top) + r), cols,
                block.begin() + static_cast<std::ptrdiff_t>(r) * cols);
  for (int r = 0; r < rows; ++r) {
    Colour* out = &dst->at(static_cast<int>(dx + left), static_cast<int>(dy + top) + r);
    const Colour* in = &block[static_cast<std::size_t>(r) * cols];
    for (int c = 0; c < cols; ++c) {
      if (rasterOperation == srcCopy) out[c] = in[c];
      else if (rasterOperation == srcAnd) out[c] &= in[c];
      else out[c] |= in[c];
    }
  }
  return 1;
}

Colour GetPixel(std::uintptr_t hdc, int x, int y) {
  Surface::Impl* s = find(hdc);
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return clrInvalid;
  return s->at(x, y);
}

Colour SetPixel(std::uintptr_t hdc, int x, int y, Colour colour) {
  Surface::Impl* s = find(hdc);
  if (!s || x < 0 || y < 0 || x >= s->width || y >= s->height) return clrInvalid;
  return s->at(x, y) = colour & rgbMask;
}

int GetCursorPos(POINT* point) {
  if (!point) return 0;
  *point = cursor;
  return 1;
}

int SetCursorPos(int x, int y) {
  cursor = {x, y};
  return 1;
}

int sndPlaySoundA(const char* sound, std::uint32_t flags) {
  auto& sink = portable::soundSink();
  ++sink.calls;
  sink.sound = sound;
  sink.flags = flags;
  return 1;
}

}  // namespace os
}  // namespace noctaris::pictures
