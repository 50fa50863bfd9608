// Which window a start opens, decided from the command line alone.
#pragma once

#include <string>
#include <string_view>

namespace noctaris {

// The text after the program's name and the one blank that follows it. The
// name is quoted or ends at the first blank, as Windows splits it; but an
// unquoted command line that begins with the program's own full path, blanks
// and all (as a shortcut or a script may give it), has that path as its name.
// samePath compares paths as the platform does.
std::string argumentString(std::string_view commandLine, std::string_view programPath,
                           bool (*samePath)(std::string_view, std::string_view));

enum class StartWindow { none, saver, settings };

// "/S" or "/s" exactly opens the saver; nothing, or a "/C" or "/c" prefix,
// the settings dialog; anything else (preview, password, ...) nothing.
StartWindow chooseStartWindow(std::string_view cmd);

}  // namespace noctaris
