// Time from a click on "Iniciar" (instant, whole screen, or the kind named as the
// argument) to the preview showing the capture, less the fixed 333 ms wait, in the real
// exe under Wine; and the process's peak memory after one capture and after ten. Prints
// JSON.
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../gui/process_fixture.h"
#include "../gui/window_probe.h"
#include "win32/wide_string.h"

namespace {

constexpr int kRuns = 10;
constexpr double kWaitMs = 333.0;

// One capture: from the click until the window, hidden for the wait, is back and has
// handled everything the capture queued, painting included.
double CaptureMs(HWND main, HWND button) {
  const auto start = std::chrono::steady_clock::now();
  const auto giveUp = start + std::chrono::seconds(30);
  // Posted rather than clicked: the figure is the capture's own time, without the
  // pointer's travel and the input queue in front of it.
  PostMessageW(GetParent(button), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(button), BN_CLICKED),
               reinterpret_cast<LPARAM>(button));
  bool hidden = false;
  while (!(hidden && IsWindowVisible(main))) {
    hidden = hidden || !IsWindowVisible(main);
    if (std::chrono::steady_clock::now() > giveUp) {
      std::fprintf(stderr, "capture_bench: no capture within 30 s\n");
      return -1;
    }
    Sleep(0);
  }
  DWORD_PTR ignored = 0;
  RedrawWindow(main, nullptr, nullptr, RDW_UPDATENOW | RDW_ALLCHILDREN);
  SendMessageTimeoutW(main, WM_NULL, 0, 0, SMTO_NORMAL, 10000, &ignored);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count() - kWaitMs;
}

SIZE_T PeakPrivateBytes(HANDLE process) {
  PROCESS_MEMORY_COUNTERS counters{};
  GetProcessMemoryInfo(process, &counters, sizeof counters);
  return counters.PeakPagefileUsage;
}

}  // namespace

int main(int argc, char** argv) {
  KelvoraProcess app;
  if (!app.Start()) return 1;
  const HWND main = app.WaitForWindow(L"Kelvora 2.1.0 - Dunmirt");
  const HWND button = main ? FindChild(main, L"Button", L"Iniciar") : nullptr;
  if (!button) return 1;
  const std::string kind = argc > 1 ? argv[1] : "Pantalla completa";
  if (const HWND item = FindChild(main, L"Button", win::Wide(kind))) {
    PostMessageW(GetParent(item), WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(item), BN_CLICKED), reinterpret_cast<LPARAM>(item));
  } else {
    std::fprintf(stderr, "capture_bench: no kind \"%s\"\n", kind.c_str());
    return 1;
  }
  Sleep(1000);
  HANDLE process = OpenProcess(PROCESS_QUERY_INFORMATION | PROCESS_VM_READ, FALSE, app.Id());
  std::vector<double> times;
  SIZE_T afterOne = 0;
  for (int i = 0; i < kRuns; ++i) {
    times.push_back(CaptureMs(main, button));
    if (i == 0) afterOne = PeakPrivateBytes(process);
    Sleep(200);
  }
  const SIZE_T afterTen = PeakPrivateBytes(process);
  CloseHandle(process);
  std::vector<double> sorted = times;
  std::sort(sorted.begin(), sorted.end());
  std::printf("{\"kind\": \"%s\", \"screen\": \"%dx%d\", \"capture_ms_median\": %.1f, \"capture_ms_min\": %.1f, "
              "\"peak_mb_after_1\": %.1f, \"peak_mb_after_10\": %.1f}\n",
              kind.c_str(), GetSystemMetrics(SM_CXVIRTUALSCREEN), GetSystemMetrics(SM_CYVIRTUALSCREEN), sorted[sorted.size() / 2], sorted[0],
              static_cast<double>(afterOne) / 1048576.0, static_cast<double>(afterTen) / 1048576.0);
  PostMessageW(main, WM_CLOSE, 0, 0);
  DWORD status = 0;
  app.WaitForExit(&status);
  return 0;
}
