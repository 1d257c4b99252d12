#include "system_memory.h"

#include <windows.h>

namespace platform::win32 {

std::uint64_t SystemMemory::PhysicalBytes() {
  MEMORYSTATUSEX status{};
  status.dwLength = sizeof status;
  if (!GlobalMemoryStatusEx(&status)) return 4ull << 30;  // a machine of today's least
  return status.ullTotalPhys;
}

}  // namespace platform::win32
