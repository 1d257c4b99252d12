// The machine's memory as Windows reports it.
#pragma once
#include "platform/memory.h"

namespace platform::win32 {

class SystemMemory : public Memory {
 public:
  std::uint64_t PhysicalBytes() override;
};

}  // namespace platform::win32
