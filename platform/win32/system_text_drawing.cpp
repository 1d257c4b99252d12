/*
 * The text is measured before it is drawn, because the bitmap has to be made at its final size,
 * and then one byte of each drawn pixel is copied out as the coverage. Font and bitmap share one
 * memory DC, and each guard is declared after the object it selects, so it ends first.
 */
#include "system_text_drawing.h"

#include <windows.h>

#include <algorithm>
#include <cstring>
#include <new>

#include "win32/handles.h"
#include "win32/wide_string.h"

namespace platform::win32 {

namespace {

win::GdiObject<HFONT> MessageFont(int height) {
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0);
  LOGFONTW font = metrics.lfMessageFont;
  // Negative asks for the height of the characters, not of the line's cell; zero would let GDI
  // pick a default size.
  font.lfHeight = -std::max(height, 1);
  font.lfWidth = 0;
  // Grey levels only: ClearType's coloured fringes would be saved into the picture.
  font.lfQuality = ANTIALIASED_QUALITY;
  return win::GdiObject<HFONT>(CreateFontIndirectW(&font));
}

}  // namespace

imaging::Coverage SystemTextDrawing::Draw(const std::string& text, int height) {
  const std::wstring wide = win::Wide(text);
  const win::MemoryDc dc(nullptr);
  const win::GdiObject<HFONT> font = MessageFont(height);
  const win::SelectGuard selectFont(dc.Get(), font.Get());
  RECT size{0, 0, 0, 0};
  // A trailing empty line still takes its room: the caret of a text being typed goes there.
  const std::wstring measured = wide.empty() || wide.back() == L'\n' ? wide + L" " : wide;
  DrawTextW(dc.Get(), measured.c_str(), -1, &size, DT_CALCRECT | DT_NOPREFIX | DT_EXPANDTABS);
  imaging::Coverage coverage{std::max<int>(size.right, 1), std::max<int>(size.bottom, 1), {}};
  BITMAPINFO info{};
  // The negative height puts the top row first, as the coverage has it.
  info.bmiHeader = {sizeof(BITMAPINFOHEADER), coverage.width, -coverage.height, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  void* bits = nullptr;
  const win::GdiObject<HBITMAP> bitmap(CreateDIBSection(dc.Get(), &info, DIB_RGB_COLORS, &bits, nullptr, 0));
  if (!bitmap || !bits) throw std::bad_alloc();
  const win::SelectGuard selectBitmap(dc.Get(), bitmap.Get());
  std::memset(bits, 0, static_cast<std::size_t>(coverage.width) * coverage.height * 4);
  SetTextColor(dc.Get(), RGB(255, 255, 255));
  SetBkMode(dc.Get(), TRANSPARENT);
  RECT area{0, 0, coverage.width, coverage.height};
  DrawTextW(dc.Get(), wide.c_str(), -1, &area, DT_NOPREFIX | DT_EXPANDTABS);
  // GDI may batch its drawing, so it is finished before the bits are read directly.
  GdiFlush();
  const auto* pixels = static_cast<const std::uint8_t*>(bits);
  coverage.values.resize(static_cast<std::size_t>(coverage.width) * coverage.height);
  // Rows of 32-bit pixels have no padding: at width 10, pixel (3, 2) is i = 23, its green at byte
  // 93.
  for (std::size_t i = 0; i < coverage.values.size(); ++i) coverage.values[i] = pixels[4 * i + 1];
  return coverage;
}

}  // namespace platform::win32
