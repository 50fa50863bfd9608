// What the Win32 backend's form and control files share: the records behind
// the portable handles, and the few functions one file offers the other.
#pragma once

#include <windows.h>

#include <memory>
#include <vector>

#include "startup/platform.h"
#include "startup/tick_pacer.h"

namespace noctaris::platform {

struct TextBox::Impl {
  HWND hwnd = nullptr;
  Form::Impl* owner = nullptr;
};

struct Timer::Impl {
  Form::Impl* owner = nullptr;
  int id = 0;
  bool enabled = false;
  TickPacer pacer{1};
};

// Labels, frames, option buttons and command buttons: child windows of the
// form with what their messages need.
struct Control {
  HWND hwnd = nullptr;
  int group = 0;       // option buttons
  int controlId = 0;   // command buttons: what FormHandlers::click is given
  bool isDefault = false;
  bool customColours = false;
  COLORREF foreColor = 0;
  COLORREF backColor = 0;
  HBRUSH backBrush = nullptr;
};

struct Label::Impl : Control {};
struct Frame::Impl : Control {};
struct OptionButton::Impl : Control {};
struct CommandButton::Impl : Control {};

struct Form::Impl {
  FormHandlers* handlers = nullptr;
  FormStyle style;
  HWND hwnd = nullptr;
  bool loaded = false;
  bool unloaded = false;
  HWND focus = nullptr;  // the control that gets the focus back when the form is activated
  HDC windowDC = nullptr;  // the window's own DC (CS_OWNDC), valid as long as the window
  HDC memoryDC = nullptr;
  HBITMAP bitmap = nullptr;
  HBITMAP originalBitmap = nullptr;
  PixelImage image;
  std::vector<std::unique_ptr<TextBox::Impl>> textBoxes;
  std::vector<std::unique_ptr<TextBox>> textBoxHandles;
  std::vector<std::unique_ptr<Timer::Impl>> timers;
  std::vector<std::unique_ptr<Timer>> timerHandles;
  std::vector<std::unique_ptr<Control>> controls;
  std::vector<std::shared_ptr<void>> controlHandles;
  int nextControlId = 100;
  int lastGroup = 0;  // the option-button group of the control added last, 0 for none
  std::vector<PixelRect> flushRects;  // a refresh's copies, in the groups they are flushed in
  std::vector<std::size_t> flushEnds;
  bool displayOn = true;  // as the system last reported the console display
  HPOWERNOTIFY displayNotification = nullptr;
};

}  // namespace noctaris::platform

namespace noctaris::win32 {

using platform::Form;

// Runs the unload handler once.
void unloadForm(Form::Impl& form);

// WM_COMMAND and WM_CTLCOLORSTATIC of a form's controls; false when the
// message is not theirs.
bool controlMessage(Form::Impl& form, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);

void giveFocus(Form::Impl& form, HWND control);

// The form a control belongs to, or null.
Form::Impl* formOfControl(HWND control);

}  // namespace noctaris::win32
