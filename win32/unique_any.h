// One move-only owner for every kind of handle: the handle's type and the function that
// gives it back are the parameters, so each owner is one line and none can forget the
// moved-from state or the self-move.
#pragma once
#include <windows.h>

#include <utility>

namespace win {

// The value that stands for no object: null for most kinds of handle.
struct NullIsNone {
  template <typename Handle>
  static Handle Value() {
    return Handle{};
  }
};

template <typename Handle, auto Close, typename None = NullIsNone>
class UniqueAny {
 public:
  UniqueAny() = default;
  explicit UniqueAny(Handle h) : h_(h) {}
  ~UniqueAny() { Reset(); }
  UniqueAny(UniqueAny&& other) noexcept : h_(other.Release()) {}
  UniqueAny& operator=(UniqueAny&& other) noexcept {
    if (this != &other) Reset(other.Release());
    return *this;
  }
  UniqueAny(const UniqueAny&) = delete;
  UniqueAny& operator=(const UniqueAny&) = delete;

  Handle Get() const { return h_; }
  explicit operator bool() const { return h_ != Invalid(); }
  // Hands the handle to a new owner (a window that takes a menu, say).
  Handle Release() { return std::exchange(h_, Invalid()); }
  // The thread's last error outlives the close: a caller that fails after the owner has
  // gone (or been reset) reports the failure it met, not the close's.
  void Reset(Handle h = Invalid()) {
    if (h_ != Invalid()) {
      const DWORD error = GetLastError();
      Close(h_);
      SetLastError(error);
    }
    h_ = h;
  }

 private:
  static Handle Invalid() { return None::template Value<Handle>(); }
  Handle h_ = Invalid();
};

}  // namespace win
