// File services on Win32: CreateFileW with ReadFile in pieces and WriteFile of
// whole small files, the APPDATA variable for the per-user folder, and a
// message box with FormatMessageW's text as the standard error report. Paths
// are widened from UTF-8; no long-path prefix is added, as the program's
// paths are short.
#include <windows.h>

#include <string>

#include "startup/files.h"
#include "startup/win32/utf16.h"

namespace noctaris::platform {

bool readFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece) {
  // Without FILE_FLAG_BACKUP_SEMANTICS a directory cannot be opened at all.
  HANDLE file = ::CreateFileW(win32::widen(path).c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr,
                              OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
  if (file == INVALID_HANDLE_VALUE) return false;
  char buffer[4096];
  bool ok = true;
  for (;;) {
    DWORD got = 0;
    if (!::ReadFile(file, buffer, sizeof buffer, &got, nullptr)) {
      ok = false;
      break;
    }
    if (got == 0 || !piece(std::string_view(buffer, got))) break;  // the end of the file, or enough read
  }
  ::CloseHandle(file);
  return ok;
}

bool fileExists(const std::string& path) {
  const DWORD attributes = ::GetFileAttributesW(win32::widen(path).c_str());
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) == 0;
}

FileError writeFile(const std::string& path, std::string_view data) {
  HANDLE file = ::CreateFileW(win32::widen(path).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                              FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE) return ::GetLastError();
  FileError error = 0;
  DWORD written = 0;
  if (!::WriteFile(file, data.data(), static_cast<DWORD>(data.size()), &written, nullptr))
    error = ::GetLastError();
  else if (written != data.size())
    error = ERROR_DISK_FULL;
  // Closing is where a full disk or a lost network share may first show.
  if (!::CloseHandle(file) && error == 0) error = ::GetLastError();
  return error;
}

FileError createDirectory(const std::string& path) {
  if (::CreateDirectoryW(win32::widen(path).c_str(), nullptr)) return 0;
  const DWORD error = ::GetLastError();
  if (error == ERROR_ALREADY_EXISTS) {
    const DWORD attributes = ::GetFileAttributesW(win32::widen(path).c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0) return 0;
  }
  return error;
}

std::string userDataDirectory() {
  const DWORD size = ::GetEnvironmentVariableW(L"APPDATA", nullptr, 0);
  if (size == 0) return {};
  std::wstring value(size, L'\0');
  const DWORD length = ::GetEnvironmentVariableW(L"APPDATA", value.data(), size);
  if (length == 0 || length >= size) return {};
  value.resize(length);
  return win32::narrow(value);
}

char pathSeparator() { return '\\'; }
std::string userFolderName() { return "Noctaris"; }

namespace {
std::wstring systemText(FileError error) {
  wchar_t* text = nullptr;
  const DWORD length = ::FormatMessageW(
      FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
      reinterpret_cast<wchar_t*>(&text), 0, nullptr);
  std::wstring message = length > 0 ? std::wstring(text, length) : L"Error " + std::to_wstring(error);
  if (text != nullptr) ::LocalFree(text);
  while (!message.empty() && (message.back() == L'\r' || message.back() == L'\n')) message.pop_back();
  return message;
}
}  // namespace

void showErrorReport(FileError error, FileError detail) {
  std::wstring message = systemText(error);
  if (detail != 0 && detail != error) message += L"\r\n\r\n" + systemText(detail);
  ::MessageBoxW(nullptr, message.c_str(), L"Noctaris", MB_OK | MB_ICONERROR | MB_SETFOREGROUND);
}

}  // namespace noctaris::platform
