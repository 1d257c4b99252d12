/*
 * Drives the X pointer and keyboard by starting xdotool from Wine, and runs shell command lines
 * the same way. A click, or a list of keys, is a single xdotool command, so its pauses and events
 * keep their order within one process. Clicks, drags and keys then sleep 300 ms before returning.
 */
#include "x_input.h"

#include <gtest/gtest.h>

#include "win32/handles.h"
#include "win32/wide_string.h"

namespace {

// Runs a program of the Unix side, which Wine starts, and waits for it.
void RunUnix(const std::wstring& program, const std::string& arguments) {
  std::wstring command = program + L" " + win::Wide(arguments);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  // CreateProcessW may write into the command line, hence the mutable buffer.
  if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process)) {
    ADD_FAILURE() << "did not start: " << arguments;
    return;
  }
  const win::UniqueHandle owner(process.hProcess), thread(process.hThread);
  // Returns after ten seconds even if the process still runs.
  WaitForSingleObject(owner.Get(), 10000);
}

void XdoTool(const std::string& arguments) { RunUnix(L"Z:\\usr\\bin\\xdotool", arguments); }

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

void XDragFromPointer(POINT to) {
  const std::string at = std::to_string(to.x) + " " + std::to_string(to.y);
  // The nudge of 3, 2 gives motion near the start, with the button down, before the jump to the
  // target.
  XdoTool("mousedown 1 sleep 0.1 mousemove_relative 3 2 sleep 0.05 mousemove " + at + " sleep 0.05 mousemove " + at +
          " sleep 0.3 mouseup 1");
  Sleep(300);
}

void XDrag(POINT from, POINT to) {
  XMoveTo(from);
  XDragFromPointer(to);
}

void XKeys(const std::string& keys) {
  XdoTool("key --delay 200 " + keys);
  Sleep(300);
}

std::string WindowsPathOf(const std::string& unixPath) {
  std::string path = "Z:" + unixPath;
  for (char& c : path)
    if (c == '/') c = '\\';
  return path;
}

// The process Wine gives back for a Unix program may end before the program does: the
// command says it has ended by leaving a file behind.
void UnixShell(const std::string& commandLine) {
  // The process id keeps test programs running side by side from sharing a marker.
  const std::string done = "/tmp/kelvora-shell-" + std::to_string(GetCurrentProcessId()) + ".done";
  const std::string windowsDone = WindowsPathOf(done);
  // A marker left from an earlier run would end the wait at once.
  DeleteFileA(windowsDone.c_str());
  // The parentheses keep an `exit` in the command from skipping the touch, and the semicolon runs
  // it after a failing command too.
  RunUnix(L"Z:\\bin\\sh", "-c \"(" + commandLine + "); touch " + done + "\"");
  for (int waited = 0; waited < 10000 && GetFileAttributesA(windowsDone.c_str()) == INVALID_FILE_ATTRIBUTES; waited += 50)
    Sleep(50);
  // Deleting both cleans up and tells whether the marker ever came.
  if (!DeleteFileA(windowsDone.c_str())) ADD_FAILURE() << "did not end: " << commandLine;
}
