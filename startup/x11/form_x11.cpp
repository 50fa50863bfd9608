// Forms with a persistent image as Xlib windows, and the event loop. The
// image is drawn in private memory, on huge pages where the kernel gives
// them. A refresh that knows each pixel changed sends those as points of
// their colours; any other sends the changed rectangles, through an XImage in
// MIT-SHM memory when the server offers it (the rectangles copied there, one
// XShmPutImage each, then one XSync, so that memory is never written while
// the server still reads it), with XPutImage otherwise. The loop sleeps in
// poll on the X connection until the next timer is due, and TickPacer keeps
// the timers to the classic rhythm.
//
// A borderless form is the saver: an override-redirect window the window
// manager never sees, above the others, with a blank cursor, and holding the
// keyboard and pointer grabs a Windows foreground window has no need of. In
// a hack the form adopts the daemon's window instead: it draws, follows the
// window's size, and leaves input, the pointer and the stacking alone.
#include <X11/XKBlib.h>
#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>
#include <X11/extensions/XShm.h>
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/ipc.h>
#include <sys/shm.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "startup/posix/frame_memory.h"
#include "startup/timer_records.h"
#include "startup/x11/x11.h"

namespace noctaris::platform {

struct ImageBuffer {
  posix::FramePixels pixels;  // what the form draws into
  XImage* image = nullptr;    // what the server reads: shared memory, or over pixels
  XShmSegmentInfo shm{};
  bool shared = false;
};

namespace {

using x11::display;

std::vector<Form::Impl*> drawnForms;  // the drawn forms that are open
bool errorTrapped = false;
int trappedError = 0;
bool hackWindowGone = false;
int signalPipe[2] = {-1, -1};

int onXError(Display* d, XErrorEvent* e) {
  if (errorTrapped) {
    trappedError = e->error_code;
    return 0;
  }
  // The daemon destroys a hack's window when it is done with it; what was
  // already on its way there fails, and the hack ends as the window goes.
  if (x11::hackMode() && (e->error_code == BadWindow || e->error_code == BadDrawable)) {
    hackWindowGone = true;
    return 0;
  }
  char text[256] = {};
  XGetErrorText(d, e->error_code, text, sizeof text);
  std::fprintf(stderr, "noctaris: X error: %s (request %d)\n", text, e->request_code);
  std::exit(1);
}

void destroyBuffer(ImageBuffer* buffer) {
  if (buffer == nullptr) return;
  if (buffer->shared) {
    XShmDetach(display(), &buffer->shm);
    XSync(display(), False);
    buffer->image->data = nullptr;
    XDestroyImage(buffer->image);
    ::shmdt(buffer->shm.shmaddr);
  } else if (buffer->image != nullptr) {
    buffer->image->data = nullptr;  // the pixels are the buffer's own
    XDestroyImage(buffer->image);
  }
  delete buffer;
}

bool serverHasShm() {
  static const bool has = XShmQueryExtension(display()) == True;
  return has;
}

// An image in shared memory, or null when the server cannot attach it (a
// remote display, or limits on shared memory).
ImageBuffer* sharedBuffer(const Form::Impl& f, int width, int height) {
  auto* buffer = new ImageBuffer;
  buffer->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  buffer->image = XShmCreateImage(display(), f.visual, static_cast<unsigned>(f.depth), ZPixmap, nullptr,
                                  &buffer->shm, static_cast<unsigned>(width), static_cast<unsigned>(height));
  if (buffer->image == nullptr) {
    delete buffer;
    return nullptr;
  }
  const auto bytes = static_cast<std::size_t>(buffer->image->bytes_per_line) * static_cast<std::size_t>(height);
  buffer->shm.shmid = ::shmget(IPC_PRIVATE, bytes, IPC_CREAT | 0600);
  if (buffer->shm.shmid < 0) {
    XDestroyImage(buffer->image);
    delete buffer;
    return nullptr;
  }
  buffer->shm.shmaddr = buffer->image->data = static_cast<char*>(::shmat(buffer->shm.shmid, nullptr, 0));
  buffer->shm.readOnly = False;
  bool attached = buffer->shm.shmaddr != reinterpret_cast<char*>(-1);
  if (attached) {
    errorTrapped = true;
    trappedError = 0;
    attached = XShmAttach(display(), &buffer->shm) && (XSync(display(), False), trappedError == 0);
    errorTrapped = false;
  }
  // Marked for removal at once: the segment goes when both sides let go,
  // however the program ends.
  ::shmctl(buffer->shm.shmid, IPC_RMID, nullptr);
  if (!attached) {
    if (buffer->shm.shmaddr != reinterpret_cast<char*>(-1)) ::shmdt(buffer->shm.shmaddr);
    buffer->image->data = nullptr;
    XDestroyImage(buffer->image);
    delete buffer;
    return nullptr;
  }
  buffer->shared = true;
  return buffer;
}

ImageBuffer* plainBuffer(const Form::Impl& f, int width, int height) {
  auto* buffer = new ImageBuffer;
  buffer->pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
  buffer->image = XCreateImage(display(), f.visual, static_cast<unsigned>(f.depth), ZPixmap, 0, nullptr,
                               static_cast<unsigned>(width), static_cast<unsigned>(height), 32, 0);
  if (buffer->image == nullptr) {
    delete buffer;
    return nullptr;
  }
  buffer->image->data = reinterpret_cast<char*>(buffer->pixels.data());
  return buffer;
}

// A new persistent image of the inner area, filled with the background colour.
void resizeImage(Form::Impl& f, int width, int height) {
  width = std::max(width, 1);
  height = std::max(height, 1);
  f.innerWidth = width;
  f.innerHeight = height;
  if (f.buffer && f.image.width() == width && f.image.height() == height) return;
  f.image = PixelImage();
  f.buffer.reset();
  ImageBuffer* buffer = serverHasShm() ? sharedBuffer(f, width, height) : nullptr;
  if (buffer == nullptr) buffer = plainBuffer(f, width, height);
  // Rows are padded to 32 bits, so bytes_per_line is width * 4: the XImage's
  // layout is PixelImage's.
  if (buffer == nullptr || buffer->image->data == nullptr || buffer->image->bits_per_pixel != 32 ||
      buffer->image->bytes_per_line != width * 4) {
    std::fprintf(stderr, "noctaris: cannot make a %dx%d image of 32-bit pixels\n", width, height);
    std::exit(1);
  }
  f.buffer = std::unique_ptr<ImageBuffer, void (*)(ImageBuffer*)>(buffer, destroyBuffer);
  f.image = PixelImage(buffer->pixels.data(), width, height);
  f.image.clear(f.style.backColor);
}

void putRect(Form::Impl& f, const PixelRect& r) {
  if (f.buffer->shared) {
    const Rgb* from = f.buffer->pixels.data();
    auto* to = reinterpret_cast<Rgb*>(f.buffer->image->data);
    for (int y = r.top; y < r.top + r.height; ++y) {
      const std::size_t row = static_cast<std::size_t>(y) * static_cast<std::size_t>(f.image.width());
      std::copy_n(from + row + r.left, r.width, to + row + r.left);
    }
    XShmPutImage(display(), f.window, f.gc, f.buffer->image, r.left, r.top, r.left, r.top,
                 static_cast<unsigned>(r.width), static_cast<unsigned>(r.height), False);
  } else {
    XPutImage(display(), f.window, f.gc, f.buffer->image, r.left, r.top, r.left, r.top,
              static_cast<unsigned>(r.width), static_cast<unsigned>(r.height));
  }
}

// The pixels a PixelImage holds (0x00RRGGBB) are the visual's own only on a
// 24-bit TrueColor visual with the usual masks, which every current server has.
void checkVisual(const Form::Impl& f) {
  if (f.visual->c_class == TrueColor && f.depth == 24 && f.visual->red_mask == 0xFF0000 &&
      f.visual->green_mask == 0x00FF00 && f.visual->blue_mask == 0x0000FF &&
      ImageByteOrder(display()) == LSBFirst)
    return;
  std::fprintf(stderr, "noctaris: the window's visual is not 24-bit TrueColor RGB\n");
  std::exit(1);
}

Cursor blankCursor() {
  static const Cursor cursor = [] {
    Display* d = display();
    static const char empty[1] = {0};
    Pixmap bits = XCreateBitmapFromData(d, DefaultRootWindow(d), empty, 1, 1);
    XColor black{};
    const Cursor made = XCreatePixmapCursor(d, bits, bits, &black, &black, 0, 0);
    XFreePixmap(d, bits);
    return made;
  }();
  return cursor;
}

Atom atom(const char* name) { return XInternAtom(display(), name, False); }

void setCaption(Form::Impl& f) {
  Display* d = display();
  XStoreName(d, f.window, f.style.caption.c_str());
  XChangeProperty(d, f.window, atom("_NET_WM_NAME"), atom("UTF8_STRING"), 8, PropModeReplace,
                  reinterpret_cast<const unsigned char*>(f.style.caption.data()),
                  static_cast<int>(f.style.caption.size()));
  XClassHint hint{const_cast<char*>("noctaris"), const_cast<char*>("Noctaris")};
  XSetClassHint(d, f.window, &hint);
}

void createDrawn(Form::Impl& f) {
  Display* d = display();
  XSetErrorHandler(onXError);
  const int screenNumber = DefaultScreen(d);
  if (x11::hackMode()) {
    f.adopted = true;
    f.window = x11::hackWindow() != 0 ? x11::hackWindow() : RootWindow(d, screenNumber);
    XWindowAttributes attributes{};
    if (!XGetWindowAttributes(d, f.window, &attributes)) {
      std::fprintf(stderr, "noctaris: no window 0x%lx\n", f.window);
      std::exit(1);
    }
    f.visual = attributes.visual;
    f.depth = attributes.depth;
    f.mapped = attributes.map_state == IsViewable;
    f.bounds = {attributes.x, attributes.y, attributes.width, attributes.height};
    // Only what concerns the window itself: the daemon owns the input.
    XSelectInput(d, f.window, StructureNotifyMask | ExposureMask);
  } else {
    f.visual = DefaultVisual(d, screenNumber);
    f.depth = DefaultDepth(d, screenNumber);
    XSetWindowAttributes attributes{};
    attributes.background_pixel = f.style.backColor;
    attributes.override_redirect = f.style.borderStyle == 0 ? True : False;
    attributes.event_mask = KeyPressMask | KeyReleaseMask | ButtonPressMask | ButtonReleaseMask |
                            PointerMotionMask | ExposureMask | StructureNotifyMask | VisibilityChangeMask;
    unsigned long mask = CWBackPixel | CWOverrideRedirect | CWEventMask;
    if (f.style.pointer == Pointer::transparent) {
      attributes.cursor = blankCursor();
      mask |= CWCursor;
    }
    f.window = XCreateWindow(d, RootWindow(d, screenNumber), x11::originX(), x11::originY(), 1, 1, 0, f.depth,
                             InputOutput, f.visual, mask, &attributes);
    setCaption(f);
    Atom deleteWindow = atom("WM_DELETE_WINDOW");
    XSetWMProtocols(d, f.window, &deleteWindow, 1);
    f.bounds = {0, 0, 1, 1};
    // Windows sends no release for a key held down; X repeats releases too
    // unless asked not to.
    XkbSetDetectableAutoRepeat(d, True, nullptr);
  }
  checkVisual(f);
  f.gc = XCreateGC(d, f.window, 0, nullptr);
  resizeImage(f, f.bounds.width, f.bounds.height);
  drawnForms.push_back(&f);
}

// The saver takes the keyboard and the pointer, so that every release comes
// to it whatever was pressed before it appeared. Another client may hold a
// grab for a moment (a menu, a key binding that started the saver): it
// tries again for about a second.
void grabInput(Form::Impl& f) {
  Display* d = display();
  bool keyboard = false, pointer = false;
  for (int attempt = 0; attempt < 50 && !(keyboard && pointer); ++attempt) {
    if (!keyboard)
      keyboard = XGrabKeyboard(d, f.window, False, GrabModeAsync, GrabModeAsync, CurrentTime) == GrabSuccess;
    if (!pointer)
      pointer = XGrabPointer(d, f.window, False, ButtonPressMask | ButtonReleaseMask | PointerMotionMask,
                             GrabModeAsync, GrabModeAsync, None,
                             f.style.pointer == Pointer::transparent ? blankCursor() : None,
                             CurrentTime) == GrabSuccess;
    if (!(keyboard && pointer)) ::usleep(20000);
  }
  // Without the grabs the saver still runs; it then sees what comes to its window.
  f.grabbed = keyboard || pointer;
}

bool delivers(const Form::Impl& f) { return f.loaded && !f.unloaded; }

int shiftOf(unsigned state) {
  return ((state & ShiftMask) ? 1 : 0) | ((state & ControlMask) ? 2 : 0) | ((state & Mod1Mask) ? 4 : 0);
}

int buttonsOf(unsigned state) {
  return ((state & Button1Mask) ? 1 : 0) | ((state & Button3Mask) ? 2 : 0) | ((state & Button2Mask) ? 4 : 0);
}

// Windows' buttons: left 1, right 2, middle 4, the side buttons 8. The wheel
// is X's buttons 4 to 7, which Windows reports as no button at all.
int windowsButton(unsigned button) {
  switch (button) {
    case Button1: return 1;
    case Button3: return 2;
    case Button2: return 4;
    case 8: case 9: return 8;
    default: return 0;
  }
}

// Windows tells a window that appears under the pointer where the pointer
// is; the saver counts that as a move. X sends no motion for it, so the
// loop delivers one.
bool pointerMovePending = false;

void deliverPointerPosition(Form::Impl& f) {
  Window root, child;
  int rootX, rootY, x, y;
  unsigned mask;
  if (XQueryPointer(display(), f.window, &root, &child, &rootX, &rootY, &x, &y, &mask) && delivers(f))
    f.handlers->mouseMove(buttonsOf(mask), shiftOf(mask), x, y);
}

Form::Impl* formOfWindow(Window window) {
  for (auto* f : drawnForms)
    if (f->window == window) return f;
  return nullptr;
}

void closeWindow(Form::Impl& f) {
  std::erase(drawnForms, &f);
  if (f.window == 0) return;
  Display* d = display();
  if (f.grabbed) {
    XUngrabKeyboard(d, CurrentTime);
    XUngrabPointer(d, CurrentTime);
    f.grabbed = false;
  }
  f.image = PixelImage();
  f.buffer.reset();
  if (f.gc != nullptr) XFreeGC(d, f.gc);
  f.gc = nullptr;
  if (f.adopted)
    XSelectInput(d, f.window, NoEventMask);
  else
    XDestroyWindow(d, f.window);
  XFlush(d);
  f.window = 0;
}

void dispatch(XEvent& e) {
  Form::Impl* f = formOfWindow(e.xany.window);
  if (f == nullptr) return;
  switch (e.type) {
    case KeyRelease:
      if (delivers(*f)) f->handlers->keyUp(x11::virtualKey(XLookupKeysym(&e.xkey, 0)), shiftOf(e.xkey.state));
      break;
    case ButtonRelease: {
      const int button = windowsButton(e.xbutton.button);
      if (button != 0 && delivers(*f)) f->handlers->mouseUp(button, shiftOf(e.xbutton.state), e.xbutton.x, e.xbutton.y);
      break;
    }
    case MotionNotify:
      // As Windows does, only the latest of the moves waiting counts.
      while (XCheckTypedWindowEvent(display(), f->window, MotionNotify, &e)) {
      }
      if (delivers(*f))
        f->handlers->mouseMove(buttonsOf(e.xmotion.state), shiftOf(e.xmotion.state), e.xmotion.x, e.xmotion.y);
      break;
    case Expose:
      if (f->buffer) {
        const PixelRect exposed{e.xexpose.x, e.xexpose.y, e.xexpose.width, e.xexpose.height};
        const int right = std::min(exposed.left + exposed.width, f->image.width());
        const int bottom = std::min(exposed.top + exposed.height, f->image.height());
        if (right > exposed.left && bottom > exposed.top)
          putRect(*f, {exposed.left, exposed.top, right - exposed.left, bottom - exposed.top});
      }
      break;
    case ConfigureNotify:
      if (e.xconfigure.window != f->window) break;
      if (f->adopted) f->bounds = {e.xconfigure.x, e.xconfigure.y, e.xconfigure.width, e.xconfigure.height};
      if (e.xconfigure.width != f->innerWidth || e.xconfigure.height != f->innerHeight)
        resizeImage(*f, e.xconfigure.width, e.xconfigure.height);
      break;
    case VisibilityNotify:
      if (f->topmost && e.xvisibility.state != VisibilityUnobscured) XRaiseWindow(display(), f->window);
      break;
    case DestroyNotify:
      if (e.xdestroywindow.window != f->window) break;
      f->window = 0;
      x11::unloadForm(*f);
      closeWindow(*f);
      break;
    case ClientMessage:
      if (static_cast<Atom>(e.xclient.data.l[0]) == atom("WM_DELETE_WINDOW")) {
        x11::unloadForm(*f);
        closeWindow(*f);
      }
      break;
    default:
      break;
  }
}

void onSignal(int) {
  const char c = 1;
  [[maybe_unused]] const ssize_t written = ::write(signalPipe[1], &c, 1);
}

void catchEndingSignals() {
  if (::pipe2(signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  struct sigaction action {};
  action.sa_handler = onSignal;
  sigemptyset(&action.sa_mask);
  for (const int signal : {SIGTERM, SIGINT, SIGHUP}) ::sigaction(signal, &action, nullptr);
}

// Unloads every drawn form: their unload handlers end the program.
void unloadAll() {
  const auto forms = drawnForms;
  for (auto* f : forms) {
    x11::unloadForm(*f);
    closeWindow(*f);
  }
}

void fireTimers() {
  const auto forms = drawnForms;
  for (auto* f : forms)
    for (auto& t : f->timers) {
      if (!t->enabled || !delivers(*f) || std::find(drawnForms.begin(), drawnForms.end(), f) == drawnForms.end())
        continue;
      if (t->pacer.take(monotonicMs())) f->handlers->timer(t->id);
    }
}

// Milliseconds until the next timer is due; -1 when none is running.
int nextWait() {
  double wait = -1;
  const double now = monotonicMs();
  for (auto* f : drawnForms)
    for (auto& t : f->timers)
      if (t->enabled && delivers(*f)) {
        const double due = std::max(0.0, t->pacer.dueMs() - now);
        if (wait < 0 || due < wait) wait = due;
      }
  return wait < 0 ? -1 : static_cast<int>(std::ceil(wait));
}

}  // namespace

Form::Form(FormHandlers& handlers, FormStyle style) : impl_(std::make_unique<Impl>()) {
  impl_->handlers = &handlers;
  impl_->style = std::move(style);
  if (impl_->style.persistentImage)
    createDrawn(*impl_);
  else
    x11::createDialog(*impl_);
}

Form::~Form() {
  if (impl_->dialog != nullptr) x11::destroyDialog(*impl_);
  if (impl_->dialog == nullptr) closeWindow(*impl_);
}

void Form::show() {
  auto& f = *impl_;
  if (!f.loaded) {
    f.loaded = true;
    f.handlers->load();
  }
  if (f.unloaded) return;
  if (f.dialog != nullptr) {
    x11::showDialog(f);
    return;
  }
  if (f.window == 0 || f.adopted || f.mapped) return;
  Display* d = display();
  XMapRaised(d, f.window);
  XSync(d, False);
  f.mapped = true;
  if (f.style.borderStyle == 0) {
    grabInput(f);
    pointerMovePending = true;
  }
}

void Form::unload() {
  x11::unloadForm(*impl_);
  if (impl_->dialog != nullptr)
    x11::hideDialog(*impl_);
  else
    closeWindow(*impl_);
}

void Form::setWindowStateNormal() {}

void Form::move(PixelRect b) {
  auto& f = *impl_;
  if (f.dialog != nullptr) {
    x11::moveDialog(f, b);
    return;
  }
  // A hack's window is the daemon's to place and size.
  if (f.adopted || f.window == 0) return;
  f.bounds = b;
  XMoveResizeWindow(display(), f.window, b.left + x11::originX(), b.top + x11::originY(),
                    static_cast<unsigned>(std::max(b.width, 1)), static_cast<unsigned>(std::max(b.height, 1)));
  resizeImage(f, b.width, b.height);
}

PixelRect Form::bounds() const {
  if (impl_->dialog != nullptr) return x11::dialogBounds(*impl_);
  return impl_->bounds;
}

void Form::setInnerSize(int width, int height) {
  if (impl_->dialog != nullptr) {
    x11::setDialogInnerSize(*impl_, width, height);
    return;
  }
  move({impl_->bounds.left, impl_->bounds.top, width, height});
}

int Form::scaleWidth() const {
  if (impl_->dialog != nullptr) return x11::dialogBounds(*impl_).width;
  return impl_->innerWidth;
}

int Form::scaleHeight() const {
  if (impl_->dialog != nullptr) return x11::dialogBounds(*impl_).height;
  return impl_->innerHeight;
}

void Form::makeTopmost() {
  auto& f = *impl_;
  if (f.adopted || f.window == 0) return;
  f.topmost = true;
  XRaiseWindow(display(), f.window);
}

PixelImage& Form::image() { return impl_->image; }

namespace {

// A frame of stars changes a few pixels in each of many small boxes: sent as
// points of their colours they cost the server far less than the boxes do,
// and need no round trip, since the image is not read after the request.
// Past an eighth of the image the rectangles cost less.
bool sendChangedPixels(Form::Impl& f) {
  const auto changed = f.image.changedPixels();
  if (!changed) return false;
  const std::size_t pixels = static_cast<std::size_t>(f.image.width()) * static_cast<std::size_t>(f.image.height());
  if (changed->size() > pixels / 8) return false;
  f.points.assign(f.image, *changed);
  Display* d = display();
  for (const auto& group : f.points.groups()) {
    XSetForeground(d, f.gc, group.colour);
    XDrawPoints(d, f.window, f.gc, const_cast<XPoint*>(group.points.data()), static_cast<int>(group.points.size()),
                CoordModeOrigin);
  }
  return true;
}

}  // namespace

void Form::refresh() {
  auto& f = *impl_;
  if (f.window == 0 || !f.buffer) return;
  if (sendChangedPixels(f)) {
    f.image.clearDamage();
    XFlush(display());
    return;
  }
  for (const PixelRect& r : f.image.damage()) putRect(f, r);
  f.image.clearDamage();
  if (f.buffer->shared)
    XSync(display(), False);
  else
    XFlush(display());
}

TextBox& Form::addTextBox(PixelRect bounds, const std::string&) {
  auto box = std::make_unique<TextBox::Impl>();
  box->bounds = bounds;
  box->owner = impl_.get();
  impl_->textBoxHandles.push_back(std::make_unique<TextBox>(*box));
  impl_->textBoxes.push_back(std::move(box));
  return *impl_->textBoxHandles.back();
}

Timer& Form::addTimer(int timerId, int intervalMs, bool enabled) {
  return keepTimer<Timer::Impl>(*impl_, timerId, intervalMs, enabled);
}

std::uintptr_t Form::handle() const {
  if (impl_->dialog != nullptr) return reinterpret_cast<std::uintptr_t>(impl_->dialog);
  return impl_->window;
}

int TextBox::left() const { return impl_->bounds.left; }
int TextBox::width() const { return impl_->bounds.width; }
void TextBox::setLeft(int left) { impl_->bounds.left = left; }
void TextBox::setFocus() {}
void TextBox::setLocked(bool locked) { impl_->locked = locked; }
void TextBox::setImeMode(int mode) { impl_->imeMode = mode; }

void Timer::setEnabled(bool enabled) {
  if (enabled == impl_->enabled) return;
  impl_->enabled = enabled;
  const bool dialog = impl_->owner->dialog != nullptr;
  if (enabled) {
    impl_->pacer.start(monotonicMs());
    if (dialog) x11::startDialogTimer(*impl_);
  } else if (dialog) {
    x11::stopDialogTimer(*impl_);
  }
}

bool Timer::enabled() const { return impl_->enabled; }

}  // namespace noctaris::platform

namespace noctaris::x11 {

void unloadForm(Form::Impl& f) {
  if (!f.loaded || f.unloaded) return;
  f.unloaded = true;
  f.handlers->unload();
}

int runEventLoop() {
  using namespace platform;
  if (dialogsOpen()) {
    runDialogs();
    return 0;
  }
  if (drawnForms.empty()) return 0;
  Display* d = display();
  catchEndingSignals();
  for (;;) {
    if (pointerMovePending) {
      pointerMovePending = false;
      for (auto* f : std::vector<Form::Impl*>(drawnForms))
        if (!f->adopted) deliverPointerPosition(*f);
    }
    while (XPending(d) > 0) {
      XEvent e;
      XNextEvent(d, &e);
      dispatch(e);
    }
    if (hackWindowGone) {
      hackWindowGone = false;
      for (auto* f : std::vector<Form::Impl*>(drawnForms))
        if (f->adopted) {
          f->window = 0;
          unloadForm(*f);
          closeWindow(*f);
        }
    }
    if (drawnForms.empty()) return 0;
    fireTimers();
    if (drawnForms.empty()) return 0;
    // Whatever the handlers' XSync read in is handled before any sleep.
    if (XEventsQueued(d, QueuedAlready) > 0 || pointerMovePending) continue;
    pollfd fds[2] = {{ConnectionNumber(d), POLLIN, 0}, {signalPipe[0], POLLIN, 0}};
    const int ready = ::poll(fds, signalPipe[0] >= 0 ? 2 : 1, nextWait());
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
      unloadAll();
      return 0;
    }
  }
}

}  // namespace noctaris::x11
