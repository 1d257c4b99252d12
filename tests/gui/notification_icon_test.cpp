// The notification-area service's own rules, with the shell of the Wine desktop: one icon
// however often it is asked for, added again for a new area only where one was shown.
#include <windows.h>
#include <shellapi.h>

#include <gtest/gtest.h>

#include "icon_probe.h"
#include "platform/win32/shell_notification_icon.h"

TEST(NotificationIcon, OneIconAddedAgainOnlyWhereShown) {
  const HWND owner = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  ASSERT_NE(owner, nullptr);
  {
    platform::win32::ShellNotificationIcon icon;
    icon.SetOwner([owner] { return owner; });
    icon.AddAgain("Kelvora");
    EXPECT_FALSE(IconShown(owner)) << "a new area gets no icon that was not shown";

    ASSERT_TRUE(icon.Add("Kelvora"));
    EXPECT_TRUE(icon.Add("Kelvora")) << "asked again: the one icon stays, no second is added";
    EXPECT_TRUE(IconShown(owner));

    // The shell's area made anew, its icons gone: the icon comes back.
    NOTIFYICONDATAW gone = IconRecord(owner);
    Shell_NotifyIconW(NIM_DELETE, &gone);
    icon.AddAgain("Kelvora");
    EXPECT_TRUE(IconShown(owner));

    icon.Remove();
    EXPECT_FALSE(IconShown(owner));
    EXPECT_FALSE(icon.Shown());
    icon.Remove();  // nothing left to remove
  }
  DestroyWindow(owner);
}
