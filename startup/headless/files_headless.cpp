// The headless backend's file services over an in-memory tree.
#include <algorithm>
#include <map>
#include <set>

#include "startup/headless/headless_files.h"

namespace noctaris {
namespace {

struct FileSystem {
  std::set<std::string> directories;
  std::map<std::string, std::string> files;
  std::set<std::string> readOnly;
  std::string userData;
  std::size_t bytesRead = 0;
  std::vector<headless::ErrorReport> reports;
};

// Allocated once and never destroyed, so code running during static destruction can still reach
// it.
FileSystem& fs() {
  static auto* s = new FileSystem;
  return *s;
}

bool isDriveRoot(const std::string& path) { return path.size() == 3 && path[1] == ':' && path[2] == '\\'; }

// The directory holding path, or empty for a drive root or a bare name.
std::string parentOf(const std::string& path) {
  if (isDriveRoot(path)) return {};
  const auto cut = path.find_last_of('\\');
  if (cut == std::string::npos) return {};
  // Cutting "C:\Noctaris" at its last separator leaves "C:", but a drive root is stored as "C:\",
  // so the separator is put back or the lookup in directories would miss it.
  std::string parent = path.substr(0, cut);
  if (parent.size() == 2 && parent[1] == ':') parent += '\\';
  return parent;
}

bool isDirectory(const std::string& path) { return fs().directories.contains(path); }

// Whether a new entry may be made, or an old one replaced, at path.
platform::FileError creatable(const std::string& path) {
  const std::string parent = parentOf(path);
  // A missing parent is reported before a read-only one, and a bare name counts as having no
  // parent.
  if (parent.empty() || !isDirectory(parent)) return headless::kErrorPathNotFound;
  if (fs().readOnly.contains(parent)) return headless::kErrorAccessDenied;
  return 0;
}

}  // namespace

namespace platform {

// A file of 10000 bytes arrives as 4096, 4096 and 1808. An empty file succeeds without a call to
// piece, and stopping early is success too. The pieces are views into the stored string, so piece
// must not rewrite or remove the file while it is being read.
bool readFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece) {
  const auto found = fs().files.find(path);
  if (found == fs().files.end()) return false;
  const std::string_view content = found->second;
  for (std::size_t at = 0; at < content.size(); at += headless::kPieceBytes) {
    const std::string_view next = content.substr(at, headless::kPieceBytes);
    // Counted before piece runs, so the piece at which a reader stops is included.
    fs().bytesRead += next.size();
    if (!piece(next)) break;
  }
  return true;
}

bool fileExists(const std::string& path) { return fs().files.contains(path); }

FileError writeFile(const std::string& path, std::string_view data) {
  if (isDirectory(path) || fs().readOnly.contains(path)) return headless::kErrorAccessDenied;
  if (!fs().files.contains(path))
    if (const FileError error = creatable(path)) return error;
  fs().files[path] = std::string(data);
  return 0;
}

FileError createDirectory(const std::string& path) {
  // Tested first, so an existing directory is success even where its parent is read-only.
  if (isDirectory(path)) return 0;
  if (fs().files.contains(path)) return headless::kErrorAlreadyExists;  // a file of that name
  if (const FileError error = creatable(path)) return error;
  fs().directories.insert(path);
  return 0;
}

std::string userDataDirectory() { return fs().userData; }
char pathSeparator() { return '\\'; }
std::string userFolderName() { return "Noctaris"; }

void showErrorReport(FileError error, FileError detail) { fs().reports.push_back({error, detail}); }

}  // namespace platform

namespace headless {

void resetFiles() { fs() = FileSystem{}; }

void addDirectory(const std::string& path) {
  // The climb ends when parentOf gives an empty path, which it does for a drive root: "C:\a\b"
  // adds itself, "C:\a" and "C:\".
  for (std::string p = path; !p.empty(); p = parentOf(p)) fs().directories.insert(p);
}

// Sets the scene for a test, so it skips the read-only checks that writeFile makes.
void setFile(const std::string& path, std::string content) {
  addDirectory(parentOf(path));
  fs().files[path] = std::move(content);
}

void setReadOnly(const std::string& path, bool readOnly) {
  if (readOnly)
    fs().readOnly.insert(path);
  else
    fs().readOnly.erase(path);
}

std::optional<std::string> fileContent(const std::string& path) {
  const auto found = fs().files.find(path);
  if (found == fs().files.end()) return std::nullopt;
  return found->second;
}

void setUserDataDirectory(std::string path) { fs().userData = std::move(path); }
std::size_t bytesRead() { return fs().bytesRead; }
const std::vector<ErrorReport>& errorReports() { return fs().reports; }

}  // namespace headless
}  // namespace noctaris
