// The headless backend's program, screen, forms and controls.
#include <algorithm>

#include "startup/headless/headless.h"

namespace noctaris {
namespace {

struct ProgramState {
  std::string commandLine = "Noctaris.scr";
  std::string programDirectory = "C:\\Noctaris";
  bool previousInstance = false;
  bool ended = false;
  double clockMs = 0.0;
  platform::ScreenInfo screen{{0, 0, 1024, 768}, {0, 0, 1024, 768}, 15.0, 15.0};
  std::vector<platform::Form::Impl*> forms;  // every form that exists
};

// Never destroyed: window classes held in statics outlive any local static.
ProgramState& state() {
  static auto* s = new ProgramState;
  return *s;
}

bool delivers(const platform::Form::Impl& form) { return !state().ended && form.loaded && !form.unloaded; }

void resizeImage(platform::Form::Impl& f) {
  const auto count = static_cast<std::size_t>(std::max(f.bounds.width, 0)) * std::max(f.bounds.height, 0);
  f.pixels.assign(count, f.style.backColor);
  f.screenPixels.assign(count, f.style.backColor);
  f.image = PixelImage(f.pixels.data(), std::max(f.bounds.width, 0), std::max(f.bounds.height, 0));
}

}  // namespace

namespace platform {

bool previousInstance() { return state().previousInstance; }
std::string commandLine() { return state().commandLine; }
std::string programDirectory() { return state().programDirectory; }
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
    impl_->loaded = true;
    impl_->handlers->load();
  }
  if (impl_->unloaded) return;
  impl_->visible = true;
  ++impl_->showCount;
}

void Form::unload() {
  if (!impl_->loaded || impl_->unloaded) return;
  impl_->unloaded = true;
  impl_->visible = false;
  impl_->handlers->unload();
}

void Form::setWindowStateNormal() { impl_->windowState = 0; }

void Form::move(PixelRect bounds) {
  const bool resized = bounds.width != impl_->bounds.width || bounds.height != impl_->bounds.height;
  impl_->bounds = bounds;
  if (resized) resizeImage(*impl_);
}

PixelRect Form::bounds() const { return impl_->bounds; }
// Borderless or not, the headless form's inner area is its whole rectangle.
int Form::scaleWidth() const { return impl_->bounds.width; }
int Form::scaleHeight() const { return impl_->bounds.height; }
void Form::makeTopmost() { impl_->topmost = true; }
PixelImage& Form::image() { return impl_->image; }

void Form::refresh() {
  auto& f = *impl_;
  for (const PixelRect& r : f.image.damage())
    for (int y = r.top; y < r.top + r.height; ++y) {
      const auto row = static_cast<std::size_t>(y) * f.image.width();
      std::copy_n(f.pixels.begin() + row + r.left, r.width, f.screenPixels.begin() + row + r.left);
    }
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
  auto timer = std::make_unique<Timer::Impl>();
  timer->id = timerId;
  timer->pacer = TickPacer(intervalMs);
  timer->owner = impl_.get();
  impl_->timerHandles.push_back(std::make_unique<Timer>(*timer));
  impl_->timers.push_back(std::move(timer));
  impl_->timerHandles.back()->setEnabled(enabled);
  return *impl_->timerHandles.back();
}

std::uintptr_t Form::handle() const { return reinterpret_cast<std::uintptr_t>(impl_.get()); }

int TextBox::left() const { return impl_->bounds.left; }
int TextBox::width() const { return impl_->bounds.width; }
void TextBox::setLeft(int left) { impl_->bounds.left = left; }
void TextBox::setFocus() { impl_->owner->focus = impl_; }
void TextBox::setLocked(bool locked) { impl_->locked = locked; }
void TextBox::setImeMode(int mode) { impl_->imeMode = mode; }

void Timer::setEnabled(bool enabled) {
  if (enabled && !impl_->enabled) impl_->pacer.start(state().clockMs);
  impl_->enabled = enabled;
}

bool Timer::enabled() const { return impl_->enabled; }

}  // namespace platform

namespace headless {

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

void mouseUp(platform::Form::Impl& form, int button, double x, double y, int shift) {
  if (delivers(form)) form.handlers->mouseUp(button, shift, x, y);
}

void mouseMove(platform::Form::Impl& form, double x, double y, int button, int shift) {
  if (delivers(form)) form.handlers->mouseMove(button, shift, x, y);
}

void advanceClock(double ms) {
  auto& s = state();
  const double target = s.clockMs + ms;
  for (;;) {
    // The earliest due timer of any open form fires next.
    platform::Timer::Impl* next = nullptr;
    for (auto* form : openForms())
      for (auto& timer : form->timers)
        if (timer->enabled && (next == nullptr || timer->pacer.dueMs() < next->pacer.dueMs())) next = timer.get();
    if (next == nullptr || next->pacer.dueMs() > target || s.ended) break;
    s.clockMs = std::max(s.clockMs, next->pacer.dueMs());
    next->pacer.take(s.clockMs);
    if (delivers(*next->owner)) next->owner->handlers->timer(next->id);
  }
  s.clockMs = target;
}

}  // namespace headless
}  // namespace noctaris
