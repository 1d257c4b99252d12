// The single-instance guard on Windows: a named semaphore.
#pragma once
#include "platform/instance_guard.h"
#include "win32/handles.h"

namespace platform::win32 {

// The named semaphore "PROGRAM_NAME", kept open for the life of the first instance.
class SemaphoreGuard : public InstanceGuard {
 public:
  bool ClaimFirstInstance() override;

 private:
  win::UniqueHandle semaphore_;
};

}  // namespace platform::win32
