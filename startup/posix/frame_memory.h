// Memory for the frames of the POSIX backends (the headless one's image and
// screen copy, the X11 one's image). A 3840 x 2160 frame is 33 MB, and on
// 4 KiB pages every row a star touches is a TLB miss of its own: a tick then
// costs more on a larger screen although it draws the same stars. Frames of
// 2 MiB and more ask the kernel for transparent huge pages; where it gives
// none they work as before.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>
#include <vector>

#include <sys/mman.h>

#include "startup/pixel_image.h"

namespace noctaris::posix {

template <class T>
struct FrameAllocator {
  using value_type = T;
  static constexpr std::size_t kHugePage = std::size_t{2} << 20;

  FrameAllocator() = default;
  template <class U>
  FrameAllocator(const FrameAllocator<U>&) {}

  T* allocate(std::size_t n) {
    const std::size_t bytes = n * sizeof(T);
    if (bytes < kHugePage) return static_cast<T*>(::operator new(bytes));
    const std::size_t rounded = (bytes + kHugePage - 1) / kHugePage * kHugePage;
    void* p = std::aligned_alloc(kHugePage, rounded);
    if (p == nullptr) throw std::bad_alloc();
    ::madvise(p, rounded, MADV_HUGEPAGE);  // advice only: refused, the frame still works
    return static_cast<T*>(p);
  }
  void deallocate(T* p, std::size_t n) {
    if (n * sizeof(T) < kHugePage)
      ::operator delete(p);
    else
      std::free(p);
  }
  template <class U>
  bool operator==(const FrameAllocator<U>&) const {
    return true;
  }
};

using FramePixels = std::vector<Rgb, FrameAllocator<Rgb>>;

}  // namespace noctaris::posix
