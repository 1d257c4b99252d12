#include "pixel_memory.h"

#include <algorithm>
#include <array>
#include <mutex>
#include <new>

namespace imaging {

namespace {

constexpr std::size_t kLargeBlock = std::size_t{1} << 20;
constexpr std::size_t kMaxSpareBlocks = 3;
constexpr std::size_t kMaxSpareBytes = std::size_t{128} << 20;

struct Spare {
  void* block;
  std::size_t bytes;
};

// Oldest first. Only blocks of exactly the asked size are reused: the usual case is the
// same picture size over and over, and the freeing side then knows the block's size.
// A plain array, never destroyed, so that pictures freed during exit still find it.
struct Spares {
  std::array<Spare, kMaxSpareBlocks> blocks;
  std::size_t count;
  std::size_t bytes;
};
std::mutex spareLock;
Spares spares;

void RemoveSpare(std::size_t i) {
  spares.bytes -= spares.blocks[i].bytes;
  std::copy(spares.blocks.begin() + i + 1, spares.blocks.begin() + spares.count, spares.blocks.begin() + i);
  --spares.count;
}

void* TakeSpare(std::size_t bytes) {
  const std::lock_guard lock(spareLock);
  for (std::size_t i = spares.count; i-- > 0;) {
    if (spares.blocks[i].bytes != bytes) continue;
    void* const block = spares.blocks[i].block;
    RemoveSpare(i);
    return block;
  }
  return nullptr;
}

}  // namespace

void* AllocatePixels(std::size_t bytes) {
  if (bytes >= kLargeBlock)
    if (void* const block = TakeSpare(bytes)) return block;
  return ::operator new(bytes);
}

void FreePixels(void* block, std::size_t bytes) {
  if (bytes < kLargeBlock || bytes > kMaxSpareBytes) {
    ::operator delete(block);
    return;
  }
  std::array<void*, kMaxSpareBlocks> release{};
  std::size_t releaseCount = 0;
  {
    const std::lock_guard lock(spareLock);
    while (spares.count == kMaxSpareBlocks || spares.bytes + bytes > kMaxSpareBytes) {
      release[releaseCount++] = spares.blocks[0].block;
      RemoveSpare(0);
    }
    spares.blocks[spares.count++] = {block, bytes};
    spares.bytes += bytes;
  }
  for (std::size_t i = 0; i < releaseCount; ++i) ::operator delete(release[i]);
}

void ReleaseSpareBlocks() {
  Spares release{};
  {
    const std::lock_guard lock(spareLock);
    std::swap(release, spares);
  }
  for (std::size_t i = 0; i < release.count; ++i) ::operator delete(release.blocks[i].block);
}

std::size_t SpareBytes() {
  const std::lock_guard lock(spareLock);
  return spares.bytes;
}

}  // namespace imaging
