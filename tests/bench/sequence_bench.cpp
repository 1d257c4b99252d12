// The capture sequence's tick in the Windows build, with the real windows, grabs and files:
// a soak of many ticks back to back, JPEG then BMP, with the process's GDI and USER
// objects, handles and private memory after the first 100 ticks and at the end; and the
// time of a tick split into grab, encode and write.
// Run: build/windows/wine-run build/windows/bin/sequence_bench.exe [ticks] (on a display).
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "capture/win32/gdi_grabber.h"
#include "forms/UCapCon.h"
#include "forms/UPrinc.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "real_program.h"
#include "timing.h"
#include "ui/dispatch.h"

namespace {

struct Resources {
  DWORD gdi, user, handles;
  SIZE_T privateBytes;
  SIZE_T workingSet, pagefile;  // what the system has of the process in memory, and committed
};

Resources Measure() {
  const HANDLE self = GetCurrentProcess();
  Resources r{GetGuiResources(self, GR_GDIOBJECTS), GetGuiResources(self, GR_USEROBJECTS), 0, 0, 0, 0};
  GetProcessHandleCount(self, &r.handles);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  r.privateBytes = memory.PrivateUsage;
  r.workingSet = memory.WorkingSetSize;
  r.pagefile = memory.PagefileUsage;
  return r;
}

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

double Ms(const std::function<void()>& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Spread {
  double median, p99;
};

Spread Of(const std::vector<double>& v) { return {Median(v), Percentile(v, 99)}; }

void Soak(int format, const char* name, int ticks) {
  FrmPrinc->RgFormato.SetItemIndex(format);
  Resources early{};
  for (int i = 1; i <= ticks; ++i) {
    // Every hundred ticks the numbers start again, so the files are written over and the
    // disk holds a hundred of them.
    if (i % 100 == 1) FrmPrinc->Contadores.Reiniciar();
    ui::Dispatch([] { FrmPrinc->T1Timer(); });
    if (i % 100 == 0) Pump();
    if (i == 100) early = Measure();
  }
  const Resources end = Measure();
  std::printf("  %s, %d ticks: after 100 / at the end\n", name, ticks);
  std::printf("    GDI objects %lu / %lu, USER objects %lu / %lu, handles %lu / %lu, private KB %zu / %zu\n",
              early.gdi, end.gdi, early.user, end.user, early.handles, end.handles, early.privateBytes / 1024,
              end.privateBytes / 1024);
  std::printf("    working set KB %zu / %zu, committed KB %zu / %zu\n", early.workingSet / 1024, end.workingSet / 1024,
              early.pagefile / 1024, end.pagefile / 1024);
}

void TickTimes(const std::string& folder, int rounds) {
  capture::GdiGrabber grabber;
  std::vector<double> grab, encode, write, whole;
  std::vector<std::uint8_t> bytes;
  FrmPrinc->RgFormato.SetItemIndex(1);
  for (int i = 0; i < rounds; ++i) {
    imaging::Picture shot;
    grab.push_back(Ms([&] { shot = grabber.CopiarPantalla(); }));
    encode.push_back(Ms([&] { imaging::EncodeJpeg(shot, bytes); }));
    write.push_back(Ms([&] { imaging::WriteFileBytes(folder + "parts.jpg", bytes); }));
    FrmPrinc->Contadores.Reiniciar();
    whole.push_back(Ms([] { ui::Dispatch([] { FrmPrinc->T1Timer(); }); }));
  }
  const Spread g = Of(grab), e = Of(encode), w = Of(write), t = Of(whole);
  std::printf("  a JPEG tick at %dx%d, %d rounds, ms (median / 99th percentile):\n", GetSystemMetrics(SM_CXSCREEN),
              GetSystemMetrics(SM_CYSCREEN), rounds);
  std::printf("    grab %.1f / %.1f, encode %.1f / %.1f, write %.1f / %.1f, whole tick %.1f / %.1f\n", g.median,
              g.p99, e.median, e.p99, w.median, w.p99, t.median, t.p99);
  std::printf("    encode + write: %.1f %% of a 1-second interval\n", (e.median + w.median) / 10.0);
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 60;
  RealProgram program;
  const std::string folder = program.system.folders.TempFolder() + "kelvora-sequence-bench\\";
  CreateDirectoryW(std::wstring(folder.begin(), folder.end()).c_str(), nullptr);
  FrmCapCon->EdtCarpeta.SetText(folder);
  FrmCapCon->EdtNombre.SetText("Soak");
  Pump();
  std::printf("capture sequence ticks, screen %dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  if (rounds > 0) TickTimes(folder, rounds);
  if (ticks > 0) {
    Soak(1, "JPEG", ticks);
    Soak(0, "BMP", ticks);
  }
  return 0;
}
