// The program as its entry makes it (the system's services, the real windows, the GDI
// grabber), for the benchmarks that drive its windows under Wine.
#pragma once
#include <windows.h>

#include "capture/win32/gdi_grabber.h"
#include "forms/create_windows.h"
#include "imaging/display.h"
#include "imaging/file_commit.h"
#include "platform/win32/file_commit.h"
#include "platform/win32/system_services.h"
#include "ui/application.h"
#include "ui/win32/win32_backend.h"

class RealProgram {
 public:
  RealProgram() {
    imaging::SetDisplayDepth(system.desktop.DisplayDepth());
    imaging::SetFileCommitter(platform::win32::CommitWithReplaceFile);
    system.SetOwner([this] { return backend.MainWindow(); });
    CrearVentanas(app, system.services, grabber);
  }

 private:
  // Real pixels, as the program has them: before any window is made.
  bool aware_ = SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2) != FALSE;

 public:
  platform::win32::SystemServices system;
  ui::win32::Win32Backend backend;
  ui::Application app{backend};
  capture::GdiGrabber grabber;
};
