// The persistent image of a form: 32-bit pixels 0x00RRGGBB, rows top down.
// The memory belongs to the backend (a DIB section on Windows, a vector in
// the headless backend); this class only draws into it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

#include "startup/damage_list.h"
#include "startup/pixel_rect.h"

namespace noctaris {

struct PixelPoint {
  double x = 0;
  double y = 0;
};

using Rgb = std::uint32_t;  // 0x00RRGGBB, the byte order of a 32-bit DIB

constexpr Rgb rgb(int r, int g, int b) {
  return (static_cast<Rgb>(r & 0xFF) << 16) | (static_cast<Rgb>(g & 0xFF) << 8) |
         static_cast<Rgb>(b & 0xFF);
}

// The standard 16-colour VGA palette; an index outside 0..15 wraps into it.
Rgb vgaColor(int index);

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(Rgb* pixels, int width, int height) : pixels_(pixels), width_(width), height_(height) {}

  int width() const { return width_; }
  int height() const { return height_; }
  // Whoever writes through this pointer instead of clear(), line() and
  // rays() makes the next clear a full one.
  Rgb* pixels() {
    forgetInk();
    return pixels_;
  }
  const Rgb* pixels() const { return pixels_; }
  Rgb pixel(int x, int y) const { return pixels_[static_cast<long>(y) * width_ + x]; }

  // Fills the image with the colour. When the last clear was in that same
  // colour, only the pixels drawn since are set again: the result is the
  // same, and its cost grows with the drawing instead of with the image.
  void clear(Rgb colour);
  // A solid 1-pixel line; both end points are drawn. The end points are
  // rounded to the nearest pixel and whatever lies outside is clipped.
  void line(double x0, double y0, double x1, double y1, Rgb colour);
  // A line from the centre to each tip, each pixel for pixel what line()
  // draws; what it costs besides the pixels is paid once for all of them.
  void rays(PixelPoint centre, std::span<const PixelPoint> tips, Rgb colour);

  // The parts changed since the last refresh, inside the image, near ones
  // joined: a refresh need copy only these to the screen for the screen to
  // equal the image.
  const std::vector<PixelRect>& damage() const;
  void clearDamage() {
    damage_.clear();
    erased_.clear();
    nextErased_ = 0;
    drawnBoxes_.clear();
    drawnSettled_ = 0;
    erasedInk_.clear();
    inkShown_ = ink_.size();
    changesKnown_ = background_.has_value();
  }
  // For pixels written through pixels(): the next refresh copies r too.
  void addDamage(PixelRect r) {
    changesKnown_ = false;
    settleDamage();
    if (clip(r)) damage_.add(r);
  }

  // Each pixel that may differ from what the screen showed at the last
  // refresh, as an offset into the image: those the clears since set back to
  // the background (some drawn again since, and so also among the drawn), and
  // those drawn since. Known only while every change since was a clear in the
  // last clear's colour, line() or rays(); a refresh then need send no more
  // than these, often far fewer pixels than the damage's rectangles hold.
  struct ChangedPixels {
    std::span<const std::uint32_t> erased;
    std::span<const std::uint32_t> drawn;
    Rgb background = 0;
    std::size_t size() const { return erased.size() + drawn.size(); }
  };
  std::optional<ChangedPixels> changedPixels() const {
    if (!changesKnown_) return std::nullopt;
    return ChangedPixels{erasedInk_, std::span<const std::uint32_t>(ink_).subspan(inkShown_), *background_};
  }
  // The pixels drawn since the last clear, as offsets into the image, once
  // for each line that drew one (a star's centre once for all its rays):
  // the next clear sets these again.
  std::span<const std::uint32_t> ink() const { return ink_; }

 private:
  // Clipped to the image; false when nothing of it is left.
  bool clip(PixelRect& r) const;
  // Notes that what is drawn next lies in the box of these rounded points
  // (damage, and what the next clear sets again); false when that box lies
  // wholly outside the image.
  bool willDraw(double left, double top, double right, double bottom);
  // The pixels of a line between two rounded end points, clipped; without
  // the start point's pixel when withStart is false.
  void drawSegment(double ax, double ay, double bx, double by, Rgb colour, bool withStart = true);
  void forgetInk() {
    background_.reset();
    ink_.clear();
    inkBoxes_.clear();
    changesKnown_ = false;
  }
  void addNextErased() const {
    if (nextErased_ < erased_.size()) damage_.add(erased_[nextErased_++]);
  }
  // Joins the boxes drawn since into damage_, each after the next erased
  // one, and then the erased ones left over.
  void settleDamage() const;

  Rgb* pixels_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  mutable DamageList damage_;
  // The boxes the last clear set again, not yet in damage_. An animation
  // draws the same things in the same order every frame, each near where it
  // was: each draw brings in the next of these just before its own box, and
  // the two mostly join at once.
  std::vector<PixelRect> erased_;
  mutable std::size_t nextErased_ = 0;
  // The boxes drawn since the last refresh, joined into damage_ only when
  // it is asked for: a refresh that sends the changed pixels never does.
  std::vector<PixelRect> drawnBoxes_;
  mutable std::size_t drawnSettled_ = 0;
  // While everything drawn since the last clear is known, that clear's
  // colour, each pixel drawn since (as an offset into the image) and the
  // boxes they lie in.
  std::optional<Rgb> background_;
  std::vector<std::uint32_t> ink_;
  std::vector<PixelRect> inkBoxes_;
  // Since the last refresh: what the clears set back, how much of ink_ the
  // screen already shows, and whether nothing else changed.
  std::vector<std::uint32_t> erasedInk_;
  std::size_t inkShown_ = 0;
  bool changesKnown_ = false;
};

}  // namespace noctaris
