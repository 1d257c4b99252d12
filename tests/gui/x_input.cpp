#include "x_input.h"

#include <gtest/gtest.h>

#include "win32/handles.h"
#include "win32/wide_string.h"

namespace {

// Runs xdotool (a program of the Unix side, which Wine starts) and waits for it.
void XdoTool(const std::string& arguments) {
  std::wstring command = L"Z:\\usr\\bin\\xdotool " + win::Wide(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    ADD_FAILURE() << "xdotool did not start: " << arguments;
    return;
  }
  const win::UniqueHandle owner(process.hProcess), thread(process.hThread);
  WaitForSingleObject(owner.Get(), 10000);
}

}  // namespace

void XClickAt(POINT at, int button) {
  const std::string b = std::to_string(button);
  XdoTool("mousemove " + std::to_string(at.x) + " " + std::to_string(at.y) + " sleep 0.3 mousedown " + b +
          " sleep 0.1 mouseup " + b);
  Sleep(300);
}

void XMoveTo(POINT to) {
  XdoTool("mousemove " + std::to_string(to.x) + " " + std::to_string(to.y) + " sleep 0.3");
}

void XKeys(const std::string& keys) {
  XdoTool("key --delay 200 " + keys);
  Sleep(300);
}
