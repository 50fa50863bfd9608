// Which window a start opens, decided from the command line alone.
#pragma once

#include <string>
#include <string_view>

namespace noctaris {

// The text after the program's name and the one blank that follows it. The
// name is quoted or ends at the first blank, as Windows splits it.
std::string argumentString(std::string_view commandLine);

enum class StartWindow { none, saver, settings };

// "/S" or "/s" exactly opens the saver; nothing, or a "/C" or "/c" prefix,
// the settings dialog; anything else (preview, password, ...) nothing.
StartWindow chooseStartWindow(std::string_view cmd);

}  // namespace noctaris
