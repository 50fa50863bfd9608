// The pieces of the C++ runtime the Windows program chooses for itself, so
// that the static link leaves out what it never needs. Linked into the
// program's own image (and its test probes), never through an archive, so
// that these definitions are the ones taken.
//
// - An error that reaches the top ends the program through std::abort, the
//   runtime's standard report ("abnormal program termination"), as the
//   library does when it is configured to be small. Its default handler
//   prints the error's type to a console a windowed program does not have,
//   and brings the whole demangler and printf along to do it.
// - The standard library's own checks (a string past its maximum length, an
//   index out of range) still throw, a plain std::exception with the
//   library's message, instead of the std::logic_error family, whose
//   copy-on-write strings would bring a second std::string into the image.
#include <cstdlib>
#include <exception>
#include <new>

// The library's default terminate handler, replaced by the one it has when
// configured without its verbose handler.
void __gnu_cxx::__verbose_terminate_handler() { std::abort(); }

namespace {

class LibraryError final : public std::exception {
 public:
  explicit LibraryError(const char* what) noexcept : what_(what) {}
  const char* what() const noexcept override { return what_; }

 private:
  const char* what_;
};

}  // namespace

namespace std {

void __throw_bad_alloc() { throw std::bad_alloc(); }
void __throw_bad_array_new_length() { throw std::bad_array_new_length(); }
void __throw_length_error(const char* what) { throw LibraryError(what); }
void __throw_logic_error(const char* what) { throw LibraryError(what); }
void __throw_out_of_range(const char* what) { throw LibraryError(what); }
void __throw_out_of_range_fmt(const char* format, ...) { throw LibraryError(format); }
void __throw_invalid_argument(const char* what) { throw LibraryError(what); }

}  // namespace std
