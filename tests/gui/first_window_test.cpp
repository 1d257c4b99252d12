// Starts the real kelvora.exe beside this test and drives its main window.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>

#include "process_fixture.h"

TEST(FirstWindow, OpensVisibleWithCaptionAndEndsWithStatusZeroWhenClosed) {
  KelvoraProcess app;
  ASSERT_TRUE(app.Start()) << "could not start kelvora.exe";
  const HWND main = app.WaitForWindow(L"Kelvora 2.1.0 - Dunmirt");
  ASSERT_NE(main, nullptr) << "no main window appeared";
  EXPECT_TRUE(IsWindowVisible(main));

  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD status = 0;
  ASSERT_TRUE(app.WaitForExit(&status));
  EXPECT_EQ(status, 0u);
}
