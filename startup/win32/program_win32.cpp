// The program and the screen on Win32: a named mutex for the single copy, the
// module's own path for the program's path and directory, CompareStringOrdinal
// for paths, ExitProcess for End, and the virtual desktop from the system
// metrics.
#include <windows.h>

#include <string>

#include "startup/platform.h"
#include "startup/win32/utf16.h"

namespace noctaris::platform {

bool previousInstance() {
  // The handle stays open for the life of the process: while it is, every
  // later copy finds the name taken. Per session, like the screen saver.
  static const bool running = [] {
    ::CreateMutexW(nullptr, FALSE, L"Local\\Noctaris.ScreenSaver.Instance");
    return ::GetLastError() == ERROR_ALREADY_EXISTS;
  }();
  return running;
}

std::string commandLine() { return win32::narrow(::GetCommandLineW()); }

namespace {
std::wstring modulePath() {
  std::wstring path(MAX_PATH, L'\0');
  for (;;) {
    const DWORD length = ::GetModuleFileNameW(nullptr, path.data(), static_cast<DWORD>(path.size()));
    if (length < path.size()) {
      path.resize(length);
      return path;
    }
    path.resize(path.size() * 2);
  }
}
}  // namespace

std::string programPath() { return win32::narrow(modulePath()); }

bool samePath(std::string_view a, std::string_view b) {
  // File names compare ordinally, ignoring case the way the file system does.
  const std::wstring wa = win32::widen(a), wb = win32::widen(b);
  return ::CompareStringOrdinal(wa.data(), static_cast<int>(wa.size()), wb.data(), static_cast<int>(wb.size()),
                                TRUE) == CSTR_EQUAL;
}

std::string programDirectory() {
  const std::wstring path = modulePath();
  std::wstring directory = path.substr(0, path.find_last_of(L'\\'));
  if (directory.size() == 2 && directory[1] == L':') directory += L'\\';  // a drive root keeps its "\"
  return win32::narrow(directory);
}

void end() { ::ExitProcess(0); }

double monotonicMs() {
  static const double ticksPerMs = [] {
    LARGE_INTEGER frequency;
    ::QueryPerformanceFrequency(&frequency);
    return static_cast<double>(frequency.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER now;
  ::QueryPerformanceCounter(&now);
  return static_cast<double>(now.QuadPart) / ticksPerMs;
}

ScreenInfo screen() {
  ScreenInfo info;
  info.primary = {0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN)};
  info.desktop = {::GetSystemMetrics(SM_XVIRTUALSCREEN), ::GetSystemMetrics(SM_YVIRTUALSCREEN),
                  ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN)};
  HDC dc = ::GetDC(nullptr);
  const int dpiX = ::GetDeviceCaps(dc, LOGPIXELSX);
  const int dpiY = ::GetDeviceCaps(dc, LOGPIXELSY);
  ::ReleaseDC(nullptr, dc);
  info.twipsPerPixelX = 1440.0 / (dpiX > 0 ? dpiX : 96);
  info.twipsPerPixelY = 1440.0 / (dpiY > 0 ? dpiY : 96);
  return info;
}

}  // namespace noctaris::platform
