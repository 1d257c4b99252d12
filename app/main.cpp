// Program entry: the application object over the real windows, the display's depth for
// device pictures, the system's way of replacing files, the ten windows in their order,
// the message loop.
#include <windows.h>

#include <exception>
#include <string>

#include "capture/win32/gdi_grabber.h"
#include "forms/create_windows.h"
#include "imaging/display.h"
#include "imaging/file_commit.h"
#include "platform/win32/file_commit.h"
#include "platform/win32/system_services.h"
#include "ui/application.h"
#include "ui/win32/win32_backend.h"
#include "win32/wide_string.h"

namespace {

int RunProgram() {
  platform::win32::SystemServices system;
  imaging::SetDisplayDepth(system.desktop.DisplayDepth());
  imaging::SetFileCommitter(platform::win32::CommitWithReplaceFile);
  ui::win32::Win32Backend backend;
  system.SetOwner([&backend] { return backend.MainWindow(); });
  ui::Application application(backend);
  capture::GdiGrabber grabber;
  try {
    CrearVentanas(application, system.services, grabber);
  } catch (const std::exception& failure) {
    // A window the system would not make: the program cannot go on without it.
    application.HandleException(failure);
    return 1;
  }
  application.Run();
  return 0;
}

}  // namespace

int WINAPI wWinMain(HINSTANCE, HINSTANCE, PWSTR, int) {
  try {
    return RunProgram();
  } catch (const std::exception& failure) {
    // Before the application object can show it (its hidden timer window refused): the
    // same box as the default failure handler's.
    const std::string text = ui::Application::FailureText(failure.what());
    MessageBoxW(nullptr, win::Wide(text).c_str(), L"Kelvora", MB_OK | MB_ICONERROR | MB_TASKMODAL);
    return 1;
  }
}
