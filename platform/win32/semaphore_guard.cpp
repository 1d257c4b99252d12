#include "semaphore_guard.h"

#include <windows.h>

namespace platform::win32 {

bool SemaphoreGuard::ClaimFirstInstance() {
  // Initial count 0, maximum 1: never waited on, it only marks a running instance.
  win::UniqueHandle handle(CreateSemaphoreW(nullptr, 0, 1, L"PROGRAM_NAME"));
  if (!handle) return true;
  if (GetLastError() == ERROR_ALREADY_EXISTS) return false;
  semaphore_ = std::move(handle);
  return true;
}

}  // namespace platform::win32
