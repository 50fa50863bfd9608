// What the Linux backend's files share: the records behind the portable
// handles, the X connection, and the few functions one file offers another.
// A form with a persistent image is an Xlib window (form_x11.cpp); a dialog
// is a GTK 3 window of real widgets (dialog_gtk.cpp).
#pragma once

#include <X11/Xlib.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "startup/platform.h"
#include "startup/points_by_colour.h"
#include "startup/tick_pacer.h"

namespace noctaris::platform {

// The saver's text box only holds the focus on Windows; here the keyboard
// grab does that, so the box is a record of what was asked of it.
struct TextBox::Impl {
  PixelRect bounds;
  bool locked = false;
  int imeMode = 0;
  Form::Impl* owner = nullptr;
};

struct Timer::Impl {
  Form::Impl* owner = nullptr;
  int id = 0;
  bool enabled = false;
  TickPacer pacer{1};
  unsigned source = 0;  // the GLib timeout of a dialog's timer
};

// Labels, frames, option buttons and command buttons: GTK widgets of a dialog.
struct Control {
  void* widget = nullptr;  // GtkWidget*
  Form::Impl* owner = nullptr;
  PixelRect bounds;
  int group = 0;      // option buttons
  int controlId = 0;  // command buttons
  bool isDefault = false;
};

struct Label::Impl : Control {};
struct Frame::Impl : Control {};
struct OptionButton::Impl : Control {};
struct CommandButton::Impl : Control {};

struct ImageBuffer;  // the XImage behind a drawn form's persistent image

struct Form::Impl {
  FormHandlers* handlers = nullptr;
  FormStyle style;
  bool loaded = false;
  bool unloaded = false;

  // A drawn form: its X window, which is the hack's when adopted.
  Window window = 0;
  bool adopted = false;
  bool mapped = false;
  bool grabbed = false;
  bool topmost = false;
  PixelRect bounds;  // outer, in the platform's screen coordinates
  int innerWidth = 0;
  int innerHeight = 0;
  Visual* visual = nullptr;
  int depth = 0;
  GC gc = nullptr;
  std::unique_ptr<ImageBuffer, void (*)(ImageBuffer*)> buffer{nullptr, nullptr};
  PixelImage image;
  PointsByColour<XPoint> points;  // a refresh's changed pixels, when it sends them as points

  // A dialog: its GtkWindow and the GtkFixed its controls are placed in.
  void* dialog = nullptr;
  void* fixed = nullptr;
  bool dialogOpen = false;  // not yet unloaded

  std::vector<std::unique_ptr<TextBox::Impl>> textBoxes;
  std::vector<std::unique_ptr<TextBox>> textBoxHandles;
  std::vector<std::unique_ptr<Timer::Impl>> timers;
  std::vector<std::unique_ptr<Timer>> timerHandles;
  std::vector<std::unique_ptr<Control>> controls;
  std::vector<std::shared_ptr<void>> controlHandles;
};

}  // namespace noctaris::platform

namespace noctaris::x11 {

using platform::Form;

// The program's X connection, opened on first use; the program ends with a
// message when there is no display.
Display* display();

// The command line Main reads, as the entry point built it.
void setCommandLine(std::string commandLine);

// A hack draws into this window (the root window when it is 0) instead of
// making one, and takes no part in the single-copy rule.
void setHackWindow(std::uint32_t window);
bool hackMode();
std::uint32_t hackWindow();

// Where the platform's (0, 0), the primary monitor's corner, lies on the X screen.
int originX();
int originY();

// Keyboard keys as the Windows virtual-key codes the window classes know.
int virtualKey(unsigned long keysym);

// Runs the unload handler once.
void unloadForm(Form::Impl& form);

// The dialog side, in dialog_gtk.cpp.
void createDialog(Form::Impl& form);
void destroyDialog(Form::Impl& form);
void showDialog(Form::Impl& form);
void hideDialog(Form::Impl& form);
void moveDialog(Form::Impl& form, PixelRect bounds);
PixelRect dialogBounds(const Form::Impl& form);
void setDialogInnerSize(Form::Impl& form, int width, int height);
void startDialogTimer(platform::Timer::Impl& timer);
void stopDialogTimer(platform::Timer::Impl& timer);
bool dialogsOpen();
void runDialogs();

// Runs the drawn forms' events and timers until the program ends; returns
// at once when no form is open.
int runEventLoop();

}  // namespace noctaris::x11
