// The capture sequence's tick in the Windows build, with the real windows, grabs and files:
// a soak of many ticks back to back, JPEG, PNG then BMP, with the process's GDI and USER
// objects, handles and private memory (counted where the system gives no figure) after the
// first 100 ticks and at the end; and the time of a tick split into grab, encode and write.
// Run: build/windows/wine-run build/windows/bin/sequence_bench.exe [ticks] [rounds] (on a display).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "forms/UCapCon.h"
#include "forms/UPrinc.h"
#include "imaging/file_bytes.h"
#include "imaging/jpeg.h"
#include "imaging/png.h"
#include "process_resources.h"
#include "real_program.h"
#include "timing.h"
#include "ui/dispatch.h"
#include "ui/win32/form_peer.h"
#include "win32/wide_string.h"

namespace {

void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
}

struct Spread {
  double median, p99;
};

Spread Of(const std::vector<double>& v) { return {Median(v), Percentile(v, 99)}; }

void Soak(int format, const char* name, int ticks) {
  FrmPrinc->RgFormato.SetItemIndex(format);
  ProcessResources early{};
  for (int i = 1; i <= ticks; ++i) {
    // Every hundred ticks the numbers start again, so the files are written over and the
    // disk holds a hundred of them.
    if (i % 100 == 1) FrmPrinc->Contadores.Reiniciar();
    ui::Dispatch([] { FrmPrinc->T1Timer(); });
    if (i % 100 == 0) Pump();
    if (i == 100) early = MeasureProcessResources();
  }
  const ProcessResources end = MeasureProcessResources();
  std::printf("  %s, %d ticks: after 100 / at the end\n", name, ticks);
  const auto row = [](const char* what, const ResourceFigure& a, const ResourceFigure& b) {
    std::printf("    %s %s / %s\n", what, a.Text().c_str(), b.Text().c_str());
  };
  row("GDI objects", early.gdi, end.gdi);
  row("USER objects", early.user, end.user);
  row("handles", early.handles, end.handles);
  row("private KB", early.privateKb, end.privateKb);
  std::printf("    working set KB %zu / %zu, committed KB %zu / %zu\n", early.workingSetKb, end.workingSetKb,
              early.committedKb, end.committedKb);
}

// The counted figures come from asking for handle values one by one; before trusting them
// in the soak, each must see the objects made on purpose and lose them again.
void CheckTheCounters() {
  const ProcessResources before = MeasureProcessResources();
  const HBRUSH brush = CreateSolidBrush(RGB(1, 2, 3));
  const HMENU menu = CreateMenu();
  const HWND window = CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 1, 1, nullptr, nullptr, nullptr, nullptr);
  const HANDLE event = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  const ProcessResources with = MeasureProcessResources();
  DeleteObject(brush);
  DestroyMenu(menu);
  DestroyWindow(window);
  CloseHandle(event);
  const ProcessResources after = MeasureProcessResources();
  std::printf("  the counters, with a brush, a menu, a window and an event made and freed: GDI %s / %s / %s, USER %s / %s / %s, "
              "handles %s / %s / %s\n",
              before.gdi.Text().c_str(), with.gdi.Text().c_str(), after.gdi.Text().c_str(), before.user.Text().c_str(),
              with.user.Text().c_str(), after.user.Text().c_str(), before.handles.Text().c_str(),
              with.handles.Text().c_str(), after.handles.Text().c_str());
}

// A format of the selector, how the bench encodes its bytes, and its name.
struct TickFormat {
  int item;
  const char* name;
  const char* extension;
  void (*encode)(const imaging::Picture&, std::vector<std::uint8_t>&);
};

void TickTimes(capture::GdiGrabber& grabber, const std::string& folder, int rounds, const TickFormat& format) {
  std::vector<double> grab, encode, write, whole;
  std::vector<std::uint8_t> bytes;
  FrmPrinc->RgFormato.SetItemIndex(format.item);
  for (int i = 0; i < rounds; ++i) {
    imaging::Picture shot;
    grab.push_back(Ms([&] { shot = grabber.Copiar({0, 0, GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN)}); }));
    encode.push_back(Ms([&] { format.encode(shot, bytes); }));
    write.push_back(Ms([&] { imaging::WriteFileBytes(folder + "parts" + format.extension, bytes); }));
    FrmPrinc->Contadores.Reiniciar();
    whole.push_back(Ms([] { ui::Dispatch([] { FrmPrinc->T1Timer(); }); }));
  }
  const Spread g = Of(grab), e = Of(encode), w = Of(write), t = Of(whole);
  std::printf("  a %s tick at %dx%d, %d rounds, ms (median / 99th percentile):\n", format.name,
              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), rounds);
  std::printf("    grab %.1f / %.1f, encode %.1f / %.1f, write %.1f / %.1f, whole tick %.1f / %.1f\n", g.median,
              g.p99, e.median, e.p99, w.median, w.p99, t.median, t.p99);
  std::printf("    encode + write: %.1f %% of a 1-second interval (%zu bytes)\n", (e.median + w.median) / 10.0,
              bytes.size());
}

// Where a one-shot capture's time goes, beside the whole figure of capture_bench: the
// capture itself (the grab, the working file written and read back, the preview set), the
// main window hidden and shown again, and the window painted whole.
void CaptureParts(int rounds) {
  const HWND main = static_cast<ui::win32::FormPeer*>(FrmPrinc->GetPeer())->Hwnd();
  const auto paint = [main] { RedrawWindow(main, nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN); };
  FrmPrinc->Show();
  paint();
  std::vector<double> capture, hideShow, painted;
  for (int i = 0; i < rounds; ++i) {
    capture.push_back(Ms([] { ui::Dispatch([] { FrmPrinc->CapturaInstantanea1Click(); }); }) - 333.0);
    Pump();
    hideShow.push_back(Ms([main] {
      FrmPrinc->Hide();
      Pump();
      FrmPrinc->Show();
      UpdateWindow(main);
      Pump();
    }));
    painted.push_back(Ms(paint));
  }
  std::printf("  a one-shot capture's parts at %dx%d, %d rounds, ms (median / 99th percentile):\n",
              GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN), rounds);
  const Spread c = Of(capture), h = Of(hideShow), p = Of(painted);
  std::printf("    capture less the wait %.1f / %.1f, hidden and shown %.1f / %.1f, painted whole %.1f / %.1f\n", c.median,
              c.p99, h.median, h.p99, p.median, p.p99);
}

}  // namespace

int main(int argc, char** argv) {
  const int ticks = argc > 1 ? std::atoi(argv[1]) : 10000;
  const int rounds = argc > 2 ? std::atoi(argv[2]) : 60;
  RealProgram program;
  const std::string folder = program.system.folders.TempFolder() + "kelvora-sequence-bench\\";
  CreateDirectoryW(win::Wide(folder).c_str(), nullptr);
  FrmCapCon->EdtCarpeta.SetText(folder);
  FrmCapCon->EdtNombre.SetText("Soak");
  Pump();
  std::printf("capture sequence ticks, screen %dx%d\n", GetSystemMetrics(SM_CXSCREEN), GetSystemMetrics(SM_CYSCREEN));
  const TickFormat formats[] = {
      {1, "JPEG", ".jpg", [](const imaging::Picture& p, std::vector<std::uint8_t>& out) { imaging::EncodeJpeg(p, out); }},
      {2, "PNG", ".png", [](const imaging::Picture& p, std::vector<std::uint8_t>& out) { imaging::EncodePng(p, out); }},
  };
  if (rounds > 0) {
    for (const TickFormat& f : formats) TickTimes(program.grabber, folder, rounds, f);
    CaptureParts(rounds / 4);
  }
  if (ticks > 0) {
    CheckTheCounters();
    Soak(1, "JPEG", ticks);
    Soak(2, "PNG", ticks);
    Soak(0, "BMP", ticks);
  }
  return 0;
}
