// The per-user configuration folder of the XDG base-directory rules; plain
// string work, kept apart so the native tests can check it without a system.
#pragma once

#include <string>

namespace noctaris::x11 {

// $XDG_CONFIG_HOME when it is an absolute path, otherwise $HOME/.config;
// empty when neither names a folder. Either argument may be null (unset).
std::string configHome(const char* xdgConfigHome, const char* home);

}  // namespace noctaris::x11
