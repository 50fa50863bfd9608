// File services on Linux: open, read and write on small files, the XDG
// configuration folder as the per-user place, errno as the error code. The
// error report itself is a GTK message dialog, in dialog_gtk.cpp.
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <functional>
#include <cstdlib>
#include <string>

#include "startup/files.h"
#include "startup/x11/config_home.h"

namespace noctaris::platform {

bool readFileInPieces(const std::string& path, const std::function<bool(std::string_view)>& piece) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat info {};
  if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    ::close(fd);
    return false;
  }
  char buffer[4096];
  bool ok = true;
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      ok = false;
      break;
    }
    if (got == 0 || !piece(std::string_view(buffer, static_cast<std::size_t>(got)))) break;
  }
  ::close(fd);
  return ok;
}

bool fileExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISDIR(info.st_mode);
}

FileError writeFile(const std::string& path, std::string_view data) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (fd < 0) return static_cast<FileError>(errno);
  FileError error = 0;
  std::size_t written = 0;
  while (written < data.size()) {
    const ssize_t put = ::write(fd, data.data() + written, data.size() - written);
    if (put < 0 && errno == EINTR) continue;
    if (put < 0) {
      error = static_cast<FileError>(errno);
      break;
    }
    written += static_cast<std::size_t>(put);
  }
  // Closing is where a full disk or a lost network share may first show.
  if (::close(fd) != 0 && error == 0) error = static_cast<FileError>(errno);
  return error;
}

FileError createDirectory(const std::string& path) {
  // A new account may have no ~/.config yet: the folders above are made
  // too, private to the user as the XDG rules ask.
  const std::size_t cut = path.find_last_of('/');
  if (cut != std::string::npos && cut > 0) {
    struct stat info {};
    const std::string parent = path.substr(0, cut);
    if (::stat(parent.c_str(), &info) != 0)
      if (const FileError error = createDirectory(parent)) return error;
  }
  if (::mkdir(path.c_str(), 0700) == 0) return 0;
  const int error = errno;
  struct stat info {};
  if (error == EEXIST && ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode)) return 0;
  return static_cast<FileError>(error);
}

std::string userDataDirectory() {
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    const passwd* entry = ::getpwuid(::getuid());
    home = entry != nullptr ? entry->pw_dir : nullptr;
  }
  return x11::configHome(std::getenv("XDG_CONFIG_HOME"), home);
}

char pathSeparator() { return '/'; }
std::string userFolderName() { return "noctaris"; }

}  // namespace noctaris::platform
