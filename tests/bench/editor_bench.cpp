// The editor's commands on a 3840x2160 selection in the Windows build, with the real
// windows: the time from the button's click to the new picture painted, beside what the
// command's parts cost on their own in the same run (the imaging work on a copy, the
// snapshot file that is now written behind the click, one repaint of the editor's
// picture), and the goal of imaging + one repaint + 15 ms. Then undo and redo (goal: 50
// ms each), the history after 100 effects on a page of text, with the program's private
// memory, and how many steps of each kind of picture its budget holds. Then Ctrl+C on the
// same picture (goal: under 50 ms), beside what it would cost to make both formats at
// once, and what a program that pastes waits for each.
// Run: build/windows/wine-run build/windows/bin/editor_bench.exe [page.bmp] (on a display),
// the page a 3840x2160 screen of text (scripts/bench.sh renders one).
#include <windows.h>

#include <cstdio>
#include <functional>
#include <vector>

#include "forms/UDlgGrados.h"
#include "forms/USel.h"
#include "imaging/colour_effects.h"
#include "imaging/packed_dib.h"
#include "imaging/png.h"
#include "imaging/transforms.h"
#include "imaging/bmp.h"
#include "noise_picture.h"
#include "process_resources.h"
#include "real_program.h"
#include "timing.h"
#include "ui/dispatch.h"
#include "ui/win32/control_peer.h"

namespace {

constexpr int kWidth = 3840, kHeight = 2160, kRounds = 5;

// The median of `rounds` timings of `step`, each after `prepare` (not timed).
double Timed(const std::function<void()>& prepare, const std::function<void()>& step) {
  std::vector<double> ms;
  for (int i = 0; i < kRounds; ++i) {
    prepare();
    ms.push_back(Ms([&] {
      step();
      GdiFlush();
    }));
  }
  return Median(ms);
}

double Timed(const std::function<void()>& step) { return Timed([] {}, step); }

struct Command {
  const char* name;
  ui::SpeedButton& button;
  std::function<void(imaging::Picture&)> imaging;
};

// The key as the editor's window takes it, with the submenu's state checked first.
void PressCtrlC() {
  ui::Dispatch([] { FrmSel->MainMenu1.ShortCutPressed({ui::Key::C, true}); });
}

// What a program that pastes waits for: the format made and handed over by the clipboard.
double Pasted(UINT format) {
  return Timed([] { PressCtrlC(); }, [format] {
    if (!OpenClipboard(nullptr)) return;
    GetClipboardData(format);
    CloseClipboard();
  });
}

void Click(ui::SpeedButton& button, HWND shown) {
  button.Click();
  UpdateWindow(shown);
}

// Bytes a step of the picture takes in the history, packed as the history packs it.
double PackedStep(const imaging::Picture& picture) { return static_cast<double>(history::Deflate(picture).Bytes()); }

void HistoryFigures(const std::function<void()>& hold, HWND shown, const char* pagePath) {
  history::History& h = FrmSel->Historia;
  const auto undo = [&] {
    FrmSel->Deshacer1.Click();
    UpdateWindow(shown);
  };
  const auto redo = [&] {
    FrmSel->Rehacer1.Click();
    UpdateWindow(shown);
  };
  const auto unpack = [&] {
    const history::PackedPicture packed(FrmSel->ImgSel.Picture().Bitmap());
    return Timed([&] { (void)packed.Unpack(); });
  };
  const auto stepped = [&] {
    hold();
    Click(FrmSel->SpeedButton4, shown);
  };
  const double undoPacked = Timed([&] { stepped(); h.Wait(); }, undo);
  const double undoPacking = Timed(stepped, undo);
  const double redoPacked = Timed([&] { stepped(); h.Wait(); undo(); h.Wait(); }, redo);
  std::printf("history on the %dx%d picture, median of %d, in ms (goal 50 each)\n", kWidth, kHeight, kRounds);
  hold();
  std::printf("  undo: %.1f with the step packed (of it unpacking %.1f), %.1f while it is still being packed;"
              " redo: %.1f\n", undoPacked, unpack(), undoPacking, redoPacked);
  const imaging::Picture noise = NoisePicture(kWidth, kHeight, imaging::DeviceLayout());
  const double noiseStep = PackedStep(noise);
  std::printf("  budget %.0f MB: a step of noise (nothing packs it) %.1f MB, %d steps fit\n",
              static_cast<double>(h.Budget()) / 1048576.0, noiseStep / 1048576.0,
              static_cast<int>(static_cast<double>(h.Budget()) / noiseStep));
  if (!pagePath) return;
  const imaging::Picture page = imaging::ReadBmpFile(pagePath);
  std::printf("  a step of a page of text %.2f MB, %d steps fit\n", PackedStep(page) / 1048576.0,
              static_cast<int>(static_cast<double>(h.Budget()) / PackedStep(page)));
}

// First of all, on a history of nothing else: 100 effects on a page of text, clicked one
// after another as fast as they go, and the memory after them.
void PageFigures(HWND shown, const char* pagePath) {
  if (!pagePath) return;
  history::History& h = FrmSel->Historia;
  FrmSel->ImgSel.SetAutoSize(true);
  FrmSel->ImgSel.Picture().AssignBitmap(imaging::ReadBmpFile(pagePath));
  UpdateWindow(shown);
  const ResourceFigure before = MeasureProcessResources().privateKb;
  std::vector<double> clicks;
  for (int i = 0; i < 100; ++i)
    clicks.push_back(Ms([&] {
      Click(i % 2 ? FrmSel->SpeedButton5 : FrmSel->SpeedButton4, shown);
      GdiFlush();
    }));
  h.Wait();
  std::printf("100 effects on a %dx%d page of text, one after another\n", kWidth, kHeight);
  std::printf("  click median %.1f ms (the worker's pace); the history %.1f MB in %zu steps, budget %.0f MB\n",
              Median(clicks), static_cast<double>(h.Bytes()) / 1048576.0, h.Undos(),
              static_cast<double>(h.Budget()) / 1048576.0);
  std::printf("  private memory %s KB before, %s KB after\n", before.Text().c_str(),
              MeasureProcessResources().privateKb.Text().c_str());
}

void CopyFigures(const std::function<void()>& hold) {
  hold();
  const imaging::Picture& held = FrmSel->ImgSel.Picture().Bitmap();
  const double copy = Timed(PressCtrlC);
  const double png = Timed([&] { imaging::EncodePng(held); });
  const double dib = Timed([&] { imaging::EncodePackedDib(held); });
  const double pastePng = Pasted(RegisterClipboardFormatW(L"PNG"));
  const double pasteDib = Pasted(CF_DIB);
  std::printf("copy (Ctrl+C) of the %dx%d picture, median of %d, in ms\n", kWidth, kHeight, kRounds);
  std::printf("  Ctrl+C returns: %.1f (goal under 50)\n", copy);
  std::printf("  both formats made at once instead: %.1f (PNG %.1f + bitmap %.1f), %.2fx the copy\n", png + dib, png,
              dib, (png + dib) / copy);
  std::printf("  a paste of the PNG waits %.1f, of the bitmap %.1f\n", pastePng, pasteDib);
}

}  // namespace

int main(int argc, char** argv) {
  const RealProgram program;
  FrmSel->Show();
  FrmGrados->EdtGrados.SetText("35");
  const HWND angle = dynamic_cast<ui::win32::NativeWindow*>(FrmGrados->GetPeer())->Hwnd();
  const HWND shown = dynamic_cast<ui::win32::ControlPeer*>(FrmSel->ImgSel.GetPeer())->Hwnd();
  const imaging::Picture original = NoisePicture(kWidth, kHeight, imaging::DeviceLayout());
  const auto hold = [&] {
    FrmSel->ImgSel.SetAutoSize(true);
    FrmSel->ImgSel.Picture().AssignBitmap(original);
    UpdateWindow(shown);
  };
  const auto repaint = [&] {
    InvalidateRect(shown, nullptr, FALSE);
    UpdateWindow(shown);
  };

  PageFigures(shown, argc > 1 ? argv[1] : nullptr);
  hold();
  const double snapshot =
      Timed([] { FrmSel->ImgSel.Picture().SaveAsBmp(FrmSel->ArchivoSeleccion(), imaging::FileKind::Scratch); });
  const double oneRepaint = Timed(repaint);
  const double frame = Timed([] { ui::Dispatch([] { FrmSel->Comando(false, [] {}); }); });
  const double hold4k = Timed(hold);
  int turn = 0;
  const double resize = Timed([&] {
    ++turn;
    FrmSel->ImgSel.SetBounds({0, 0, turn % 2 ? kHeight : kWidth, turn % 2 ? kWidth : kHeight});
    UpdateWindow(shown);
  });
  const double modal = Timed([&] {
    PostMessageW(angle, WM_CLOSE, 0, 0);
    FrmGrados->ShowModal();
  });

  const Command commands[] = {
      {"black and white", FrmSel->SpeedButton2, [](imaging::Picture& p) { imaging::ReduceColours(p, imaging::PixelFormat::Bit1); }},
      {"grey scale", FrmSel->SpeedButton13, [](imaging::Picture& p) { imaging::GreyScale(p, p.Width(), p.Height()); }},
      {"256 colours", FrmSel->SpeedButton3, [](imaging::Picture& p) { imaging::ReduceColours(p, imaging::PixelFormat::Bit8); }},
      {"negative", FrmSel->SpeedButton4, [](imaging::Picture& p) { imaging::Negativo(p, p); }},
      {"mirror", FrmSel->SpeedButton5, [](imaging::Picture& p) { imaging::EspejoHorizontal(p, p); }},
      {"flip", FrmSel->SpeedButton6, [](imaging::Picture& p) { imaging::EspejoVertical(p, p); }},
      {"quarter turn left", FrmSel->SpeedButton7, [](imaging::Picture& p) { imaging::Rotar90Izquierda(p, p); }},
      {"quarter turn right", FrmSel->SpeedButton8, [](imaging::Picture& p) { imaging::Rotar90Derecha(p, p); }},
      {"turn by 35 degrees", FrmSel->SpeedButton9, [](imaging::Picture& p) {
         imaging::Picture turned;
         imaging::RotarGrados(p, turned, 35);
         p.Assign(std::move(turned));
       }},
  };
  std::printf("editor commands on a %dx%d selection, median of %d, in ms\n", kWidth, kHeight, kRounds);
  std::printf("  (click: to the new picture painted, the history's worker done with the last one;\n");
  std::printf("   goal: imaging + one repaint + 15; over: click - goal)\n");
  std::printf("  snapshot file written (behind the click now): %.1f; one repaint of the picture: %.1f\n", snapshot,
              oneRepaint);
  std::printf("  tools off and on again around nothing: %.1f; a picture assigned: %.1f\n", frame, hold4k);
  std::printf("  the control resized to the turned size: %.1f\n", resize);
  std::printf("  the angle dialog shown and closed: %.1f (taken off the turn by degrees below)\n", modal);
  std::printf("  %-20s %9s %9s %9s %9s\n", "command", "click", "imaging", "goal", "over");
  for (const Command& c : commands) {
    imaging::Picture copy;
    const double work = Timed([&] { copy = original; }, [&] { c.imaging(copy); });
    const bool asksAngle = &c.button == &FrmSel->SpeedButton9;
    // Each click with the worker done with the last: a user's pace, not a burst (the burst
    // is the 100 effects below).
    const double click = Timed([&] { FrmSel->Historia.Wait(); hold(); }, [&] {
      // The angle dialog closed by the first message its own loop takes.
      if (asksAngle) PostMessageW(angle, WM_CLOSE, 0, 0);
      c.button.Click();
      UpdateWindow(shown);
    }) - (asksAngle ? modal : 0.0);
    const double goal = work + oneRepaint + 15.0;
    std::printf("  %-20s %9.1f %9.1f %9.1f %9.1f\n", c.name, click, work, goal, click - goal);
  }
  HistoryFigures(hold, shown, argc > 1 ? argv[1] : nullptr);
  CopyFigures(hold);
  return 0;
}
