// Forms and their controls as real Win32 windows. Each form keeps its
// persistent image in a top-down 32-bit DIB section selected into a memory DC;
// refresh BitBlts what changed of it to the window's own DC. Timers are
// SetTimer timers paced by TickPacer against the performance counter, stopped
// while the display is off. Key preview is done in the message loop, which
// hands a control's key releases to its form first.
#include <windows.h>
#include <imm.h>
#include <windowsx.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "resources/resource_ids.h"
#include "startup/flush_groups.h"
#include "startup/platform.h"
#include "startup/tick_pacer.h"
#include "startup/timer_records.h"
#include "startup/win32/form_win32.h"
#include "startup/win32/message_loop.h"
#include "startup/win32/tick_counter.h"
#include "startup/win32/utf16.h"

namespace noctaris::platform {

namespace {

constexpr wchar_t kFormClass[] = L"NoctarisForm";
int liveForms = 0;

Form::Impl* formOf(HWND hwnd) { return reinterpret_cast<Form::Impl*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA)); }

// The form behind a top-level window of ours, or null for anybody else's.
Form::Impl* ourForm(HWND root) {
  wchar_t className[32] = {};
  ::GetClassNameW(root, className, 32);
  return lstrcmpW(className, kFormClass) == 0 ? formOf(root) : nullptr;
}


int shiftState() {
  int shift = 0;
  if (::GetKeyState(VK_SHIFT) < 0) shift |= 1;
  if (::GetKeyState(VK_CONTROL) < 0) shift |= 2;
  if (::GetKeyState(VK_MENU) < 0) shift |= 4;
  return shift;
}

int mouseButtons(WPARAM wParam) {
  int buttons = 0;
  if (wParam & MK_LBUTTON) buttons |= 1;
  if (wParam & MK_RBUTTON) buttons |= 2;
  if (wParam & MK_MBUTTON) buttons |= 4;
  return buttons;
}

HCURSOR transparentCursor() {
  static HCURSOR cursor = static_cast<HCURSOR>(::LoadImageW(
      ::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(NOCTARIS_CURSOR_TRANSPARENT), IMAGE_CURSOR, 0, 0, LR_DEFAULTSIZE));
  return cursor;
}

void releaseImage(Form::Impl& f) {
  if (f.memoryDC == nullptr) return;
  ::SelectObject(f.memoryDC, f.originalBitmap);
  ::DeleteObject(f.bitmap);
  ::DeleteDC(f.memoryDC);
  f.memoryDC = nullptr;
  f.bitmap = nullptr;
  f.image = PixelImage();
}

// A new persistent image of the inner area, filled with the background colour.
void resizeImage(Form::Impl& f) {
  RECT client;
  ::GetClientRect(f.hwnd, &client);
  const int width = client.right - client.left;
  const int height = client.bottom - client.top;
  if (f.memoryDC != nullptr && f.image.width() == width && f.image.height() == height) return;
  releaseImage(f);
  if (width <= 0 || height <= 0) return;

  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = -height;  // top-down, like PixelImage
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  f.bitmap = ::CreateDIBSection(f.windowDC, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  f.memoryDC = ::CreateCompatibleDC(f.windowDC);
  if (f.bitmap == nullptr || f.memoryDC == nullptr) {
    if (f.bitmap != nullptr) ::DeleteObject(f.bitmap);
    if (f.memoryDC != nullptr) ::DeleteDC(f.memoryDC);
    f.bitmap = nullptr;
    f.memoryDC = nullptr;
    return;
  }
  f.originalBitmap = static_cast<HBITMAP>(::SelectObject(f.memoryDC, f.bitmap));
  f.image = PixelImage(static_cast<Rgb*>(bits), width, height);
  f.image.clear(f.style.backColor);
}

void paintImage(Form::Impl& f, HDC target) {
  if (f.memoryDC == nullptr) return;
  ::GdiFlush();
  ::BitBlt(target, 0, 0, f.image.width(), f.image.height(), f.memoryDC, 0, 0, SRCCOPY);
}

void armTimer(Timer::Impl& t) {
  const double wait = t.pacer.dueMs() - monotonicMs();
  const UINT ms = static_cast<UINT>(std::clamp(std::ceil(wait), 1.0, 60000.0));
  ::SetTimer(t.owner->hwnd, static_cast<UINT_PTR>(t.id), ms, nullptr);
}

void onTimer(Form::Impl& f, UINT_PTR id) {
  for (auto& t : f.timers) {
    if (static_cast<UINT_PTR>(t->id) != id) continue;
    if (!t->enabled || !f.displayOn) {
      ::KillTimer(f.hwnd, id);
      return;
    }
    if (t->pacer.take(monotonicMs())) {
      win32::countTimerEvent();
      f.handlers->timer(t->id);
    }
    if (!f.unloaded && t->enabled && f.displayOn) armTimer(*t);
    return;
  }
}

// GUID_CONSOLE_DISPLAY_STATE, spelt out: the SDK's constant lives in a
// library of GUIDs the program does not otherwise need.
constexpr GUID kConsoleDisplayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};

// Nobody sees a display that is off: the form's timers stop, so nothing is
// drawn and nothing wakes the program. When it is back they start a fresh
// period from now, so no tick is made up for the time it was off.
void setDisplayOn(Form::Impl& f, bool on) {
  if (on == f.displayOn) return;
  f.displayOn = on;
  for (auto& t : f.timers) {
    if (!t->enabled) continue;
    if (on) {
      t->pacer.start(monotonicMs());
      armTimer(*t);
    } else {
      ::KillTimer(f.hwnd, static_cast<UINT_PTR>(t->id));
    }
  }
}

void onPowerSetting(Form::Impl& f, const POWERBROADCAST_SETTING& setting) {
  if (!IsEqualGUID(setting.PowerSetting, kConsoleDisplayState) || setting.DataLength < sizeof(DWORD)) return;
  DWORD state = 0;
  std::memcpy(&state, setting.Data, sizeof state);
  setDisplayOn(f, state != 0);  // 0 off, 1 on, 2 dimmed (still seen)
}


LRESULT CALLBACK formProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_NCCREATE) {
    auto* create = reinterpret_cast<CREATESTRUCTW*>(lParam);
    auto* f = static_cast<Form::Impl*>(create->lpCreateParams);
    f->hwnd = hwnd;
    ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(f));
  }
  Form::Impl* f = formOf(hwnd);
  if (f == nullptr) return ::DefWindowProcW(hwnd, message, wParam, lParam);

  switch (message) {
    case WM_CREATE:
      f->windowDC = ::GetDC(hwnd);  // its own: it needs no ReleaseDC
      break;
    case WM_SIZE:
      if (f->style.persistentImage) resizeImage(*f);
      return 0;
    case WM_ERASEBKGND:
      if (!f->style.persistentImage) {
        RECT client;
        ::GetClientRect(hwnd, &client);
        ::FillRect(reinterpret_cast<HDC>(wParam), &client, ::GetSysColorBrush(COLOR_BTNFACE));
      }
      return 1;  // a persistent image covers everything itself
    case WM_COMMAND:
    case WM_CTLCOLORSTATIC:
    case WM_CTLCOLORBTN: {
      LRESULT result = 0;
      if (win32::controlMessage(*f, message, wParam, lParam, result)) return result;
      break;
    }
    case WM_ACTIVATE:
      // Like a dialog, the form gives the focus back to the control that had it.
      if (LOWORD(wParam) == WA_INACTIVE) {
        HWND focused = ::GetFocus();
        if (focused != nullptr && ::IsChild(hwnd, focused)) f->focus = focused;
      } else if (f->focus != nullptr) {
        ::SetFocus(f->focus);
        return 0;
      }
      break;
    case WM_SETFOCUS:
      if (f->focus != nullptr) ::SetFocus(f->focus);
      return 0;
    case WM_PAINT: {
      if (!f->style.persistentImage) break;
      PAINTSTRUCT paint;
      HDC dc = ::BeginPaint(hwnd, &paint);
      paintImage(*f, dc);
      ::EndPaint(hwnd, &paint);
      return 0;
    }
    case WM_PRINTCLIENT:
      paintImage(*f, reinterpret_cast<HDC>(wParam));
      return 0;
    case WM_SETCURSOR:
      if (f->style.pointer == Pointer::transparent && LOWORD(lParam) == HTCLIENT) {
        ::SetCursor(transparentCursor());
        return TRUE;
      }
      break;
    case WM_KEYUP:
    case WM_SYSKEYUP:
      if (f->loaded && !f->unloaded) f->handlers->keyUp(static_cast<int>(wParam), shiftState());
      if (message == WM_SYSKEYUP) break;
      return 0;
    case WM_MOUSEMOVE:
      if (f->loaded && !f->unloaded)
        f->handlers->mouseMove(mouseButtons(wParam), shiftState(), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return 0;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_XBUTTONUP: {
      const int button = message == WM_LBUTTONUP ? 1 : message == WM_RBUTTONUP ? 2 : message == WM_MBUTTONUP ? 4 : 8;
      if (f->loaded && !f->unloaded)
        f->handlers->mouseUp(button, shiftState(), GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam));
      return message == WM_XBUTTONUP ? TRUE : 0;
    }
    case WM_TIMER:
      if (f->loaded && !f->unloaded) onTimer(*f, wParam);
      return 0;
    case WM_POWERBROADCAST:
      if (wParam == PBT_POWERSETTINGCHANGE && lParam != 0)
        onPowerSetting(*f, *reinterpret_cast<const POWERBROADCAST_SETTING*>(lParam));
      return TRUE;
    case WM_CLOSE:
      // The close box and Alt+F4 unload the form like any other way out.
      win32::unloadForm(*f);
      if (f->hwnd != nullptr) ::DestroyWindow(hwnd);
      return 0;
    case WM_QUERYENDSESSION:
      return TRUE;  // never stands in the way of a log-off or a shut-down
    case WM_ENDSESSION:
      // The session ends once this returns and the process with it, without
      // a close: unload now, which saves what the user chose.
      if (wParam) win32::unloadForm(*f);
      return 0;
    case WM_DESTROY:
      releaseImage(*f);
      if (f->displayNotification != nullptr) ::UnregisterPowerSettingNotification(f->displayNotification);
      f->displayNotification = nullptr;
      ::SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
      f->hwnd = nullptr;
      if (--liveForms == 0) ::PostQuitMessage(0);
      return 0;
    default:
      break;
  }
  return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

void registerFormClass() {
  static const bool registered = [] {
    WNDCLASSEXW wc{};
    wc.cbSize = sizeof(wc);
    // A DC of its own: a refresh every tick draws through it without
    // fetching and giving back a cached one each time.
    wc.style = CS_OWNDC;
    wc.lpfnWndProc = formProc;
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));  // IDC_ARROW
    wc.lpszClassName = kFormClass;
    return ::RegisterClassExW(&wc) != 0;
  }();
  (void)registered;
}

}  // namespace

Form::Form(FormHandlers& handlers, FormStyle style) : impl_(std::make_unique<Impl>()) {
  impl_->handlers = &handlers;
  impl_->style = std::move(style);
  registerFormClass();

  // A drawn form keeps its children out of its pixels; a dialog must paint
  // under its group boxes, which do not paint their insides.
  DWORD windowStyle = impl_->style.persistentImage ? WS_CLIPCHILDREN : 0;
  DWORD extended = 0;
  if (impl_->style.borderStyle == 0) {
    windowStyle |= WS_POPUP;
  } else {
    windowStyle |= WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU;
    if (impl_->style.minButton) windowStyle |= WS_MINIMIZEBOX;
    if (impl_->style.maxButton) windowStyle |= WS_MAXIMIZEBOX;
  }
  if (!impl_->style.showInTaskbar) extended |= WS_EX_TOOLWINDOW;

  ::CreateWindowExW(extended, kFormClass, win32::widen(impl_->style.caption).c_str(), windowStyle, 0, 0, 0, 0,
                    nullptr, nullptr, ::GetModuleHandleW(nullptr), impl_.get());
  if (impl_->hwnd == nullptr) return;
  ++liveForms;
  impl_->displayNotification =
      ::RegisterPowerSettingNotification(impl_->hwnd, &kConsoleDisplayState, DEVICE_NOTIFY_WINDOW_HANDLE);
  if (impl_->style.icon) {
    HINSTANCE module = ::GetModuleHandleW(nullptr);
    auto icon = [&](int size) {
      return reinterpret_cast<LPARAM>(
          ::LoadImageW(module, MAKEINTRESOURCEW(NOCTARIS_ICON), IMAGE_ICON, size, size, LR_DEFAULTCOLOR));
    };
    ::SendMessageW(impl_->hwnd, WM_SETICON, ICON_BIG, icon(::GetSystemMetrics(SM_CXICON)));
    ::SendMessageW(impl_->hwnd, WM_SETICON, ICON_SMALL, icon(::GetSystemMetrics(SM_CXSMICON)));
  }
}

Form::~Form() {
  if (impl_->hwnd != nullptr) ::DestroyWindow(impl_->hwnd);
}

void Form::show() {
  if (!impl_->loaded) {
    impl_->loaded = true;
    impl_->handlers->load();
  }
  if (impl_->unloaded || impl_->hwnd == nullptr) return;
  ::ShowWindow(impl_->hwnd, SW_SHOW);
  ::SetForegroundWindow(impl_->hwnd);
}

void Form::unload() {
  win32::unloadForm(*impl_);
  if (impl_->hwnd != nullptr) ::DestroyWindow(impl_->hwnd);
}

void Form::setInnerSize(int width, int height) {
  RECT r{0, 0, width, height};
  ::AdjustWindowRectEx(&r, static_cast<DWORD>(::GetWindowLongPtrW(impl_->hwnd, GWL_STYLE)), FALSE,
                       static_cast<DWORD>(::GetWindowLongPtrW(impl_->hwnd, GWL_EXSTYLE)));
  ::SetWindowPos(impl_->hwnd, nullptr, 0, 0, r.right - r.left, r.bottom - r.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void Form::setWindowStateNormal() {
  if (::IsIconic(impl_->hwnd) || ::IsZoomed(impl_->hwnd)) ::ShowWindow(impl_->hwnd, SW_RESTORE);
}

void Form::move(PixelRect b) {
  ::SetWindowPos(impl_->hwnd, nullptr, b.left, b.top, b.width, b.height, SWP_NOZORDER | SWP_NOACTIVATE);
}

PixelRect Form::bounds() const {
  RECT r;
  ::GetWindowRect(impl_->hwnd, &r);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

int Form::scaleWidth() const {
  RECT r;
  ::GetClientRect(impl_->hwnd, &r);
  return r.right - r.left;
}

int Form::scaleHeight() const {
  RECT r;
  ::GetClientRect(impl_->hwnd, &r);
  return r.bottom - r.top;
}

void Form::makeTopmost() { ::SetWindowPos(impl_->hwnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE); }

PixelImage& Form::image() { return impl_->image; }

void Form::refresh() {
  auto& f = *impl_;
  if (f.hwnd == nullptr || f.memoryDC == nullptr) return;
  ::GdiFlush();
  f.flushRects = f.image.damage();
  f.image.clearDamage();
  FlushGroups::group(f.flushRects, f.flushEnds);
  std::size_t i = 0;
  for (const std::size_t end : f.flushEnds) {
    for (; i < end; ++i) {
      const PixelRect& r = f.flushRects[i];
      ::BitBlt(f.windowDC, r.left, r.top, r.width, r.height, f.memoryDC, r.left, r.top, SRCCOPY);
    }
    // Wine hands a window's new pixels to the X server when the thread next
    // looks at its input or waits, as one rectangle around all drawn since.
    // A look after each group makes that the group's box instead of one
    // around the whole screen's. On Windows the look costs next to nothing.
    if (f.flushEnds.size() > 1) ::GetAsyncKeyState(VK_LBUTTON);
  }
}

TextBox& Form::addTextBox(PixelRect b, const std::string& text) {
  auto box = std::make_unique<TextBox::Impl>();
  box->owner = impl_.get();
  box->hwnd = ::CreateWindowExW(WS_EX_CLIENTEDGE, L"EDIT", win32::widen(text).c_str(),
                                WS_CHILD | WS_VISIBLE | WS_TABSTOP | ES_AUTOHSCROLL, b.left, b.top, b.width, b.height,
                                impl_->hwnd, nullptr, ::GetModuleHandleW(nullptr), nullptr);
  impl_->textBoxHandles.push_back(std::make_unique<TextBox>(*box));
  impl_->textBoxes.push_back(std::move(box));
  return *impl_->textBoxHandles.back();
}

Timer& Form::addTimer(int timerId, int intervalMs, bool enabled) {
  return keepTimer<Timer::Impl>(*impl_, timerId, intervalMs, enabled);
}

std::uintptr_t Form::handle() const { return reinterpret_cast<std::uintptr_t>(impl_->hwnd); }

namespace {
RECT childRect(HWND child) {
  RECT r;
  ::GetWindowRect(child, &r);
  ::MapWindowPoints(nullptr, ::GetParent(child), reinterpret_cast<POINT*>(&r), 2);
  return r;
}
}  // namespace

int TextBox::left() const { return childRect(impl_->hwnd).left; }

int TextBox::width() const {
  const RECT r = childRect(impl_->hwnd);
  return r.right - r.left;
}

void TextBox::setLeft(int left) {
  const RECT r = childRect(impl_->hwnd);
  ::SetWindowPos(impl_->hwnd, nullptr, left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void TextBox::setFocus() { win32::giveFocus(*impl_->owner, impl_->hwnd); }

void TextBox::setLocked(bool locked) { ::SendMessageW(impl_->hwnd, EM_SETREADONLY, locked ? TRUE : FALSE, 0); }

void TextBox::setImeMode(int mode) {
  HIMC context = ::ImmGetContext(impl_->hwnd);
  if (context == nullptr) return;
  if (mode == 1 || mode == 2) ::ImmSetOpenStatus(context, mode == 1 ? TRUE : FALSE);
  ::ImmReleaseContext(impl_->hwnd, context);
}

void Timer::setEnabled(bool enabled) {
  if (enabled == impl_->enabled) return;
  impl_->enabled = enabled;
  if (impl_->owner->hwnd == nullptr) return;
  if (enabled) {
    impl_->pacer.start(monotonicMs());
    if (impl_->owner->displayOn) armTimer(*impl_);
  } else {
    ::KillTimer(impl_->owner->hwnd, static_cast<UINT_PTR>(impl_->id));
  }
}

bool Timer::enabled() const { return impl_->enabled; }

}  // namespace noctaris::platform

namespace noctaris::win32 {

void unloadForm(Form::Impl& f) {
  if (!f.loaded || f.unloaded) return;
  f.unloaded = true;
  f.handlers->unload();
}

Form::Impl* formOfControl(HWND control) {
  HWND root = ::GetAncestor(control, GA_ROOT);
  return root != nullptr && root != control ? platform::ourForm(root) : nullptr;
}

void giveFocus(Form::Impl& f, HWND control) {
  f.focus = control;
  ::SetFocus(control);
}

int runMessageLoop() {
  using platform::Form;
  if (platform::liveForms == 0) return 0;
  MSG msg;
  while (::GetMessageW(&msg, nullptr, 0, 0) > 0) {
    HWND root = msg.hwnd != nullptr ? ::GetAncestor(msg.hwnd, GA_ROOT) : nullptr;
    Form::Impl* f = root != nullptr ? platform::ourForm(root) : nullptr;
    // Key preview: a form that asks for it sees its controls' key releases
    // before they do.
    if ((msg.message == WM_KEYUP || msg.message == WM_SYSKEYUP) && f != nullptr && root != msg.hwnd &&
        f->style.keyPreview && f->loaded && !f->unloaded)
      f->handlers->keyUp(static_cast<int>(msg.wParam), platform::shiftState());
    // Dialogs get the keyboard of a dialog: Tab, the arrow keys in a group,
    // Enter for the default button and Esc to close.
    if (f != nullptr && !f->style.persistentImage && ::IsDialogMessageW(root, &msg)) continue;
    ::TranslateMessage(&msg);
    ::DispatchMessageW(&msg);
  }
  return static_cast<int>(msg.wParam);
}

}  // namespace noctaris::win32
