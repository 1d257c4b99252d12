#include "shell_notification_icon.h"

#include <shellapi.h>

#include <iterator>

#include "win32/notification_message.h"
#include "win32/wide_string.h"

namespace platform::win32 {

namespace {

constexpr UINT kIconId = 100;

// The record that names the icon: the window and the identifier.
NOTIFYICONDATAW IconRecord(HWND owner) {
  NOTIFYICONDATAW data{};
  data.cbSize = sizeof data;  // this build's own structure, whatever its width
  data.hWnd = owner;
  data.uID = kIconId;
  return data;
}

// The tip as far as the record holds it, with its terminating zero.
void PutTip(NOTIFYICONDATAW& data, const std::string& tip) {
  const std::wstring text = win::Wide(tip).substr(0, std::size(data.szTip) - 1);
  text.copy(data.szTip, text.size());
}

}  // namespace

bool ShellNotificationIcon::Add(const std::string& tip) {
  if (Shown()) return true;
  const HWND owner = owner_ ? owner_() : nullptr;
  if (!owner) return false;
  if (!icon_) {
    // The program's own icon at the size the system asks for in its notification area.
    icon_ = win::LoadProgramIcon(GetSystemMetrics(SM_CXSMICON), GetSystemMetrics(SM_CYSMICON));
  }
  NOTIFYICONDATAW data = IconRecord(owner);
  data.uFlags = NIF_MESSAGE | NIF_ICON | NIF_TIP;
  data.uCallbackMessage = win::kIconMessage;
  data.hIcon = icon_.Get();
  PutTip(data, tip);
  if (!Shell_NotifyIconW(NIM_ADD, &data)) return false;
  shownBy_ = owner;
  return true;
}

void ShellNotificationIcon::AddAgain(const std::string& tip) {
  if (!Shown()) return;
  shownBy_ = nullptr;  // the old area and its icon are gone
  Add(tip);
}

void ShellNotificationIcon::SetTip(const std::string& tip) {
  if (!Shown()) return;
  NOTIFYICONDATAW data = IconRecord(shownBy_);
  data.uFlags = NIF_TIP;
  PutTip(data, tip);
  Shell_NotifyIconW(NIM_MODIFY, &data);
}

void ShellNotificationIcon::Remove() {
  if (!Shown()) return;
  NOTIFYICONDATAW data = IconRecord(shownBy_);
  Shell_NotifyIconW(NIM_DELETE, &data);
  shownBy_ = nullptr;
}

}  // namespace platform::win32
