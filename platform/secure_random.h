// The system's cryptographic random generator.
#pragma once
#include <cstddef>
#include <cstdint>

namespace platform {

class SecureRandom {
 public:
  virtual ~SecureRandom() = default;
  virtual void Fill(std::uint8_t* bytes, std::size_t count) = 0;
};

}  // namespace platform
