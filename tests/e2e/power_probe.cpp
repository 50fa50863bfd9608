// Tells the running saver what Windows tells it when the console display
// turns off or on: power_probe off|on. The setting is written into the
// saver's own memory, where the system's notification would be, and posted
// to its window as WM_POWERBROADCAST. Exit code 0 once the message is posted.
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <cwchar>

int wmain(int argc, wchar_t** argv) {
  if (argc != 2 || (std::wcscmp(argv[1], L"off") != 0 && std::wcscmp(argv[1], L"on") != 0)) {
    std::fprintf(stderr, "usage: power_probe off|on\n");
    return 2;
  }
  HWND saver = ::FindWindowW(L"NoctarisForm", L"Screen saver");
  if (saver == nullptr) {
    std::fprintf(stderr, "power_probe: no saver window\n");
    return 1;
  }
  DWORD pid = 0;
  ::GetWindowThreadProcessId(saver, &pid);
  HANDLE process = ::OpenProcess(PROCESS_VM_OPERATION | PROCESS_VM_WRITE, FALSE, pid);
  if (process == nullptr) return 1;

  // GUID_CONSOLE_DISPLAY_STATE; the data is a DWORD, 0 off and 1 on.
  const GUID displayState = {0x6fe69556, 0x704a, 0x47a0, {0x8f, 0x24, 0xc2, 0x8d, 0x93, 0x6f, 0xda, 0x47}};
  unsigned char setting[sizeof(POWERBROADCAST_SETTING) + sizeof(DWORD)] = {};
  auto* header = reinterpret_cast<POWERBROADCAST_SETTING*>(setting);
  header->PowerSetting = displayState;
  header->DataLength = sizeof(DWORD);
  const DWORD state = std::wcscmp(argv[1], L"on") == 0 ? 1 : 0;
  std::memcpy(header->Data, &state, sizeof state);

  void* remote = ::VirtualAllocEx(process, nullptr, sizeof setting, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  if (remote == nullptr || !::WriteProcessMemory(process, remote, setting, sizeof setting, nullptr)) return 1;
  if (!::PostMessageW(saver, WM_POWERBROADCAST, PBT_POWERSETTINGCHANGE, reinterpret_cast<LPARAM>(remote))) {
    std::fprintf(stderr, "power_probe: PostMessage failed, %lu\n", ::GetLastError());
    return 1;
  }
  return 0;
}
