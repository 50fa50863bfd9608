// The file services of the platform layer: whole small files read and
// written by path, the per-user data folder, and the standard error report.
//
// Paths are UTF-8, with pathSeparator() between their parts. A failure
// carries the system's own error code, so the error report can show the
// system's own words for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace noctaris::platform {

// A system error code; 0 is success.
using FileError = std::uint32_t;

// The first maxBytes bytes of a file (all of it when it is shorter); nullopt
// when the file is missing, is a directory or cannot be read.
std::optional<std::string> readFilePrefix(const std::string& path, std::size_t maxBytes);

// True when path names a file (not a directory).
bool fileExists(const std::string& path);

// Creates the file, or empties it, and writes data.
FileError writeFile(const std::string& path, std::string_view data);

// Creates the directory; one that already exists is success.
FileError createDirectory(const std::string& path);

// The user's own application-data folder (%APPDATA% on Windows,
// $XDG_CONFIG_HOME or ~/.config on Linux); empty when there is none.
std::string userDataDirectory();

// What stands between the parts of a path: "\" on Windows, "/" on Linux.
char pathSeparator();
// The program's own folder inside userDataDirectory().
std::string userFolderName();

// Shows the platform's standard report of an error the program cannot get
// past: the system's text for the code, in a message box.
void showErrorReport(FileError error);

}  // namespace noctaris::platform
