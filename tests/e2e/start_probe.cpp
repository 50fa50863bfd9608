// A Windows console tool for the end-to-end tests: starts a program with
// exactly the command line given, unquoted blanks and all, as a shortcut or a
// script may start it, and waits for it to end.
//
//   start_probe PROGRAM COMMAND-LINE   exits with the program's exit code
#include <windows.h>

#include <cstdio>
#include <string>

int wmain(int argc, wchar_t** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: start_probe PROGRAM COMMAND-LINE\n");
    return 2;
  }
  std::wstring commandLine = argv[2];  // CreateProcessW may write to it
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!::CreateProcessW(argv[1], commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process)) {
    std::fprintf(stderr, "start_probe: CreateProcessW failed with %lu\n", ::GetLastError());
    return 1;
  }
  ::CloseHandle(process.hThread);
  ::WaitForSingleObject(process.hProcess, INFINITE);
  DWORD code = 1;
  ::GetExitCodeProcess(process.hProcess, &code);
  ::CloseHandle(process.hProcess);
  return static_cast<int>(code);
}
