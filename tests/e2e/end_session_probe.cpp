// A Windows console tool for the end-to-end tests: plays Windows' part in a
// log-off towards one top-level window, found by its class. It sends
// WM_QUERYENDSESSION and then WM_ENDSESSION, as Windows does to every
// program, and writes the window's answer to the query.
//
//   end_session_probe CLASS ENDS OUT
//     ENDS 1: the session ends; 0: the log-off was cancelled after the query
//     OUT gets "query TRUE" or "query FALSE" before WM_ENDSESSION is sent,
//     since a program that saves and ends there may take the probe's wait
//     with it.
#include <windows.h>

#include <cstdio>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: end_session_probe CLASS ENDS OUT\n");
    return 2;
  }
  HWND window = ::FindWindowW(argv[1], nullptr);
  if (window == nullptr) {
    std::fprintf(stderr, "end_session_probe: no such window\n");
    return 1;
  }
  const bool ends = std::wcscmp(argv[2], L"1") == 0;
  DWORD_PTR answer = 0;
  // Windows gives a program a few seconds to answer; one that takes longer
  // holds up the log-off.
  if (!::SendMessageTimeoutW(window, WM_QUERYENDSESSION, 0, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 5000, &answer)) {
    std::fprintf(stderr, "end_session_probe: no answer to the query\n");
    return 1;
  }
  FILE* file = _wfopen(argv[3], L"wb");
  if (file == nullptr) return 1;
  std::fprintf(file, "query %s\n", answer ? "TRUE" : "FALSE");
  std::fclose(file);
  ::SendMessageTimeoutW(window, WM_ENDSESSION, ends ? TRUE : FALSE, ENDSESSION_LOGOFF, SMTO_ABORTIFHUNG, 20000,
                        nullptr);
  return 0;
}
