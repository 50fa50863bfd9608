#include "startup/x11/config_home.h"

namespace noctaris::x11 {

std::string configHome(const char* xdgConfigHome, const char* home) {
  // A relative value is to be ignored, as if it were unset.
  if (xdgConfigHome != nullptr && xdgConfigHome[0] == '/') {
    std::string folder = xdgConfigHome;
    while (folder.size() > 1 && folder.back() == '/') folder.pop_back();
    return folder;
  }
  if (home == nullptr || home[0] != '/') return {};
  std::string folder = home;
  while (!folder.empty() && folder.back() == '/') folder.pop_back();
  return folder + "/.config";
}

}  // namespace noctaris::x11
