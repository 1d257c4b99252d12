// The rubber band over a 4K capture in the Windows build, with the real peers: the time
// from a mouse move (the band's old outline erased, the new one drawn) to the band
// repainted on the screen, beside a repaint of the whole stretched preview, which is what
// every move cost when a change of the picture repainted all of it.
// Run: build/windows/wine-run build/windows/bin/band_bench.exe (on a display).
#include <windows.h>

#include <cstdio>
#include <cstring>
#include <vector>

#include "imaging/picture.h"
#include "noise_picture.h"
#include "timing.h"
#include "ui/application.h"
#include "ui/dispatch.h"
#include "ui/form.h"
#include "ui/image.h"
#include "ui/win32/control_peer.h"
#include "ui/win32/win32_backend.h"

namespace {

constexpr int kCaptureWidth = 3840, kCaptureHeight = 2160, kMoves = 200;

class PreviewForm : public ui::Form {
 public:
  PreviewForm() : ui::Form("TBandBench", "BandBench", "Band", ui::BorderStyle::Single), Img(this, "Img") {
    SetClientSize(kCaptureWidth / 2, kCaptureHeight / 2);
    Img.SetRealPixelSize(true);
    Img.SetBounds({0, 0, kCaptureWidth / 2, kCaptureHeight / 2});
    Img.SetStretch(true);
    CentreOnFirstShow = false;
  }
  ui::Image Img;
};

template <typename Step>
std::vector<double> Time(int count, Step step) {
  std::vector<double> ms;
  for (int i = 0; i < count; ++i) {
    ms.push_back(Ms([&] {
      step(i);
      GdiFlush();
    }));
  }
  return ms;
}

}  // namespace

int main() {
  SetProcessDpiAwarenessContext(DPI_AWARENESS_CONTEXT_PER_MONITOR_AWARE_V2);
  ui::win32::Win32Backend backend;
  ui::Application app(backend);
  PreviewForm* form = nullptr;
  app.CreateForm(form);
  form->SetBounds({0, 0, form->Width(), form->Height()});
  form->Show();
  form->Img.Picture().AssignBitmap(NoisePicture(kCaptureWidth, kCaptureHeight, imaging::Layout32()));
  imaging::Picture& picture = form->Img.Picture().AsBitmap();
  picture.SetPenMode(imaging::PenMode::NotXor);
  picture.SetPenStyle(imaging::PenStyle::Dot);
  const HWND preview = dynamic_cast<ui::win32::ControlPeer*>(form->Img.GetPeer())->Hwnd();
  UpdateWindow(preview);

  imaging::Rect band{400, 300, 400, 300};
  const auto move = [&](int i) {
    ui::Dispatch([&] {
      picture.Rectangle(band.left, band.top, band.right, band.bottom);
      band.right = 1200 + (i % 100) * 24;
      band.bottom = 800 + (i % 100) * 12;
      picture.Rectangle(band.left, band.top, band.right, band.bottom);
    });
    UpdateWindow(preview);
  };
  const auto whole = [&](int) {
    InvalidateRect(preview, nullptr, FALSE);
    UpdateWindow(preview);
  };
  Time(10, move);
  const std::vector<double> moves = Time(kMoves, move);
  const std::vector<double> repaints = Time(kMoves / 4, whole);
  std::printf("band on a %dx%d capture, preview at half size, %d moves:\n", kCaptureWidth, kCaptureHeight, kMoves);
  std::printf("  move to repainted band: median %.2f ms, 95th percentile %.2f ms\n", Median(moves), Percentile(moves, 95));
  std::printf("  whole preview repainted: median %.2f ms\n", Median(repaints));
  std::printf("  ratio whole / band: %.1f\n", Median(repaints) / Median(moves));
  return 0;
}
