// The single-instance guard: a named object whose presence marks a running instance.
#pragma once

namespace platform {

class InstanceGuard {
 public:
  virtual ~InstanceGuard() = default;
  // Claims the mark for this process and keeps it until the process ends. False when
  // another process holds it already (nothing is kept then). If the system gives no
  // answer at all, this counts as the first instance.
  virtual bool ClaimFirstInstance() = 0;
};

}  // namespace platform
