// The system services the windows ask for, handed to them when they are made.
#pragma once
#include "capture_key.h"
#include "clipboard.h"
#include "desktop.h"
#include "folder_tree.h"
#include "folders.h"
#include "instance_guard.h"
#include "memory.h"
#include "notification_icon.h"
#include "recording.h"
#include "scrolling.h"
#include "secure_random.h"
#include "sleeper.h"
#include "text_drawing.h"

namespace platform {

struct Services {
  InstanceGuard& guard;
  Folders& folders;
  Desktop& desktop;
  Sleeper& sleeper;
  NotificationIcon& notificationIcon;
  FolderTree& folderTree;
  Clipboard& clipboard;
  CaptureKey& captureKey;
  Memory& memory;
  TextDrawing& text;
  SecureRandom& random;
  Scrolling& scrolling;
  CaptureKey& recordKey;
  Recording& recording;
};

}  // namespace platform
