// A recording of the whole 1920 by 1080 screen (or another size) at 30 frames a second, live under the
// real system: the bench's own window moves a page of text and a block over all of it,
// every frame, while the run grabs (with the pointer), hands the frames to the encoder
// and waits for the next tick, as the program does. Prints the ticks let go, the frames
// dropped by the encoder, the grab's time and the private memory in the first 5 s and at
// its peak.
// With --animate-only S it only animates for S seconds, for a peer to record the same.
//
//   record_live_bench.exe [gif|webp|mp4] [seconds] [WIDTHxHEIGHT]
//   record_live_bench.exe --animate-only seconds
#include <windows.h>
#include <psapi.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "capture/win32/gdi_grabber.h"
#include "forms/grabacion.h"
#include "platform/win32/system_sleeper.h"
#include "record/recorder.h"
#include "ui/win32/picture_dib.h"
#include "win32/handles.h"

namespace {

// The screen's size, as the command line gives it.
int screenW = 1920, screenH = 1080;

// A page of text-like rows scrolled by 3 rows a frame, a block crossing it.
imaging::Picture PageAt(int frame) {
  imaging::Picture p = imaging::Picture::ToBeFilled(screenW, screenH, imaging::Layout32());
  for (int y = 0; y < screenH; ++y) {
    auto* row = reinterpret_cast<std::uint32_t*>(p.Row(y));
    const int line = (y + frame * 3) / 18, in = (y + frame * 3) % 18;
    for (int x = 0; x < screenW; ++x) {
      const std::uint32_t h = static_cast<std::uint32_t>(line * 2654435761u) ^ static_cast<std::uint32_t>((x / 7) * 40503u);
      row[x] = in < 12 && x > 40 && (h >> 9) % 3 == 0 ? 0x202020u : 0xFAFAFAu;
    }
  }
  const int bx = (frame * 8) % (screenW - 120);
  for (int y = 400; y < 520; ++y) std::fill_n(reinterpret_cast<std::uint32_t*>(p.Row(y)) + bx, 120, 0x1E5AE6u);
  return p;
}

// The animated window on a thread of its own, repainting every 16 ms.
class Animation {
 public:
  Animation() : thread_([this] { Run(); }) {}
  ~Animation() {
    stop_ = true;
    thread_.join();
  }

 private:
  static LRESULT CALLBACK Proc(HWND w, UINT m, WPARAM wp, LPARAM lp) {
    if (m == WM_ERASEBKGND) return 1;
    return DefWindowProcW(w, m, wp, lp);
  }
  void Run() {
    WNDCLASSW wc{};
    wc.lpfnWndProc = &Proc;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"KelvoraBenchAnimation";
    RegisterClassW(&wc);
    const HWND w = CreateWindowExW(WS_EX_TOOLWINDOW, wc.lpszClassName, L"", WS_POPUP | WS_VISIBLE, 0, 0, screenW, screenH, nullptr,
                                   nullptr, wc.hInstance, nullptr);
    // Made as it is shown: pages kept ready would be most of what the process holds.
    for (int f = 0; !stop_; ++f) {
      MSG msg;
      while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
      const HDC dc = GetDC(w);
      ui::win32::DrawPicture(dc, PageAt(f % 60), RECT{0, 0, screenW, screenH});
      ReleaseDC(w, dc);
      Sleep(8);
    }
    DestroyWindow(w);
  }
  std::atomic<bool> stop_{false};
  std::thread thread_;
};

// The grabs timed.
class TimedGrabber : public capture::Grabber {
 public:
  std::vector<double> ms;
  imaging::Picture Copiar(const imaging::Rect& area) override { return Timed([&] { return inner_.Copiar(area); }); }
  imaging::Picture CopiarConPuntero(const imaging::Rect& area) override {
    return Timed([&] { return inner_.CopiarConPuntero(area); });
  }

 private:
  template <typename Grab>
  imaging::Picture Timed(Grab grab) {
    const auto start = std::chrono::steady_clock::now();
    imaging::Picture p = grab();
    ms.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
    return p;
  }
  capture::GdiGrabber inner_;
};

// No marks on the screen; the end after the time given, and the memory watched.
class Timer : public platform::RecordingMarks {
 public:
  explicit Timer(int seconds) : end_(GetTickCount64() + static_cast<ULONGLONG>(seconds) * 1000) {}
  void ShowTime(const std::string&) override {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof counters;
    GetProcessMemoryInfo(GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters), sizeof counters);
    // Wine leaves the private figure at zero; the commit charge is the same memory there.
    const std::size_t kb = (counters.PrivateUsage ? counters.PrivateUsage : counters.PagefileUsage) / 1024;
    peak_ = std::max(peak_, kb);
    if (GetTickCount64() - start_ <= 5000) peakAt5_ = std::max(peakAt5_, kb);
  }
  bool StopAsked() override { return GetTickCount64() >= end_; }
  bool Gone() override { return false; }
  std::size_t peak_ = 0, peakAt5_ = 0;

 private:
  ULONGLONG start_ = GetTickCount64(), end_;
};

double Percentile(std::vector<double> v, double p) {
  if (v.empty()) return 0;
  std::sort(v.begin(), v.end());
  return v[static_cast<std::size_t>(p * static_cast<double>(v.size() - 1))];
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 && std::strcmp(argv[1], "--animate-only") == 0) {
    const Animation animation;
    Sleep(static_cast<DWORD>(std::atoi(argv[2]) * 1000));
    return 0;
  }
  const std::string name = argc > 1 ? argv[1] : "gif";
  const record::Format format = name == "webp" ? record::Format::Webp : name == "mp4" ? record::Format::Mp4
                                                                                       : record::Format::Gif;
  const int seconds = argc > 2 ? std::atoi(argv[2]) : 60;
  if (argc > 3 && std::sscanf(argv[3], "%dx%d", &screenW, &screenH) != 2) return 2;
  const Animation animation;
  Sleep(1000);
  const std::string path = "live-bench." + name;
  DeleteFileA(path.c_str());
  record::Recorder recorder(format, path, screenW, screenH);
  if (!recorder.Started()) return 1;
  TimedGrabber grabber;
  Timer timer(seconds);
  platform::win32::SystemSleeper sleeper;
  const AjustesGrabacion settings{format, 30, true};
  const GrabacionHecha done = GrabarZona({0, 0, screenW, screenH}, settings, grabber, timer, sleeper, recorder);
  const int ticks = static_cast<int>(done.ms * 30 / 1000) + 1;
  std::printf(
      "{\"format\": \"%s\", \"size\": \"%dx%d\", \"seconds\": %.1f, \"ticks\": %d, \"grabbed\": %d, \"ticks_let_go\": %d, "
      "\"dropped_by_encoder\": %d, \"in_file\": %d, \"lost_percent\": %.2f, \"grab_ms_median\": %.1f, "
      "\"grab_ms_p95\": %.1f, \"committed_mb_first_5s\": %.1f, \"committed_mb_peak\": %.1f, \"peak_ratio\": %.3f, "
      "\"file_mb\": %.1f}\n",
      name.c_str(), screenW, screenH, static_cast<double>(done.ms) / 1000, ticks, done.grabados, done.saltados,
      done.grabado.dropped, done.grabado.frames,
      100.0 * (done.saltados + done.grabado.dropped) / std::max(ticks, 1), Percentile(grabber.ms, 0.5),
      Percentile(grabber.ms, 0.95), static_cast<double>(timer.peakAt5_) / 1024, static_cast<double>(timer.peak_) / 1024,
      timer.peakAt5_ ? static_cast<double>(timer.peak_) / static_cast<double>(timer.peakAt5_) : 0.0,
      static_cast<double>(std::filesystem::file_size(path)) / 1048576);
  return 0;
}
