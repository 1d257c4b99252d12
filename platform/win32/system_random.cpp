/*
 * Fills the caller's buffer from the system's preferred generator, or throws.
 */
#include "system_random.h"

#include <windows.h>
#include <bcrypt.h>

#include <algorithm>
#include <stdexcept>

namespace platform::win32 {

void SystemRandom::Fill(std::uint8_t* bytes, std::size_t count) {
  while (count > 0) {
    // BCryptGenRandom takes a ULONG length, so larger counts go in parts: 3 GiB takes three calls.
    const ULONG part = static_cast<ULONG>(std::min<std::size_t>(count, 1u << 30));
    if (BCryptGenRandom(nullptr, bytes, part, BCRYPT_USE_SYSTEM_PREFERRED_RNG) != 0)
      throw std::runtime_error("The system's random generator failed");
    bytes += part;
    count -= part;
  }
}

}  // namespace platform::win32
