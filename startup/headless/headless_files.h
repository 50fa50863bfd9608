// The headless backend's file system: files and directories in memory, so a
// test can lay out a program directory, make a place read-only and see what
// was written and which error reports were shown. Paths are compared exactly;
// a directory is named without a trailing "\" except at a drive root ("C:\").
// Error codes are the Windows ones a real system would give.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "startup/files.h"

namespace noctaris::headless {

constexpr platform::FileError kErrorPathNotFound = 3;
constexpr platform::FileError kErrorAccessDenied = 5;
constexpr platform::FileError kErrorAlreadyExists = 183;

// One error report shown: its error and its detail (0 for none).
struct ErrorReport {
  platform::FileError error = 0;
  platform::FileError detail = 0;
  bool operator==(const ErrorReport&) const = default;
};

// The most bytes one piece of a read holds.
constexpr std::size_t kPieceBytes = 4096;

// No files, no directories, no per-user folder, no reports.
void resetFiles();

// A directory and every directory above it.
void addDirectory(const std::string& path);
// A file with that content; its directories are made as needed.
void setFile(const std::string& path, std::string content);
// Nothing can be created in, written to or removed from a read-only place.
void setReadOnly(const std::string& path, bool readOnly = true);

std::optional<std::string> fileContent(const std::string& path);
void setUserDataDirectory(std::string path);

// The bytes handed out by every read since the reset.
std::size_t bytesRead();
// The error reports shown since the reset.
const std::vector<ErrorReport>& errorReports();

}  // namespace noctaris::headless
