#include <cstdio>
#include <memory>

#include "pictures/file_reading.h"
#include "pictures/pictures.h"

namespace noctaris::pictures {

namespace detail {

bool readAndClose(std::FILE* file, std::string& out) {
  try {
    char block[1024];
    for (;;) {
      const std::size_t got = std::fread(block, 1, sizeof block, file);
      if (std::ferror(file)) break;
      // Only the bytes read: the rest of the block holds the previous read's.
      out.append(block, got);
      if (got < sizeof block) {
        std::fclose(file);
        return true;
      }
    }
  } catch (...) {  // a text too long to hold
  }
  std::fclose(file);
  out.clear();
  return false;
}

}  // namespace detail

bool readWholeFile(const std::string& name, std::string& out) {
  out.clear();
  // No file name holds a NUL; the system would take the part before it.
  if (name.find('\0') != std::string::npos) return false;
  // "rb" never creates: a missing file fails here.
  std::FILE* file = std::fopen(name.c_str(), "rb");
  if (!file) return false;
  if (!detail::readAndClose(file, out)) return false;
  const std::size_t first = out.find_first_not_of(' ');
  if (first == std::string::npos) {
    out.clear();
  } else {
    out.erase(out.find_last_not_of(' ') + 1);
    out.erase(0, first);
  }
  return true;
}

namespace {

// The system goes on reading the image after sndPlaySoundA has returned, so
// the latest one is kept until a later sound replaces it. Never freed at
// exit: a sound may still be playing then.
const std::string* heldSound = nullptr;

}  // namespace

void playSoundImage(const std::string& image) {
  if (image.empty()) return;
  auto next = std::make_unique<const std::string>(image);
  os::sndPlaySoundA(next->c_str(), os::sndAsync | os::sndMemory);
  // The new sound has stopped the old one by now; its bytes may go.
  delete heldSound;
  heldSound = next.release();
}

bool isPointerOverImage(Form& form, ImageControl& image) {
  bool inside = false;
  os::POINT pointer;  // stays (0, 0) when the call fails
  os::GetCursorPos(&pointer);

  // In pixels, the form's inner size and the image's place read as pixels.
  // Not put back on an error.
  const std::int16_t remembered = form.ScaleMode();
  form.setScaleMode(scalePixels);

  const std::int16_t tx = roundToInt16(form.screen().twipsPerPixelX);
  const std::int16_t ty = roundToInt16(form.screen().twipsPerPixelY);
  const std::int16_t frame = roundToInt16(form.Width() / static_cast<double>(tx) - form.ScaleWidth()) / 2;
  const std::int16_t caption =
      roundToInt16(form.Height() / static_cast<double>(ty) - form.ScaleHeight() - 2.0 * frame);
  const std::int16_t left = roundToInt16(form.Left() / static_cast<double>(tx) + frame + image.Left());
  const std::int16_t top = roundToInt16(form.Top() / static_cast<double>(ty) + frame + caption + image.Top());

  // The image's own edges are outside.
  if (pointer.x > left && pointer.x < left + static_cast<double>(image.Width())) {
    if (pointer.y > top && pointer.y < top + static_cast<double>(image.Height())) inside = true;
  }
  form.setScaleMode(remembered);
  return inside;
}

}  // namespace noctaris::pictures
