// The headless backend's program, screen, forms and controls.
#include <algorithm>
#include <cmath>

#include "startup/headless/headless.h"
#include "startup/timer_records.h"

namespace noctaris {
namespace {

// The default values are the fresh program that reset() restores. The form pointers own nothing: a
// Form enters its record on construction and takes it out on destruction.
struct ProgramState {
  std::string commandLine = "Noctaris.scr";
  std::string programDirectory = "C:\\Noctaris";
  std::string programPath = "C:\\Noctaris\\Noctaris.scr";
  bool previousInstance = false;
  bool ended = false;
  bool displayOn = true;
  double clockMs = 0.0;
  platform::ScreenInfo screen{{0, 0, 1024, 768}, {0, 0, 1024, 768}, 15.0, 15.0};
  std::vector<platform::Form::Impl*> forms;  // every form that exists
};

// Never destroyed: window classes held in statics outlive any local static.
ProgramState& state() {
  static auto* s = new ProgramState;
  return *s;
}

// The gate for input events: nothing reaches a form before its load, after its unload or once the
// program has ended.
bool delivers(const platform::Form::Impl& form) { return !state().ended && form.loaded && !form.unloaded; }

// Starts both buffers again in the background colour, so earlier drawing is lost. The image is
// rebuilt last because it points into pixels, whose storage the assign may have moved.
void resizeImage(platform::Form::Impl& f, int width, int height) {
  // The inner size can come out negative, since the frame is subtracted from the bounds: a
  // bordered form 0 wide gives -6.
  width = std::max(width, 0);
  height = std::max(height, 0);
  const auto count = static_cast<std::size_t>(width) * height;
  f.pixels.assign(count, f.style.backColor);
  f.screenPixels.assign(count, f.style.backColor);
  f.image = PixelImage(f.pixels.data(), width, height);
}

// Makes a control's record and the handle callers use for it. The handle refers to the record, and
// both live on the heap, so references stay good while the form's vectors grow. The handle is made
// before the record is moved into the form, as control is null afterwards.
template <class Handle>
Handle& addControl(platform::Form::Impl& form, platform::Control::Kind kind, platform::PixelRect bounds,
                   const std::string& text) {
  auto control = std::make_unique<typename Handle::Impl>();
  control->kind = kind;
  control->bounds = bounds;
  control->text = text;
  control->owner = &form;
  auto handle = std::make_shared<Handle>(*control);
  form.controls.push_back(std::move(control));
  form.controlHandles.push_back(handle);
  return *handle;
}

}  // namespace

namespace platform {

bool previousInstance() { return state().previousInstance; }
std::string commandLine() { return state().commandLine; }
std::string programDirectory() { return state().programDirectory; }
std::string programPath() { return state().programPath; }

bool samePath(std::string_view a, std::string_view b) {
  // As Windows compares file names, for ASCII: ordinally, ignoring case.
  auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [&](char x, char y) {
           return upper(x) == upper(y);
         });
}
// Only raises a flag and returns to the caller, unlike a real process exit; event delivery and the
// clock loop check it.
void end() { state().ended = true; }
double monotonicMs() { return state().clockMs; }
ScreenInfo screen() { return state().screen; }

Form::Form(FormHandlers& handlers, FormStyle style) : impl_(std::make_unique<Impl>()) {
  impl_->handlers = &handlers;
  impl_->style = std::move(style);
  state().forms.push_back(impl_.get());
}

Form::~Form() { std::erase(state().forms, impl_.get()); }

void Form::show() {
  if (!impl_->loaded) {
    // Set before the handler runs, so a show() from within load does not load the form twice.
    impl_->loaded = true;
    impl_->handlers->load();
  }
  // The load handler may have unloaded the form; it must then not become visible.
  if (impl_->unloaded) return;
  impl_->visible = true;
  ++impl_->showCount;
}

namespace {
// Runs the unload handler at most once. The flag is set before the call, so a handler that unloads
// its own form again returns at once. A form never loaded is left as it is.
void unloadForm(Form::Impl& f) {
  if (!f.loaded || f.unloaded) return;
  f.unloaded = true;
  f.visible = false;
  f.handlers->unload();
}
}  // namespace

void Form::unload() { unloadForm(*impl_); }

void Form::setWindowStateNormal() { impl_->windowState = 0; }

// A move without a change of size keeps the pictures. The new bounds are stored before the resize
// because scaleWidth() and scaleHeight() read them.
void Form::move(PixelRect bounds) {
  const bool resized = bounds.width != impl_->bounds.width || bounds.height != impl_->bounds.height;
  impl_->bounds = bounds;
  if (resized) resizeImage(*impl_, scaleWidth(), scaleHeight());
}

PixelRect Form::bounds() const { return impl_->bounds; }
namespace {
// A fixed single border as the classic theme draws it at 96 DPI.
constexpr int kBorder = 3;
constexpr int kCaption = 20;
int frameWidth(const Form::Impl& f) { return f.style.borderStyle == 0 ? 0 : 2 * kBorder; }
int frameHeight(const Form::Impl& f) { return f.style.borderStyle == 0 ? 0 : 2 * kBorder + kCaption; }
}  // namespace

int Form::scaleWidth() const { return impl_->bounds.width - frameWidth(*impl_); }
int Form::scaleHeight() const { return impl_->bounds.height - frameHeight(*impl_); }

// The inverse of scaleWidth() and scaleHeight(): with a border, an inner size of 300 x 200 gives
// bounds of 306 x 226, and without one the two are equal.
void Form::setInnerSize(int width, int height) {
  move({impl_->bounds.left, impl_->bounds.top, width + frameWidth(*impl_), height + frameHeight(*impl_)});
}
void Form::makeTopmost() { impl_->topmost = true; }
PixelImage& Form::image() { return impl_->image; }

// Copies only the damaged rectangles to the screen buffer, so a pixel changed without being
// recorded as damage keeps its old value there, and a test can notice it. Nothing is clipped here:
// the rectangles must lie inside the image.
void Form::refresh() {
  auto& f = *impl_;
  for (const PixelRect& r : f.image.damage())
    for (int y = r.top; y < r.top + r.height; ++y) {
      const auto row = static_cast<std::size_t>(y) * f.image.width();
      std::copy_n(f.pixels.begin() + row + r.left, r.width, f.screenPixels.begin() + row + r.left);
    }
  // Must be taken before the damage is cleared, or the record of this refresh would be lost.
  f.copied = f.image.damage();
  f.image.clearDamage();
  ++f.refreshCount;
}

TextBox& Form::addTextBox(PixelRect bounds, const std::string& text) {
  auto box = std::make_unique<TextBox::Impl>();
  box->bounds = bounds;
  box->text = text;
  box->owner = impl_.get();
  impl_->textBoxHandles.push_back(std::make_unique<TextBox>(*box));
  impl_->textBoxes.push_back(std::move(box));
  return *impl_->textBoxHandles.back();
}

Timer& Form::addTimer(int timerId, int intervalMs, bool enabled) {
  return keepTimer<Timer::Impl>(*impl_, timerId, intervalMs, enabled);
}

Label& Form::addLabel(PixelRect bounds, const std::string& text, const LabelStyle& style) {
  // Replaces the given width and height but keeps the position. At 9 points the height is 12, so
  // an ASCII character adds 6 and a full-width one 12; the continuation bytes of a UTF-8 sequence
  // add nothing, so each character counts once.
  if (style.sizeToText) {
    // Headless text is measured as the fixed-pitch font it is: a full-width
    // character is as wide as the font is high, anything else half of that.
    const int height = static_cast<int>(std::lround(style.font.points * 96.0 / 72.0));
    int width = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
      const auto c = static_cast<unsigned char>(text[i]);
      if (c < 0x80) width += height / 2;
      else if ((c & 0xC0) != 0x80) width += height;  // the lead byte of a UTF-8 sequence
    }
    bounds.width = width;
    bounds.height = height;
  }
  auto& label = addControl<Label>(*impl_, Control::Kind::label, bounds, text);
  label.impl().labelStyle = style;
  label.impl().font = style.font;
  return label;
}

Frame& Form::addFrame(PixelRect bounds, const std::string& caption, const Font& font) {
  auto& frame = addControl<Frame>(*impl_, Control::Kind::frame, bounds, caption);
  frame.impl().font = font;
  return frame;
}

OptionButton& Form::addOptionButton(PixelRect bounds, const std::string& caption, const Font& font, int group) {
  auto& button = addControl<OptionButton>(*impl_, Control::Kind::optionButton, bounds, caption);
  button.impl().font = font;
  button.impl().group = group;
  return button;
}

CommandButton& Form::addCommandButton(PixelRect bounds, const std::string& caption, const Font& font, int controlId,
                                      bool isDefault) {
  auto& button = addControl<CommandButton>(*impl_, Control::Kind::commandButton, bounds, caption);
  button.impl().font = font;
  button.impl().controlId = controlId;
  button.impl().isDefault = isDefault;
  return button;
}

PixelRect Label::bounds() const { return impl_->bounds; }

bool OptionButton::value() const { return impl_->value; }

// Selecting first clears every option button of the same group on the form, this one included, and
// then sets this one, so one at most stays selected. Clearing a button leaves the others alone, so
// a group can end up with none.
void OptionButton::setValue(bool selected) {
  if (selected)
    for (auto& other : impl_->owner->controls)
      if (other->kind == Control::Kind::optionButton && other->group == impl_->group) other->value = false;
  impl_->value = selected;
}

void OptionButton::setFocus() { impl_->owner->focus = impl_; }
void CommandButton::setFocus() { impl_->owner->focus = impl_; }

std::uintptr_t Form::handle() const { return reinterpret_cast<std::uintptr_t>(impl_.get()); }

int TextBox::left() const { return impl_->bounds.left; }
int TextBox::width() const { return impl_->bounds.width; }
void TextBox::setLeft(int left) { impl_->bounds.left = left; }
void TextBox::setFocus() { impl_->owner->focus = impl_; }
void TextBox::setLocked(bool locked) { impl_->locked = locked; }
void TextBox::setImeMode(int mode) { impl_->imeMode = mode; }

void Timer::setEnabled(bool enabled) {
  // Enabling a timer that already runs does not restart its period; only the change from off to on
  // does.
  if (enabled && !impl_->enabled) impl_->pacer.start(state().clockMs);
  impl_->enabled = enabled;
}

bool Timer::enabled() const { return impl_->enabled; }

}  // namespace platform

namespace headless {

// The form list is saved across the assignment because the Form objects still exist and will look
// for their records there when destroyed. Marking them unloaded closes them without running their
// unload handlers.
void reset() {
  auto& s = state();
  auto forms = std::move(s.forms);
  s = ProgramState{};
  s.forms = std::move(forms);  // still owned by their window classes,
  for (auto* form : s.forms) form->unloaded = true;  // but closed: they belong to an earlier run
}

void setCommandLine(std::string commandLine) { state().commandLine = std::move(commandLine); }
void setPreviousInstance(bool running) { state().previousInstance = running; }
void setProgramDirectory(std::string directory) { state().programDirectory = std::move(directory); }
void setProgramPath(std::string path) { state().programPath = std::move(path); }
void setScreen(platform::ScreenInfo screen) { state().screen = screen; }
bool programEnded() { return state().ended; }
double now() { return state().clockMs; }

std::vector<platform::Form::Impl*> openForms() {
  std::vector<platform::Form::Impl*> open;
  for (auto* form : state().forms)
    if (form->loaded && !form->unloaded) open.push_back(form);
  return open;
}

platform::Form::Impl* findForm(std::string_view caption) {
  for (auto* form : openForms())
    if (form->style.caption == caption) return form;
  return nullptr;
}

void keyUp(platform::Form::Impl& form, int keyCode, int shift) {
  // Without key preview the form sees keys only when no control has the focus.
  if (delivers(form) && (form.style.keyPreview || form.focus == nullptr)) form.handlers->keyUp(keyCode, shift);
}

// The shift state comes last here so that tests can leave it out, but the handler takes it right
// after the button.
void mouseUp(platform::Form::Impl& form, int button, double x, double y, int shift) {
  if (delivers(form)) form.handlers->mouseUp(button, shift, x, y);
}

void mouseMove(platform::Form::Impl& form, double x, double y, int button, int shift) {
  if (delivers(form)) form.handlers->mouseMove(button, shift, x, y);
}

// Follows the order a user's click has: focus, then selection, then the handler. A command
// button's handler therefore already finds the focus moved. Option buttons change their value
// without any handler call.
void click(platform::Control& control) {
  auto& form = *control.owner;
  if (!delivers(form)) return;
  form.focus = &control;
  if (control.kind == platform::Control::Kind::optionButton)
    platform::OptionButton(static_cast<platform::OptionButton::Impl&>(control)).setValue(true);
  if (control.kind == platform::Control::Kind::commandButton) form.handlers->click(control.controlId);
}

void close(platform::Form::Impl& form) {
  if (delivers(form)) platform::unloadForm(form);
}

// A cancelled log-off changes nothing, since the query alone has no effect on a form.
void endSession(platform::Form::Impl& form, bool sessionEnds) {
  if (sessionEnds && delivers(form)) platform::unloadForm(form);
}

void dialogKey(platform::Form::Impl& form, int keyCode) {
  constexpr int kReturn = 0x0D, kEscape = 0x1B;
  if (keyCode == kEscape) close(form);
  if (keyCode == kReturn)
    for (auto& control : form.controls)
      if (control->kind == platform::Control::Kind::commandButton && control->isDefault) {
        // The loop stops right after the click, as the handler may have changed the form whose
        // controls it walks.
        click(*control);
        break;
      }
}

std::vector<platform::Control*> controls(platform::Form::Impl& form, platform::Control::Kind kind) {
  std::vector<platform::Control*> found;
  for (auto& control : form.controls)
    if (control->kind == kind) found.push_back(control.get());
  return found;
}

// Switching off only sets the flag. Switching on restarts each running timer from the present
// clock, so ticks missed meanwhile are not made up; a call that repeats the present state restarts
// nothing.
void setDisplayOn(bool on) {
  auto& s = state();
  if (on && !s.displayOn)
    for (auto* form : openForms())
      for (auto& timer : form->timers)
        if (timer->enabled) timer->pacer.start(s.clockMs);
  s.displayOn = on;
}

// Steps from one due timer to the next, so each handler sees the clock at its own tick. With
// timers due at 50 and 80, advancing from 0 by 60 fires the first at 50 and ends at 60. While the
// display is off, time passes without ticks.
void advanceClock(double ms) {
  auto& s = state();
  const double target = s.clockMs + ms;
  while (s.displayOn) {
    // The earliest due timer of any open form fires next.
    platform::Timer::Impl* next = nullptr;
    // The search starts afresh for every tick, because a handler may open or close forms and stop
    // or start timers. On equal due times the older form wins, then the timer added first.
    for (auto* form : openForms())
      for (auto& timer : form->timers)
        if (timer->enabled && (next == nullptr || timer->pacer.dueMs() < next->pacer.dueMs())) next = timer.get();
    // A timer due exactly at the target still fires.
    if (next == nullptr || next->pacer.dueMs() > target || s.ended) break;
    // Keeps the clock from running backwards for a timer that was already overdue.
    s.clockMs = std::max(s.clockMs, next->pacer.dueMs());
    // Taken before the handler runs, so a handler that stops or restarts its own timer has the
    // last word.
    next->pacer.take(s.clockMs);
    if (delivers(*next->owner)) next->owner->handlers->timer(next->id);
  }
  // Covers the time left after the last tick, also when the loop stopped early because the program
  // ended or the display went off.
  s.clockMs = target;
}

}  // namespace headless
}  // namespace noctaris
