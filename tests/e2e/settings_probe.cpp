// Drives the settings file from the command line, so the Wine tests can run
// the real Win32 file services: "load", "save MODE COLOR", "where".
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "settings/settings_file.h"

int main(int argc, char** argv) {
  using namespace noctaris;
  if (argc == 2 && std::strcmp(argv[1], "load") == 0) {
    const auto values = loadSettings();
    if (values)
      std::printf("%d %d\n", values->MODE, values->COLOR);
    else
      std::printf("none\n");
    return 0;
  }
  if (argc == 4 && std::strcmp(argv[1], "save") == 0) {
    saveSettings({static_cast<std::uint8_t>(std::atoi(argv[2])), static_cast<std::uint8_t>(std::atoi(argv[3]))});
    std::printf("saved\n");
    return 0;
  }
  if (argc == 2 && std::strcmp(argv[1], "where") == 0) {
    std::printf("%s\n%s\n", settingsPath().c_str(), userSettingsPath().c_str());
    return 0;
  }
  return 2;
}
