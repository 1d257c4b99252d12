// The system's preferred cryptographic generator.
#pragma once
#include "platform/secure_random.h"

namespace platform::win32 {

class SystemRandom : public SecureRandom {
 public:
  void Fill(std::uint8_t* bytes, std::size_t count) override;
};

}  // namespace platform::win32
