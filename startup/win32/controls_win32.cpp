// Labels, frames, option buttons and command buttons as the standard Win32
// controls (STATIC and BUTTON), children of their form in Tab order. Fonts
// are made once per face, size and weight at the screen's DPI; a label with
// colours of its own paints them through WM_CTLCOLORSTATIC.
#include <windows.h>

#include <cmath>
#include <tuple>
#include <utility>
#include <vector>

#include "startup/win32/form_win32.h"
#include "startup/win32/utf16.h"

namespace noctaris::platform {

namespace {

COLORREF colorRef(Rgb c) { return RGB((c >> 16) & 0xFF, (c >> 8) & 0xFF, c & 0xFF); }

HFONT fontFor(const Font& font) {
  // Kept for the life of the program, which is the life of its one dialog.
  // A dialog uses a handful of fonts: a list is all the lookup they need.
  static std::vector<std::pair<std::tuple<std::string, double, bool, int>, HFONT>> fonts;
  const auto key = std::make_tuple(font.name, font.points, font.bold, font.charset);
  for (const auto& [known, made] : fonts)
    if (known == key) return made;
  HDC screen = ::GetDC(nullptr);
  const int dpi = ::GetDeviceCaps(screen, LOGPIXELSY);
  ::ReleaseDC(nullptr, screen);
  const int height = -static_cast<int>(std::lround(font.points * dpi / 72.0));
  HFONT made = ::CreateFontW(height, 0, 0, 0, font.bold ? FW_BOLD : FW_NORMAL, FALSE, FALSE, FALSE,
                             static_cast<BYTE>(font.charset), OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                             DEFAULT_PITCH | FF_DONTCARE, win32::widen(font.name).c_str());
  fonts.emplace_back(key, made);
  return made;
}

template <class Handle>
Handle& addChild(Form::Impl& form, const wchar_t* windowClass, const std::string& text, DWORD style, PixelRect b,
                 const Font& font, int win32Id = 0) {
  auto control = std::make_unique<typename Handle::Impl>();
  const int id = win32Id != 0 ? win32Id : form.nextControlId++;
  control->hwnd = ::CreateWindowExW(0, windowClass, win32::widen(text).c_str(), WS_CHILD | WS_VISIBLE | style, b.left,
                                    b.top, b.width, b.height, form.hwnd, reinterpret_cast<HMENU>(INT_PTR{id}),
                                    ::GetModuleHandleW(nullptr), nullptr);
  ::SendMessageW(control->hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(fontFor(font)), FALSE);
  auto handle = std::make_shared<Handle>(*control);
  form.controls.push_back(std::move(control));
  form.controlHandles.push_back(handle);
  return *handle;
}

Control* controlOf(Form::Impl& form, HWND hwnd) {
  for (auto& control : form.controls)
    if (control->hwnd == hwnd) return control.get();
  return nullptr;
}

}  // namespace

Label& Form::addLabel(PixelRect b, const std::string& text, const LabelStyle& style) {
  if (style.sizeToText) {
    HDC dc = ::GetDC(impl_->hwnd);
    HGDIOBJ old = ::SelectObject(dc, fontFor(style.font));
    const std::wstring wide = win32::widen(text);
    SIZE size{};
    ::GetTextExtentPoint32W(dc, wide.c_str(), static_cast<int>(wide.size()), &size);
    ::SelectObject(dc, old);
    ::ReleaseDC(impl_->hwnd, dc);
    b.width = size.cx;
    b.height = size.cy;
  }
  // Every control but an option button starts a group, so that the arrow keys
  // stay among the buttons of one group.
  DWORD flags = WS_GROUP | SS_NOPREFIX | (style.centred ? SS_CENTER : SS_LEFT) | (style.border ? WS_BORDER : 0);
  impl_->lastGroup = 0;
  auto& label = addChild<Label>(*impl_, L"STATIC", text, flags, b, style.font);
  auto& record = label.impl();
  record.customColours = style.customColours;
  if (style.customColours) {
    record.foreColor = colorRef(style.foreColor);
    record.backColor = colorRef(style.backColor);
    record.backBrush = ::CreateSolidBrush(record.backColor);
  }
  return label;
}

Frame& Form::addFrame(PixelRect b, const std::string& caption, const Font& font) {
  impl_->lastGroup = 0;
  return addChild<Frame>(*impl_, L"BUTTON", caption, WS_GROUP | BS_GROUPBOX, b, font);
}

OptionButton& Form::addOptionButton(PixelRect b, const std::string& caption, const Font& font, int group) {
  const DWORD flags = BS_AUTORADIOBUTTON | WS_TABSTOP | (group != impl_->lastGroup ? WS_GROUP : 0);
  impl_->lastGroup = group;
  auto& button = addChild<OptionButton>(*impl_, L"BUTTON", caption, flags, b, font);
  button.impl().group = group;
  return button;
}

CommandButton& Form::addCommandButton(PixelRect b, const std::string& caption, const Font& font, int controlId,
                                      bool isDefault) {
  impl_->lastGroup = 0;
  // The default button answers to IDOK, which is what Enter sends.
  const DWORD flags = WS_GROUP | WS_TABSTOP | (isDefault ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON);
  auto& button = addChild<CommandButton>(*impl_, L"BUTTON", caption, flags, b, font, isDefault ? IDOK : 0);
  button.impl().controlId = controlId;
  button.impl().isDefault = isDefault;
  return button;
}

PixelRect Label::bounds() const {
  RECT r;
  ::GetWindowRect(impl_->hwnd, &r);
  ::MapWindowPoints(nullptr, ::GetParent(impl_->hwnd), reinterpret_cast<POINT*>(&r), 2);
  return {r.left, r.top, r.right - r.left, r.bottom - r.top};
}

bool OptionButton::value() const { return ::SendMessageW(impl_->hwnd, BM_GETCHECK, 0, 0) == BST_CHECKED; }

void OptionButton::setValue(bool selected) {
  Form::Impl* form = win32::formOfControl(impl_->hwnd);
  if (selected && form != nullptr)
    for (auto& other : form->controls)
      if (other.get() != impl_ && other->group == impl_->group && other->group != 0)
        ::SendMessageW(other->hwnd, BM_SETCHECK, BST_UNCHECKED, 0);
  ::SendMessageW(impl_->hwnd, BM_SETCHECK, selected ? BST_CHECKED : BST_UNCHECKED, 0);
}

void OptionButton::setFocus() {
  if (Form::Impl* form = win32::formOfControl(impl_->hwnd)) win32::giveFocus(*form, impl_->hwnd);
}

void CommandButton::setFocus() {
  if (Form::Impl* form = win32::formOfControl(impl_->hwnd)) win32::giveFocus(*form, impl_->hwnd);
}

}  // namespace noctaris::platform

namespace noctaris::win32 {

bool controlMessage(Form::Impl& form, UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
  if (message == WM_CTLCOLORSTATIC || message == WM_CTLCOLORBTN) {
    HDC dc = reinterpret_cast<HDC>(wParam);
    platform::Control* control = platform::controlOf(form, reinterpret_cast<HWND>(lParam));
    if (control != nullptr && control->customColours) {
      ::SetTextColor(dc, control->foreColor);
      ::SetBkColor(dc, control->backColor);
      result = reinterpret_cast<LRESULT>(control->backBrush);
      return true;
    }
    // Outside a real dialog the system would paint labels and buttons in the
    // window colour; they belong on the dialog's face.
    if (form.style.persistentImage) return false;
    ::SetTextColor(dc, ::GetSysColor(COLOR_BTNTEXT));
    ::SetBkColor(dc, ::GetSysColor(COLOR_BTNFACE));
    result = reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_BTNFACE));
    return true;
  }
  if (message != WM_COMMAND) return false;
  const int id = LOWORD(wParam);
  if (id == IDCANCEL) {  // Esc
    ::SendMessageW(form.hwnd, WM_CLOSE, 0, 0);
    result = 0;
    return true;
  }
  if (HIWORD(wParam) != BN_CLICKED) return false;
  for (auto& control : form.controls) {
    const bool clicked = id == IDOK ? control->isDefault : control->hwnd == reinterpret_cast<HWND>(lParam);
    if (clicked && control->controlId != 0) {
      if (form.loaded && !form.unloaded) form.handlers->click(control->controlId);
      result = 0;
      return true;
    }
  }
  return false;
}

}  // namespace noctaris::win32
