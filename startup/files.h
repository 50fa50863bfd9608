// The file services of the platform layer: files read in pieces and small
// files written whole, by path; the per-user data folder; and the standard
// error report.
//
// Paths are UTF-8, with pathSeparator() between their parts. A failure
// carries the system's own error code, so the error report can show the
// system's own words for it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace noctaris::platform {

// A system error code; 0 is success.
using FileError = std::uint32_t;

// Hands the file's bytes, from the start, to piece a few KiB at a time until
// piece returns false or the file ends; memory stays the same however long
// the file is. False when the file is missing, is a directory or a read fails.
bool readFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece);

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
// past: the system's text for the code, in a message box. A detail other
// than 0 and the error itself follows as a second paragraph.
void showErrorReport(FileError error, FileError detail = 0);

}  // namespace noctaris::platform
