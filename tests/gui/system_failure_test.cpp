// A window the system refuses to make is a failure with the system's own text, not a
// window that silently is not there; and the text is of the failure met, whatever
// handles are given back meanwhile.
#include <windows.h>

#include <gtest/gtest.h>

#include <stdexcept>

#include "ui/win32/native_window.h"
#include "win32/handles.h"
#include "win32/system_error.h"

namespace {

class Probe : public ui::win32::NativeWindow {
 public:
  void MakeOwn(HWND parent) { CreateOwn(L"KelvoraProbe", 0, WS_CHILD, L"", 0, 0, 10, 10, parent, nullptr); }
  void MakeSystem(HWND parent) { CreateSystem(L"BUTTON", 0, WS_CHILD, L"", 0, 0, 10, 10, parent, 1); }
};

}  // namespace

TEST(SystemFailure, AWindowTheSystemRefusesFailsWithTheSystemsText) {
  const HWND gone = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7654));
  const std::string expected = win::SystemMessage(ERROR_INVALID_WINDOW_HANDLE);
  EXPECT_NE(expected.find("handle"), std::string::npos) << expected;
  for (const bool own : {true, false}) {
    Probe probe;
    try {
      own ? probe.MakeOwn(gone) : probe.MakeSystem(gone);
      ADD_FAILURE() << "no failure, own class " << own;
    } catch (const std::runtime_error& failure) {
      EXPECT_EQ(failure.what(), expected) << "own class " << own;
    }
    EXPECT_EQ(probe.Hwnd(), nullptr);
  }
  EXPECT_EQ(win::SystemMessage(0xDEAD0001u), "System Error.  Code: 3735879681");
}

// A failure reported after an owner has closed its handle is the failure met, not the
// close's: the close here fails, so it would set an error of its own.
TEST(SystemFailure, TheLastErrorOutlivesAHandlesClose) {
  const auto noObject = [] { return reinterpret_cast<HANDLE>(static_cast<INT_PTR>(0x7FFFFFF0)); };
  constexpr DWORD kMet = ERROR_FILE_NOT_FOUND;
  SetLastError(kMet);
  CloseHandle(noObject());
  ASSERT_NE(GetLastError(), kMet) << "the bare close leaves the error as it was: nothing to show";
  {
    const win::UniqueHandle gone(noObject());
    SetLastError(kMet);
  }
  EXPECT_EQ(GetLastError(), kMet) << "closed by the owner's end";
  win::UniqueHandle reset(noObject());
  SetLastError(kMet);
  reset.Reset();
  EXPECT_EQ(GetLastError(), kMet) << "closed by a reset";
}
