// The headless backend: every service of startup/platform.h in memory, for
// tests. A test sets up the program (command line, screen, other copies),
// scripts events into forms, steps the clock and reads the pixels back.
// Events for a form that is unloaded, or after end(), are dropped, as a
// real ended program would never see them.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "startup/posix/frame_memory.h"
#include "startup/platform.h"
#include "startup/tick_pacer.h"

namespace noctaris::platform {

struct TextBox::Impl {
  PixelRect bounds;
  std::string text;
  bool locked = false;
  int imeMode = 0;
  Form::Impl* owner = nullptr;
};

// Labels, frames, option buttons and command buttons share one record.
struct Control {
  enum class Kind { label, frame, optionButton, commandButton };
  Kind kind = Kind::label;
  PixelRect bounds;
  std::string text;
  Font font;
  LabelStyle labelStyle;  // labels only
  bool value = false;     // option buttons: selected
  int group = 0;          // option buttons
  int controlId = 0;      // command buttons
  bool isDefault = false;
  Form::Impl* owner = nullptr;
};

struct Label::Impl : Control {};
struct Frame::Impl : Control {};
struct OptionButton::Impl : Control {};
struct CommandButton::Impl : Control {};

struct Timer::Impl {
  int id = 0;
  bool enabled = false;
  TickPacer pacer{1};
  Form::Impl* owner = nullptr;
};

struct Form::Impl {
  FormHandlers* handlers = nullptr;
  FormStyle style;
  bool loaded = false;
  bool unloaded = false;
  bool visible = false;
  bool topmost = false;
  int windowState = 0;
  int showCount = 0;
  int refreshCount = 0;
  std::vector<PixelRect> copied;  // what the last refresh copied
  PixelRect bounds;
  posix::FramePixels pixels;  // the persistent image
  PixelImage image;
  posix::FramePixels screenPixels;  // what the last refresh showed
  std::vector<std::unique_ptr<TextBox::Impl>> textBoxes;
  std::vector<std::unique_ptr<Timer::Impl>> timers;
  std::vector<std::unique_ptr<TextBox>> textBoxHandles;
  std::vector<std::unique_ptr<Timer>> timerHandles;
  std::vector<std::unique_ptr<Control>> controls;  // in the order they were added
  std::vector<std::shared_ptr<void>> controlHandles;
  const void* focus = nullptr;  // a TextBox::Impl or a Control
};

}  // namespace noctaris::platform

namespace noctaris::headless {

// A fresh program: C:\Noctaris\Noctaris.scr with no other copy and no
// arguments, 1024 x 768 at 96 DPI, clock 0.
// Forms that still exist from before count as closed.
void reset();

void setCommandLine(std::string commandLine);
void setPreviousInstance(bool running);
void setProgramDirectory(std::string directory);
// The executable's full path; it need not lie in the program directory.
void setProgramPath(std::string path);
void setScreen(platform::ScreenInfo screen);

bool programEnded();

// The loaded forms that are still open, oldest first.
std::vector<platform::Form::Impl*> openForms();
platform::Form::Impl* findForm(std::string_view caption);

// Events for a form; they reach its focused control through key preview.
void keyUp(platform::Form::Impl& form, int keyCode, int shift = 0);
void mouseUp(platform::Form::Impl& form, int button, double x, double y, int shift = 0);
void mouseMove(platform::Form::Impl& form, double x, double y, int button = 0, int shift = 0);

// A click on a control, as the user's: an option button is selected first.
void click(platform::Control& control);
// The close box, or Alt+F4.
void close(platform::Form::Impl& form);
// Windows' log-off or shut-down as it reaches a form: the query, which the
// form never refuses, then the end of the session; sessionEnds false is a
// log-off that was cancelled after the query.
void endSession(platform::Form::Impl& form, bool sessionEnds = true);
// The keys a dialog handles itself: Esc closes it, Enter clicks the default button.
void dialogKey(platform::Form::Impl& form, int keyCode);

// The controls of a form of one kind, in the order they were added.
std::vector<platform::Control*> controls(platform::Form::Impl& form, platform::Control::Kind kind);

// The console display as the system reports it. While it is off no timer
// event comes; when it is back each running timer starts a fresh period.
void setDisplayOn(bool on);

// Moves the clock on, delivering each timer event as it falls due.
void advanceClock(double ms);
double now();

}  // namespace noctaris::headless
