// The Win32 backend's message loop, run by the entry point once Main has
// returned. It returns at once when Main opened no window.
#pragma once

namespace noctaris::win32 {

int runMessageLoop();

}  // namespace noctaris::win32
