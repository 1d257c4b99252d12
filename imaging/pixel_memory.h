// Memory for pixels. Whole-picture operations build a new picture of the same size again
// and again (every effect, every capture of the same screen); a fresh block of tens of
// megabytes comes from the system untouched and costs a page fault per 4 KB on first
// write, which is most of the time of a simple operation. Freed large blocks are kept
// for reuse, a few at most and within a fixed total, so memory does not grow with use.
#pragma once
#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

namespace imaging {

void* AllocatePixels(std::size_t bytes);
void FreePixels(void* block, std::size_t bytes);
// Gives the kept blocks back to the system (for a program going idle).
void ReleaseSpareBlocks();
std::size_t SpareBytes();

template <typename T>
struct PixelAllocator {
  using value_type = T;
  PixelAllocator() = default;
  template <typename U>
  PixelAllocator(const PixelAllocator<U>&) {}
  T* allocate(std::size_t n) { return static_cast<T*>(AllocatePixels(n * sizeof(T))); }
  void deallocate(T* p, std::size_t n) { FreePixels(p, n * sizeof(T)); }
  // A plain resize leaves new bytes as they are; the pictures say when they want zeros.
  template <typename U, typename... Args>
  void construct(U* p, Args&&... args) {
    if constexpr (sizeof...(Args) == 0) {
      ::new (static_cast<void*>(p)) U;
    } else {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  }
  template <typename U>
  bool operator==(const PixelAllocator<U>&) const { return true; }
};

using PixelBytes = std::vector<std::uint8_t, PixelAllocator<std::uint8_t>>;

}  // namespace imaging
