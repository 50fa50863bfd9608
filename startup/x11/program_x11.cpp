// The program and the screen on Linux: an abstract local socket for the
// single copy, /proc/self/exe for the program directory, _exit for End, the
// monotonic clock, and the X screen with its monitors from XRandR and its DPI
// from Xft.dpi, the resource the desktop sets its fonts by.
#include <X11/Xlib.h>
#include <X11/Xresource.h>
#include <X11/extensions/Xrandr.h>
#include <X11/keysym.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "startup/x11/x11.h"

namespace noctaris {
namespace {

struct ProgramState {
  std::string commandLine = "noctaris";
  bool hack = false;
  std::uint32_t hackWindow = 0;
  Display* display = nullptr;
  bool screenKnown = false;
  platform::ScreenInfo screen;
  int originX = 0;
  int originY = 0;
};

ProgramState& state() {
  static auto* s = new ProgramState;
  return *s;
}

// Xft.dpi from the server's resources, as GTK reads it; 96 when unset.
double resourceDpi(Display* d) {
  const char* resources = XResourceManagerString(d);
  if (resources == nullptr) return 96.0;
  XrmInitialize();
  XrmDatabase db = XrmGetStringDatabase(resources);
  double dpi = 96.0;
  char* type = nullptr;
  XrmValue value;
  if (db != nullptr && XrmGetResource(db, "Xft.dpi", "Xft.Dpi", &type, &value) && value.addr != nullptr) {
    const double read = std::strtod(value.addr, nullptr);
    if (read >= 24.0 && read <= 960.0) dpi = read;
  }
  if (db != nullptr) XrmDestroyDatabase(db);
  return dpi;
}

void readScreen() {
  auto& s = state();
  Display* d = x11::display();
  const int number = DefaultScreen(d);
  const int width = DisplayWidth(d, number), height = DisplayHeight(d, number);
  PixelRect primary{0, 0, width, height};
  int event, error;
  if (XRRQueryExtension(d, &event, &error)) {
    int count = 0;
    XRRMonitorInfo* monitors = XRRGetMonitors(d, RootWindow(d, number), True, &count);
    // The primary monitor, or the first when none is marked primary.
    for (int i = 0; i < count; ++i)
      if (i == 0 || monitors[i].primary)
        primary = {monitors[i].x, monitors[i].y, monitors[i].width, monitors[i].height};
    if (monitors != nullptr) XRRFreeMonitors(monitors);
  }
  s.originX = primary.left;
  s.originY = primary.top;
  // As on Windows, the primary monitor's corner is (0, 0) and the desktop,
  // the whole X screen, lies around it.
  s.screen.primary = {0, 0, primary.width, primary.height};
  s.screen.desktop = {-primary.left, -primary.top, width, height};
  const double dpi = resourceDpi(d);
  s.screen.twipsPerPixelX = 1440.0 / dpi;
  s.screen.twipsPerPixelY = 1440.0 / dpi;
  s.screenKnown = true;
}

}  // namespace

namespace platform {

bool previousInstance() {
  if (state().hack) return false;
  // A name in the abstract socket space, per user and display, held by the
  // open socket for the life of the process: the system lets it go however
  // the process ends.
  static const bool running = [] {
    const char* display = std::getenv("DISPLAY");
    const std::string name =
        "noctaris.instance." + std::to_string(::getuid()) + "." + (display != nullptr ? display : "");
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::size_t length = std::min(name.size(), sizeof(address.sun_path) - 1);
    std::memcpy(address.sun_path + 1, name.data(), length);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    const auto size = static_cast<socklen_t>(offsetof(sockaddr_un, sun_path) + 1 + length);
    if (::bind(fd, reinterpret_cast<sockaddr*>(&address), size) == 0) return false;  // kept open on purpose
    ::close(fd);
    return true;
  }();
  return running;
}

std::string commandLine() { return state().commandLine; }

std::string programPath() {
  std::string path(256, '\0');
  for (;;) {
    const ssize_t length = ::readlink("/proc/self/exe", path.data(), path.size());
    if (length < 0) return {};
    if (static_cast<std::size_t>(length) < path.size()) {
      path.resize(static_cast<std::size_t>(length));
      return path;
    }
    path.resize(path.size() * 2);
  }
}

// Linux file names are bytes: two paths are the same when their bytes are.
bool samePath(std::string_view a, std::string_view b) { return a == b; }

std::string programDirectory() {
  const std::string path = programPath();
  const std::size_t cut = path.find_last_of('/');
  if (cut == std::string::npos) return ".";
  return cut == 0 ? "/" : path.substr(0, cut);  // the root keeps its "/"
}

void end() {
  // Whatever was asked of the server (ungrabbing, unmapping) goes out first;
  // then nothing more runs, as ExitProcess does on Windows.
  if (state().display != nullptr) XSync(state().display, False);
  std::fflush(nullptr);
  ::_exit(0);
}

double monotonicMs() {
  timespec now{};
  ::clock_gettime(CLOCK_MONOTONIC, &now);
  return static_cast<double>(now.tv_sec) * 1000.0 + static_cast<double>(now.tv_nsec) / 1e6;
}

ScreenInfo screen() {
  if (!state().screenKnown) readScreen();
  return state().screen;
}

}  // namespace platform

namespace x11 {

Display* display() {
  auto& s = state();
  if (s.display == nullptr) {
    s.display = XOpenDisplay(nullptr);
    if (s.display == nullptr) {
      std::fprintf(stderr, "noctaris: cannot open the display %s\n", XDisplayName(nullptr));
      std::exit(1);
    }
  }
  return s.display;
}

void setCommandLine(std::string commandLine) { state().commandLine = std::move(commandLine); }

void setHackWindow(std::uint32_t window) {
  state().hack = true;
  state().hackWindow = window;
}

bool hackMode() { return state().hack; }
std::uint32_t hackWindow() { return state().hackWindow; }

int originX() {
  platform::screen();
  return state().originX;
}

int originY() {
  platform::screen();
  return state().originY;
}

int virtualKey(unsigned long keysym) {
  if (keysym >= XK_a && keysym <= XK_z) return static_cast<int>(keysym - XK_a + 'A');
  if ((keysym >= XK_A && keysym <= XK_Z) || (keysym >= XK_0 && keysym <= XK_9)) return static_cast<int>(keysym);
  if (keysym >= XK_F1 && keysym <= XK_F24) return static_cast<int>(0x70 + keysym - XK_F1);
  switch (keysym) {
    case XK_BackSpace: return 0x08;
    case XK_Tab: return 0x09;
    case XK_Return: case XK_KP_Enter: return 0x0D;
    case XK_Shift_L: case XK_Shift_R: return 0x10;
    case XK_Control_L: case XK_Control_R: return 0x11;
    case XK_Alt_L: case XK_Alt_R: case XK_Meta_L: case XK_Meta_R: return 0x12;
    case XK_Pause: return 0x13;
    case XK_Caps_Lock: return 0x14;
    case XK_Escape: return 0x1B;
    case XK_space: return 0x20;
    case XK_Prior: return 0x21;
    case XK_Next: return 0x22;
    case XK_End: return 0x23;
    case XK_Home: return 0x24;
    case XK_Left: return 0x25;
    case XK_Up: return 0x26;
    case XK_Right: return 0x27;
    case XK_Down: return 0x28;
    case XK_Insert: return 0x2D;
    case XK_Delete: return 0x2E;
    case XK_Super_L: return 0x5B;
    case XK_Super_R: return 0x5C;
    default: return 0;  // a key Windows has no code for; a release still counts
  }
}

}  // namespace x11
}  // namespace noctaris
