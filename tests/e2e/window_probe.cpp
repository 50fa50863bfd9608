// A Windows console tool for the end-to-end tests: finds a top-level window by
// its class and prints, in screen pixels, where it and its controls are, so a
// test can click them under Wine as a user would. (A class, not a title: a
// Japanese title would not survive a command line in the C locale.)
//
//   window_probe CLASS OUT   writes to the file OUT (whole, or not at all)
//     window LEFT TOP RIGHT BOTTOM TITLE
//     close X Y                          (a point on the close box)
//     control CLASS CHECKED LEFT TOP RIGHT BOTTOM TEXT
#include <windows.h>

#include <algorithm>
#include <climits>
#include <cstdarg>
#include <cstdio>
#include <string>

namespace {

std::string utf8(const std::wstring& text) {
  if (text.empty()) return {};
  const int size = ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), nullptr, 0, nullptr,
                                         nullptr);
  std::string out(static_cast<std::size_t>(size), '\0');
  ::WideCharToMultiByte(CP_UTF8, 0, text.data(), static_cast<int>(text.size()), out.data(), size, nullptr, nullptr);
  return out;
}

std::string report;

void print(const char* format, ...) {
  char line[1024];
  va_list args;
  va_start(args, format);
  std::vsnprintf(line, sizeof line, format, args);
  va_end(args);
  report += line;
}

BOOL CALLBACK printControl(HWND child, LPARAM) {
  wchar_t className[64] = {};
  ::GetClassNameW(child, className, 64);
  wchar_t text[256] = {};
  ::GetWindowTextW(child, text, 256);
  RECT r;
  ::GetWindowRect(child, &r);
  const LRESULT checked = ::SendMessageW(child, BM_GETCHECK, 0, 0);
  print("control %s %d %ld %ld %ld %ld %s\n", utf8(className).c_str(), checked == BST_CHECKED ? 1 : 0, r.left,
              r.top, r.right, r.bottom, utf8(text).c_str());
  return TRUE;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: window_probe CLASS OUT\n");
    return 2;
  }
  // Only a shown window has reached its place; one still loading has not.
  HWND window = ::FindWindowW(argv[1], nullptr);
  if (window == nullptr || !::IsWindowVisible(window)) {
    std::fprintf(stderr, "window_probe: no such window on the screen\n");
    return 1;
  }
  RECT r;
  ::GetWindowRect(window, &r);
  wchar_t title[256] = {};
  ::GetWindowTextW(window, title, 256);
  print("window %ld %ld %ld %ld %s\n", r.left, r.top, r.right, r.bottom, utf8(title).c_str());
  // The close box is wherever the window itself says it is along its caption.
  LONG left = LONG_MAX, top = LONG_MAX, right = LONG_MIN, bottom = LONG_MIN;
  for (LONG y = r.top; y < r.top + 48; ++y)
    for (LONG x = r.right - 64; x < r.right; ++x)
      if (::SendMessageW(window, WM_NCHITTEST, 0, MAKELPARAM(x, y)) == HTCLOSE) {
        left = std::min(left, x);
        right = std::max(right, x);
        top = std::min(top, y);
        bottom = std::max(bottom, y);
      }
  if (left <= right) print("close %ld %ld\n", (left + right) / 2, (top + bottom) / 2);
  ::EnumChildWindows(window, printControl, 0);

  // Written aside and moved into place, so a reader never sees half of it.
  const std::wstring out = argv[2], partial = out + L".part";
  FILE* file = _wfopen(partial.c_str(), L"wb");
  if (file == nullptr) return 1;
  std::fwrite(report.data(), 1, report.size(), file);
  std::fclose(file);
  return ::MoveFileExW(partial.c_str(), out.c_str(), MOVEFILE_REPLACE_EXISTING) ? 0 : 1;
}
