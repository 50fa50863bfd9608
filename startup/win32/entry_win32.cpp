// The Windows entry point: Main decides, then the opened window's messages run.
#include <windows.h>

#include "startup/main.h"
#include "startup/win32/message_loop.h"

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  noctaris::Main();
  return noctaris::win32::runMessageLoop();
}
