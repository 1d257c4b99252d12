// The system services on Windows, all in one bundle for the program's windows.
#pragma once
#include <windows.h>

#include <functional>

#include "platform/services.h"
#include "semaphore_guard.h"
#include "shell_notification_icon.h"
#include "system_capture_key.h"
#include "system_clipboard.h"
#include "system_desktop.h"
#include "system_folder_tree.h"
#include "system_folders.h"
#include "system_memory.h"
#include "system_random.h"
#include "system_scrolling.h"
#include "system_sleeper.h"
#include "system_recording.h"
#include "system_text_drawing.h"
#include "win32/hot_keys.h"

namespace platform::win32 {

struct SystemServices {
  SemaphoreGuard guard;
  SystemFolders folders;
  SystemDesktop desktop;
  SystemSleeper sleeper;
  ShellNotificationIcon notificationIcon;
  SystemFolderTree folderTree;
  SystemClipboard clipboard;
  SystemCaptureKey captureKey{win::kCaptureKeyId};
  SystemCaptureKey recordKey{win::kRecordKeyId};
  SystemMemory memory;
  SystemTextDrawing text;
  SystemRandom random;
  SystemScrolling scrolling;
  SystemRecording recording;
  Services services{guard,  folders, desktop,   sleeper, notificationIcon, folderTree, clipboard, captureKey,
                    memory, text,    random,    scrolling, recordKey,      recording};
  // The main window, which the icon and the capture key report to, asked for when needed.
  void SetOwner(const std::function<HWND()>& owner) {
    notificationIcon.SetOwner(owner);
    captureKey.SetOwner(owner);
    recordKey.SetOwner(owner);
  }
};

}  // namespace platform::win32
