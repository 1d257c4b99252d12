// The wait before a capture, as the system runs it: the seconds left told as they pass,
// from the whole count down to 1, and the wait whole.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "platform/win32/system_sleeper.h"

TEST(Sleeper, TheSecondsLeftAreToldAsTheyPass) {
  platform::win32::SystemSleeper sleeper;
  std::vector<int> told;
  std::vector<ULONGLONG> when;
  const ULONGLONG start = GetTickCount64();
  // Far from any message of this thread, so the wait is whole.
  ASSERT_TRUE(sleeper.Sleep(2500, [&](int seconds) {
    told.push_back(seconds);
    when.push_back(GetTickCount64() - start);
  }));
  const ULONGLONG took = GetTickCount64() - start;
  EXPECT_EQ(told, (std::vector<int>{3, 2, 1}));
  ASSERT_EQ(when.size(), 3u);
  EXPECT_GE(when[1], 450u) << "2 s left at half a second in";
  EXPECT_GE(when[2], 1450u);
  EXPECT_GE(took, 2490u);

  // Cancelled from what it is told: it ends there.
  told.clear();
  EXPECT_FALSE(sleeper.Sleep(5000, [&](int seconds) {
    told.push_back(seconds);
    if (seconds == 4) sleeper.Cancel();
  }));
  EXPECT_EQ(told, (std::vector<int>{5, 4}));
}
