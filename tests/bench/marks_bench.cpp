// The editor's marks on a 3840x2160 picture in the Windows build, with the real windows:
// the time from a mouse move dragging a mark to the mark repainted (goal 8 ms, as the
// rubber band's), beside one repaint of the whole picture; 50 marks of every kind drawn
// into the picture (goal 50 ms); and a save with those 50 marks beside the same save
// without them (goal 1.10x), in BMP and in PNG.
// Run: build/windows/wine-run build/windows/bin/marks_bench.exe [page.bmp] (on a display).
#include <windows.h>

#include <cstdio>
#include <string>
#include <vector>

#include "forms/UPrinc.h"
#include "forms/USel.h"
#include "imaging/bmp.h"
#include "imaging/png.h"
#include "marks/drawing.h"
#include "marks/preparation.h"
#include "noise_picture.h"
#include "real_program.h"
#include "timing.h"
#include "ui/win32/control_peer.h"

namespace {

constexpr int kWidth = 3840, kHeight = 2160, kRounds = 7, kMoves = 100;

// Ten marks of each of five places, every kind among them, spread over the picture.
marks::Marks FiftyMarks(const imaging::Picture& picture, const marks::Makers& makers) {
  const marks::Kind kinds[] = {marks::Kind::Arrow, marks::Kind::Line,  marks::Kind::Rectangle, marks::Kind::Ellipse,
                               marks::Kind::Highlighter, marks::Kind::Text, marks::Kind::Step, marks::Kind::Cover,
                               marks::Kind::Pixelate, marks::Kind::Arrow};
  marks::Marks all;
  for (int i = 0; i < 50; ++i) {
    marks::Mark m;
    m.kind = kinds[i % 10];
    const int x = 60 + (i % 10) * 370, y = 60 + (i / 10) * 420;
    m.from = {x, y};
    m.to = {x + 300, y + 200};
    m.text = "Paso " + std::to_string(i) + ": pulse Aceptar";
    m.number = i + 1;
    marks::Prepare(m, picture, all, makers);
    all.push_back(std::move(m));
  }
  return all;
}

}  // namespace

int main(int argc, char** argv) {
  RealProgram program;
  // As large as the screen lets it, so that the drag and the repaint show at their size.
  FrmSel->SetClientSize(1880, 1000);
  FrmSel->Show();
  const HWND shown = dynamic_cast<ui::win32::ControlPeer*>(FrmSel->ImgSel.GetPeer())->Hwnd();
  const imaging::Picture original =
      argc > 1 ? imaging::ReadBmpFile(argv[1]) : NoisePicture(kWidth, kHeight, imaging::DeviceLayout());
  FrmSel->ImgSel.SetAutoSize(true);
  FrmSel->ImgSel.Picture().AssignBitmap(original);
  UpdateWindow(shown);
  const marks::Makers makers{[&](const std::string& t, int h) { return program.system.text.Draw(t, h); },
                             [&](std::uint8_t* b, std::size_t n) { program.system.random.Fill(b, n); }};
  const marks::Marks fifty = FiftyMarks(original, makers);

  // Drawn into a copy of the picture, as a command or a save draws them.
  std::vector<double> draws;
  for (int i = 0; i < kRounds; ++i) {
    imaging::Picture copy = original;
    draws.push_back(Ms([&] { marks::DrawMarks(copy, fifty); }));
  }

  // A rectangle dragged across the picture among the fifty.
  FrmSel->Marcado.Restore(fifty);
  FrmSel->ElegirMarcador(marks::Tool::Rectangle);
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 100, 100);
  FrmSel->ImgSel.MouseMove({true}, 500, 400);
  FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, 500, 400);
  FrmSel->ElegirMarcador(marks::Tool::Select);
  UpdateWindow(shown);
  FrmSel->ImgSel.MouseDown(ui::MouseButton::Left, 100, 200);  // its left edge
  std::vector<double> moves;
  for (int i = 1; i <= kMoves; ++i)
    moves.push_back(Ms([&] {
      FrmSel->ImgSel.MouseMove({true}, 100 + 7 * i, 200 + 3 * i);
      UpdateWindow(shown);
      GdiFlush();
    }));
  FrmSel->ImgSel.MouseUp(ui::MouseButton::Left, 100 + 7 * kMoves, 200 + 3 * kMoves);
  std::vector<double> repaints;
  for (int i = 0; i < kRounds; ++i)
    repaints.push_back(Ms([&] {
      InvalidateRect(shown, nullptr, FALSE);
      UpdateWindow(shown);
      GdiFlush();
    }));

  // A quick save with the marks and without them, as the editor's button makes it (but for
  // its closing message): the picture with its marks drawn in, then its file.
  const std::string path = FrmSel->ArchivoSeleccion() + ".marcas";
  const auto saveTime = [&](bool withMarks, int format) {
    FrmPrinc->RgFormato.SetItemIndex(format);
    std::vector<double> ms;
    for (int i = 0; i < kRounds; ++i)
      ms.push_back(Ms([&] {
        if (withMarks) {
          FrmSel->ConMarcas([&](const imaging::Picture& p) { GuardarEn(path, p, FrmPrinc->RgFormato.ItemIndex(), false); });
        } else {
          GuardarEn(path, FrmSel->ImgSel.Picture().Bitmap(), FrmPrinc->RgFormato.ItemIndex(), false);
        }
      }));
    return Median(ms);
  };
  const double bmpWith = saveTime(true, 0), bmpWithout = saveTime(false, 0);
  const double pngWith = saveTime(true, 2), pngWithout = saveTime(false, 2);
  DeleteFileA(path.c_str());
  std::vector<double> copies;
  for (int i = 0; i < kRounds; ++i) copies.push_back(Ms([&] { const imaging::Picture copy = original; }));

  std::printf("marks on a %dx%d %s, in ms\n", original.Width(), original.Height(), argc > 1 ? "page of text" : "noise picture");
  std::printf("  drag a rectangle among 50 marks: move to repainted mark %.2f median, %.2f at the 95th (goal 8);"
              " one whole repaint %.1f\n", Median(moves), Percentile(moves, 95), Median(repaints));
  std::printf("  50 marks of every kind drawn into the picture: %.1f median of %d (goal 50); a copy of the picture %.1f\n",
              Median(draws), kRounds, Median(copies));
  std::printf("  save with the 50 marks / without: BMP %.1f / %.1f = %.2fx, PNG %.1f / %.1f = %.2fx (goal 1.10x)\n",
              bmpWith, bmpWithout, bmpWith / bmpWithout, pngWith, pngWithout, pngWith / pngWithout);
  return 0;
}
