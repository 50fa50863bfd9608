// Raises the program's overflow error, linked as Noctaris.scr is (its own
// runtime pieces and C++ runtime). "caught": exit code 0 when the error
// arrives as an OverflowError, 1 when it does not. "uncaught": the error
// reaches the top, and the runtime ends the program through std::abort.
#include <windows.h>

#include <cstring>

#include "startup/numeric.h"

namespace {

int caught() {
  try {
    noctaris::addInt16(32767, 1);
  } catch (const noctaris::OverflowError& error) {
    return std::strcmp(error.what(), "Overflow") == 0 ? 0 : 1;
  }
  return 1;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR arguments, int) {
  if (lstrcmpW(arguments, L"caught") == 0) return caught();
  return noctaris::roundToInt16(1.0e9);  // never returns
}
