// How large a picture a compressed file may describe. A stream may stand for many more
// pixels than it has bytes (flat screens compress very well), but not without bound: a
// few hundred bytes that claim gigabytes of pixels are refused before any is allocated.
#pragma once
#include <cstddef>
#include <cstdint>

namespace imaging {

// The longest side any reader accepts: beyond it a picture is not a screen.
inline constexpr std::int64_t kMaxSide = std::int64_t{1} << 16;

inline constexpr bool PlausibleSize(std::uint64_t width, std::uint64_t height, std::size_t fileBytes) {
  constexpr std::uint64_t kPixelsAlwaysAllowed = std::uint64_t{1} << 24;
  constexpr std::uint64_t kMaxPixelsPerByte = std::uint64_t{1} << 12;
  const std::uint64_t pixels = width * height;
  return pixels <= kPixelsAlwaysAllowed || pixels / kMaxPixelsPerByte <= fileBytes;
}

}  // namespace imaging
