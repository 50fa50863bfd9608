// The services the window classes stand on: the program, the screen, forms
// with a persistent image, and the few controls the windows use.
//
// Exactly one backend defines these (startup/win32/ or startup/headless/);
// the build picks it by the files it compiles. Nothing here names an OS type:
// handles cross this header as std::uintptr_t, texts as UTF-8.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "startup/pixel_image.h"

namespace noctaris::platform {

// ---- The program -----------------------------------------------------------

// True when another copy of this program is already running.
bool previousInstance();

// The command line as the process received it, program name included.
std::string commandLine();

// The directory holding the executable; it ends in "\" only at a drive root.
std::string programDirectory();

// Stops the program at once: no further event reaches any handler.
void end();

// Milliseconds from a monotonic clock; only differences mean anything.
double monotonicMs();

// ---- The screen -------------------------------------------------------------

using noctaris::PixelRect;

struct ScreenInfo {
  PixelRect primary;  // the primary monitor; its top-left corner is (0, 0)
  PixelRect desktop;  // every monitor together; its origin may be negative
  double twipsPerPixelX = 15.0;
  double twipsPerPixelY = 15.0;
};

ScreenInfo screen();

// ---- Forms ------------------------------------------------------------------

// The one interface through which a backend calls a window class back.
// Coordinates are pixels of the form's inner area.
class FormHandlers {
 public:
  virtual void load() {}
  virtual void unload() {}
  virtual void keyUp(int /*keyCode*/, int /*shift*/) {}
  virtual void mouseUp(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
  virtual void mouseMove(int /*button*/, int /*shift*/, double /*x*/, double /*y*/) {}
  virtual void timer(int /*timerId*/) {}
  virtual void click(int /*controlId*/) {}

 protected:
  ~FormHandlers() = default;
};

enum class Pointer { standard, transparent };

struct FormStyle {
  std::string caption;
  int borderStyle = 1;  // 0 none, 1 fixed single
  bool minButton = false;
  bool maxButton = false;
  bool showInTaskbar = true;
  Rgb backColor = 0x000000;
  Pointer pointer = Pointer::standard;
  bool keyPreview = false;  // key events reach the form before the focused control
};

class TextBox;
class Timer;

class Form {
 public:
  struct Impl;

  Form(FormHandlers& handlers, FormStyle style);
  ~Form();
  Form(const Form&) = delete;
  Form& operator=(const Form&) = delete;

  // The first show loads the form (its load handler runs) and then shows it.
  void show();
  // Runs the unload handler once and takes the window away.
  void unload();
  void setWindowStateNormal();

  // Outer bounds in screen pixels.
  void move(PixelRect bounds);
  PixelRect bounds() const;
  // Inner size in pixels.
  int scaleWidth() const;
  int scaleHeight() const;

  // Keeps the form above every window that is not topmost.
  void makeTopmost();

  // The persistent image of the inner area. Refresh copies to the screen the
  // parts of it drawn since the last refresh, all in one go.
  PixelImage& image();
  void refresh();

  TextBox& addTextBox(PixelRect bounds, const std::string& text);
  Timer& addTimer(int timerId, int intervalMs, bool enabled);

  std::uintptr_t handle() const;
  Impl& impl() { return *impl_; }
  const Impl& impl() const { return *impl_; }

 private:
  std::unique_ptr<Impl> impl_;
};

class TextBox {
 public:
  struct Impl;
  explicit TextBox(Impl& impl) : impl_(&impl) {}

  int left() const;
  int width() const;
  void setLeft(int left);
  void setFocus();
  void setLocked(bool locked);
  // 2 turns the input method off, so no composition window opens over the form.
  void setImeMode(int mode);

  Impl& impl() { return *impl_; }

 private:
  Impl* impl_;
};

class Timer {
 public:
  struct Impl;
  explicit Timer(Impl& impl) : impl_(&impl) {}

  void setEnabled(bool enabled);
  bool enabled() const;

  Impl& impl() { return *impl_; }

 private:
  Impl* impl_;
};

}  // namespace noctaris::platform
