// The editor's history in the real exe, with the X server's keyboard and mouse: three
// tools taken back by three Ctrl+Z and brought back by three Ctrl+Y, exactly (read back
// through a quick save to BMP); one Ctrl+Z after two pen strokes leaves the first; and the
// items' states in the open menu.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "capture/win32/gdi_grabber.h"
#include "capture_fixture.h"
#include "imaging/bmp.h"
#include "user_input.h"
#include "win32/wide_string.h"
#include "window_probe.h"
#include "x_input.h"

namespace {

constexpr POINT kTools{339 + 12, 24};
constexpr POINT kEffects{339 + 12, 144};

// The middle of a tool button of the editor, on the screen.
POINT ToolAt(HWND editor, POINT panel, int left, int top) {
  POINT at{panel.x + left + 11, panel.y + top + 11};
  ClientToScreen(editor, &at);
  return at;
}

class EditorHistory : public CaptureSave {
 protected:
  // The editor's picture as its quick save writes it in BMP.
  std::vector<imaging::Colour> Saved(HWND editor) {
    const std::string path = TempFolder() + "historia.bmp";
    Type(ChildrenOfClass(editor, L"Edit").front(), win::Wide(path));
    Click(FindChild(editor, L"Button", L"Guardado Rapido"));
    EXPECT_EQ(AnswerMessage(app), L"Proceso Finalizado.");
    pattern.Pump(300);
    const imaging::Picture p = imaging::ReadBmpFile(path);
    std::vector<imaging::Colour> pixels{static_cast<imaging::Colour>(p.Width()), static_cast<imaging::Colour>(p.Height())};
    for (int y = 0; y < p.Height(); ++y)
      for (int x = 0; x < p.Width(); ++x) pixels.push_back(p.GetPixel(x, y));
    return pixels;
  }
  void Keys(const std::string& keys) {
    XKeys(keys);
    pattern.Pump(500);
  }
};

// Whether the first items of the editor's "Edicion" menu are greyed, seen in the open
// menu (another program's menu cannot be asked under Wine): an item's text is a band of
// rows unlike the menu's face, drawn in the menu's text colour (or the highlight's, on
// the highlighted item) unless greyed.
std::vector<bool> GreyedInTheOpenMenu(const PatternWindow& pump, std::size_t count) {
  XKeys("F10 Right Down");
  pump.Pump(300);

  std::vector<bool> greyed;
  const HWND menu = FindWindowW(L"#32768", nullptr);
  RECT r{};
  if (menu && IsWindowVisible(menu) && GetWindowRect(menu, &r)) {
    capture::GdiGrabber grabber;
    const imaging::Picture shot = grabber.Copiar({r.left, r.top, r.right, r.bottom});
    const COLORREF face = GetSysColor(COLOR_MENU), text = GetSysColor(COLOR_MENUTEXT);
    const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT), highlightText = GetSysColor(COLOR_HIGHLIGHTTEXT);
    bool inBand = false, shown = false;  // shown: the band's text is not greyed
    for (int y = 4; y < shot.Height() - 4 && greyed.size() < count; ++y) {
      bool any = false, dark = false, lit = false, light = false;
      for (int x = 4; x < shot.Width() - 4; ++x) {
        const imaging::Colour c = shot.GetPixel(x, y);
        any = any || c != face;
        dark = dark || c == text;
        lit = lit || c == highlight;
        light = light || c == highlightText;
      }
      if (any) shown = shown || dark || (lit && light);
      if (inBand && !any) greyed.push_back(!shown);
      if (!any) shown = false;
      inBand = any;
    }
  }
  XKeys("Escape Escape Escape");
  pump.Pump(300);
  return greyed;
}

}  // namespace

TEST_F(EditorHistory, ThreeToolsBackAndForthAndAPenStroke) {
  Click(FindChild(main, L"Button", L".BMP"));
  const HWND editor = CutThePattern();
  ASSERT_NE(editor, nullptr);
  const auto cut = Saved(editor);
  EXPECT_EQ(GreyedInTheOpenMenu(pattern, 2), (std::vector<bool>{true, true})) << "nothing to undo or redo";

  // Negative, mirror, a quarter turn left: with the X server's mouse, which gives the
  // editor the X keyboard too.
  for (const POINT tool : {POINT{80, 8}, POINT{8, 40}, POINT{56, 40}}) {
    XClickAt(ToolAt(editor, kEffects, tool.x, tool.y));
    pattern.Pump(300);
  }
  const auto last = Saved(editor);
  ASSERT_NE(last, cut);
  EXPECT_EQ(GreyedInTheOpenMenu(pattern, 2), (std::vector<bool>{false, true}));
  Keys("ctrl+z ctrl+z ctrl+z");
  EXPECT_EQ(Saved(editor), cut) << "three Ctrl+Z give the cut exactly";
  EXPECT_EQ(GreyedInTheOpenMenu(pattern, 2), (std::vector<bool>{true, false}));
  Keys("ctrl+y ctrl+y ctrl+y");
  EXPECT_EQ(Saved(editor), last) << "three Ctrl+Y give the last picture exactly";

  // The pen on; two strokes; one Ctrl+Z leaves the first.
  const auto pen = [&] {
    Click(ChildAt(editor, L"KelvoraImage", POINT{kTools.x + 9 + 11, kTools.y + 56 + 11}));
    pattern.Pump(300);
  };
  const POINT origin = OnScreen(EditorPicture(editor), {0, 0});
  pen();
  // Below the test's own pattern window, which stays in front of everything.
  DragWithMouse({origin.x + 10, origin.y + 100}, {origin.x + 100, origin.y + 100}, [] {});
  pattern.Pump(300);
  pen();  // off, for the quick save
  const auto first = Saved(editor);
  ASSERT_NE(first, last);
  pen();
  DragWithMouse({origin.x + 10, origin.y + 150}, {origin.x + 100, origin.y + 150}, [] {});
  pattern.Pump(300);
  Keys("ctrl+z");
  pen();
  EXPECT_EQ(Saved(editor), first) << "one Ctrl+Z takes back the second stroke";
}
