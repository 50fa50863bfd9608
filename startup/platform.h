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
#include <string_view>

#include "startup/pixel_image.h"

namespace noctaris::platform {

// ---- The program -----------------------------------------------------------

// True when another copy of this program is already running.
bool previousInstance();

// The command line as the process received it, program name included.
std::string commandLine();

// The executable's own full path, as the module's file name gives it.
std::string programPath();

// True when a and b name the same path as the platform compares paths.
bool samePath(std::string_view a, std::string_view b);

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
  bool icon = false;  // the program's icon in the caption
  // A form with a persistent image shows backColor and what is drawn on it;
  // one without is a dialog in the system's own dialog colours.
  bool persistentImage = true;
  Rgb backColor = 0x000000;
  Pointer pointer = Pointer::standard;
  bool keyPreview = false;  // key events reach the form before the focused control
};

struct Font {
  std::string name;
  double points = 12.0;
  bool bold = false;
  int charset = 1;  // 128 is the Japanese character set
};

struct LabelStyle {
  Font font;
  bool centred = false;
  bool border = false;
  bool sizeToText = false;  // the label takes the size of its text
  bool customColours = false;
  Rgb foreColor = 0x000000;
  Rgb backColor = 0xFFFFFF;
};

class TextBox;
class Timer;
class Label;
class Frame;
class OptionButton;
class CommandButton;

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
  // Sizes the form so that its inner area is width x height pixels.
  void setInnerSize(int width, int height);
  // Inner size in pixels.
  int scaleWidth() const;
  int scaleHeight() const;

  // Keeps the form above every window that is not topmost.
  void makeTopmost();

  // The persistent image of the inner area. Refresh copies to the screen the
  // parts of it drawn since the last refresh, all in one go.
  PixelImage& image();
  void refresh();

  // Controls are placed in the form's inner pixels; the order they are added
  // in is the order the Tab key visits them.
  TextBox& addTextBox(PixelRect bounds, const std::string& text);
  Timer& addTimer(int timerId, int intervalMs, bool enabled);
  Label& addLabel(PixelRect bounds, const std::string& text, const LabelStyle& style);
  Frame& addFrame(PixelRect bounds, const std::string& caption, const Font& font);
  // Buttons with the same group number form one group: selecting one clears
  // the others, and the arrow keys move within it.
  OptionButton& addOptionButton(PixelRect bounds, const std::string& caption, const Font& font, int group);
  // A click reaches FormHandlers::click with controlId. Enter clicks the
  // default button wherever the focus is.
  CommandButton& addCommandButton(PixelRect bounds, const std::string& caption, const Font& font, int controlId,
                                  bool isDefault);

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

class Label {
 public:
  struct Impl;
  explicit Label(Impl& impl) : impl_(&impl) {}
  PixelRect bounds() const;
  Impl& impl() { return *impl_; }

 private:
  Impl* impl_;
};

class Frame {
 public:
  struct Impl;
  explicit Frame(Impl& impl) : impl_(&impl) {}
  Impl& impl() { return *impl_; }

 private:
  Impl* impl_;
};

class OptionButton {
 public:
  struct Impl;
  explicit OptionButton(Impl& impl) : impl_(&impl) {}
  bool value() const;
  void setValue(bool selected);  // selecting clears the others of its group
  void setFocus();
  Impl& impl() { return *impl_; }

 private:
  Impl* impl_;
};

class CommandButton {
 public:
  struct Impl;
  explicit CommandButton(Impl& impl) : impl_(&impl) {}
  void setFocus();
  Impl& impl() { return *impl_; }

 private:
  Impl* impl_;
};

}  // namespace noctaris::platform
