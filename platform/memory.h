// The machine's memory, for what the program keeps within a share of it.
#pragma once
#include <cstdint>

namespace platform {

class Memory {
 public:
  virtual ~Memory() = default;
  // The physical memory installed, in bytes.
  virtual std::uint64_t PhysicalBytes() = 0;
};

}  // namespace platform
