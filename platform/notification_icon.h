// The program's icon in the notification area of the task bar, with its tip. The mouse
// over it is reported to the main window (Form::OnIcon).
#pragma once
#include <string>

namespace platform {

class NotificationIcon {
 public:
  virtual ~NotificationIcon() = default;
  // Shows the icon (only one: a second call while it is shown adds none). False when the
  // system could not show it.
  virtual bool Add(const std::string& tip) = 0;
  // Removes it; nothing when none is shown.
  virtual void Remove() = 0;
  virtual bool Shown() const = 0;
  // A new tip for the icon shown; nothing when none is.
  virtual void SetTip(const std::string& tip) = 0;
  // The notification area was made anew (the shell restarted): the icon it held is shown
  // again, if it was shown.
  virtual void AddAgain(const std::string& tip) = 0;
};

}  // namespace platform
