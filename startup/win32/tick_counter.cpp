/*
 * The first event opens and maps the counter file, and later events only add to the mapped number,
 * or do nothing if any step of the opening failed.
 */
#include "startup/win32/tick_counter.h"

#include <windows.h>

#include <cstdint>

namespace noctaris::win32 {

namespace {

volatile std::uint64_t* openCounter() {
  wchar_t path[MAX_PATH];
  const DWORD length = ::GetEnvironmentVariableW(L"NOCTARIS_TICK_COUNTER", path, MAX_PATH);
  // Zero means unset or empty; MAX_PATH or more means the path did not fit and the buffer is
  // unusable.
  if (length == 0 || length >= MAX_PATH) return nullptr;
  HANDLE file = ::CreateFileW(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return nullptr;
  // CREATE_ALWAYS left the file empty, so the mapping extends it to eight bytes, and the count
  // starts again in each run.
  HANDLE mapping = ::CreateFileMappingW(file, nullptr, PAGE_READWRITE, 0, sizeof(std::uint64_t), nullptr);
  ::CloseHandle(file);
  if (mapping == nullptr) return nullptr;
  void* view = ::MapViewOfFile(mapping, FILE_MAP_WRITE, 0, 0, sizeof(std::uint64_t));
  ::CloseHandle(mapping);  // the view keeps the mapping
  return static_cast<volatile std::uint64_t*>(view);
}

}  // namespace

void countTimerEvent() {
  static volatile std::uint64_t* const counter = openCounter();  // the variable is read once
  if (counter != nullptr) *counter = *counter + 1;
}

}  // namespace noctaris::win32
