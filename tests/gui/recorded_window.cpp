/*
 * Shows a picture that depends only on a count of hundredths of a second, so a recorded frame can
 * be traced back to its moment. At draws the picture for a count and CountIn reads the count back
 * from a picture; both take the cell positions from CellLeft. On screen, a timer calls Tick, which
 * updates count_ from the clock and forces a paint of At(count_). This runs only while the thread
 * dispatches messages, as Pump does.
 */
#include "recorded_window.h"

#include <cstdlib>

#include "ui/win32/picture_dib.h"
#include "win32/handles.h"

namespace {

constexpr wchar_t kClass[] = L"KelvoraTestRecorded";
// The last cell starts at 4 + 15 * 14 = 214 and ends at 226, inside the width of 240.
constexpr int kBits = 16, kCell = 12, kStep = 14, kBlock = 24, kBlockTop = 96;
constexpr UINT_PTR kTimer = 1;

// Colours any true-colour display shows exactly, few enough for a GIF to hold them all.
const imaging::Colour kBack = imaging::MakeColour(250, 250, 250);
const imaging::Colour kOne = imaging::MakeColour(10, 10, 10);
const imaging::Colour kZero = imaging::MakeColour(190, 200, 210);
const imaging::Colour kMoving = imaging::MakeColour(20, 90, 230);

void Fill(imaging::Picture& p, int left, int top, int width, int height, imaging::Colour c) {
  for (int y = top; y < top + height; ++y)
    for (int x = left; x < left + width; ++x) p.SetPixel(x, y, c);
}

int CellLeft(int bit) { return 4 + bit * kStep; }

}  // namespace

imaging::Picture RecordedWindow::At(int count) {
  imaging::Picture p(kWidth, kHeight, imaging::Layout32());
  Fill(p, 0, 0, kWidth, kHeight, kBack);
  // The lowest bit is leftmost: a count of 5 darkens the first and third cells. Only 16 bits are
  // drawn, so the row repeats after 65536 counts, about 11 minutes.
  for (int bit = 0; bit < kBits; ++bit) Fill(p, CellLeft(bit), 4, kCell, kCell, (count >> bit) & 1 ? kOne : kZero);
  // The block moves 2 pixels a count and wraps at 216, which keeps it wholly inside: at count 110
  // it stands at 220 % 216 = 4.
  Fill(p, (count * 2) % (kWidth - kBlock), kBlockTop, kBlock, kBlock, kMoving);
  return p;
}

namespace {

bool Near(imaging::Colour a, imaging::Colour b, int tolerance) {
  const auto off = [&](unsigned x, unsigned y) { return std::abs(static_cast<int>(x) - static_cast<int>(y)) > tolerance; };
  return !off(imaging::RedOf(a), imaging::RedOf(b)) && !off(imaging::GreenOf(a), imaging::GreenOf(b)) &&
         !off(imaging::BlueOf(a), imaging::BlueOf(b));
}

}  // namespace

std::optional<int> RecordedWindow::CountIn(const imaging::Picture& shown, int tolerance) {
  int count = 0;
  for (int bit = 0; bit < kBits; ++bit) {
    // Reads the middle of the cell, (10, 10) for bit 0, away from edges that lossy compression may
    // blur.
    const imaging::Colour c = shown.GetPixel(CellLeft(bit) + kCell / 2, 4 + kCell / 2);
    // The two colours differ by at least 180 in each channel, so a tolerance below 90 cannot match
    // both. A colour near neither rejects the whole picture.
    if (Near(c, kOne, tolerance)) count |= 1 << bit;
    else if (!Near(c, kZero, tolerance)) return std::nullopt;
  }
  return count;
}

RecordedWindow::RecordedWindow(int left, int top) {
  WNDCLASSW wc{};
  wc.lpfnWndProc = &RecordedWindow::Procedure;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.hCursor = LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
  wc.lpszClassName = kClass;
  RegisterClassW(&wc);
  // start_ and count_ have their values before this body runs, so the procedure can use the object
  // during creation.
  window_ = CreateWindowExW(WS_EX_TOOLWINDOW, kClass, L"Grabada", WS_POPUP, left, top, kWidth, kHeight, nullptr,
                            nullptr, wc.hInstance, this);
  ShowWindow(window_, SW_SHOWNORMAL);
  SetTimer(window_, kTimer, 10, nullptr);
  Pump(300);
}

RecordedWindow::~RecordedWindow() {
  if (window_) DestroyWindow(window_);
}

RECT RecordedWindow::OnScreen() const {
  RECT r{};
  GetWindowRect(window_, &r);
  return r;
}

void RecordedWindow::Pump(DWORD milliseconds) const {
  const ULONGLONG end = GetTickCount64() + milliseconds;
  MSG msg;
  do {
    while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) DispatchMessageW(&msg);
    Sleep(2);
  } while (GetTickCount64() < end);
}

void RecordedWindow::Tick() {
  // Taken from the clock, not from the number of ticks: a late timer skips counts but never falls
  // behind. 1234 ms gives 123.
  const int count = static_cast<int>((GetTickCount64() - start_) / 10);
  if (count == count_) return;
  count_ = count;
  InvalidateRect(window_, nullptr, FALSE);
  // Paints at once instead of waiting for the queue to empty, so the screen follows the new count
  // without delay.
  UpdateWindow(window_);
}

LRESULT CALLBACK RecordedWindow::Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
  if (msg == WM_NCCREATE)
    SetWindowLongPtrW(hwnd, GWLP_USERDATA,
                      reinterpret_cast<LONG_PTR>(reinterpret_cast<CREATESTRUCTW*>(lp)->lpCreateParams));
  auto* self = reinterpret_cast<RecordedWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
  // Some messages arrive before WM_NCCREATE has stored the object.
  if (!self) return DefWindowProcW(hwnd, msg, wp, lp);
  switch (msg) {
    case WM_TIMER: self->Tick(); return 0;
    case WM_PAINT: {
      const win::PaintDc paint(hwnd);
      // Draws the stored count, not a fresh clock reading, so the window shows exactly what At
      // gives for one count.
      ui::win32::DrawPicture(paint.Get(), At(self->count_), RECT{0, 0, kWidth, kHeight});
      return 0;
    }
    case WM_ERASEBKGND: return 1;
    default: break;
  }
  return DefWindowProcW(hwnd, msg, wp, lp);
}
