#include "system_clipboard.h"

#include <cstring>
#include <cwchar>
#include <exception>

#include "win32/handles.h"
#include "win32/system_error.h"
#include "win32/wide_string.h"

namespace platform::win32 {

namespace {

UINT PngFormat() {
  static const UINT format = RegisterClipboardFormatW(L"PNG");
  return format;
}

// The clipboard open for this thread while the object lives. Another program may hold it
// for a moment (a clipboard viewer reading what changed): it is asked again a few times.
class ClipboardOpen {
 public:
  explicit ClipboardOpen(HWND owner) {
    for (int attempt = 0; attempt < 10 && !open_; ++attempt) {
      if (attempt > 0) Sleep(10);
      open_ = OpenClipboard(owner) != FALSE;
    }
  }
  ~ClipboardOpen() {
    if (open_) CloseClipboard();
  }
  ClipboardOpen(const ClipboardOpen&) = delete;
  ClipboardOpen& operator=(const ClipboardOpen&) = delete;
  explicit operator bool() const { return open_; }

 private:
  bool open_ = false;
};

// Hands the bytes to the clipboard as the format; the clipboard owns the memory once it
// takes it.
void SetBytes(UINT format, const std::vector<std::uint8_t>& bytes) {
  win::UniqueGlobal memory(GlobalAlloc(GMEM_MOVEABLE, bytes.size()));
  if (!memory.Get()) return;
  {
    const win::GlobalLockGuard lock(memory.Get());
    if (!lock.Bytes()) return;
    std::memcpy(lock.Bytes(), bytes.data(), bytes.size());
  }
  if (SetClipboardData(format, memory.Get())) memory.Release();
}

std::optional<std::vector<std::uint8_t>> BytesOf(UINT format) {
  const HANDLE data = GetClipboardData(format);
  if (!data) return std::nullopt;
  const win::GlobalLockGuard lock(data);
  if (!lock.Bytes()) return std::nullopt;
  return std::vector<std::uint8_t>(lock.Bytes(), lock.Bytes() + GlobalSize(data));
}

// A device bitmap's pixels as a packed DIB of 32-bit rows, bottom-up; its fourth byte is
// not alpha.
std::optional<std::vector<std::uint8_t>> DibOfBitmap() {
  const auto bitmap = static_cast<HBITMAP>(GetClipboardData(CF_BITMAP));
  BITMAP size{};
  if (!bitmap || !GetObjectW(bitmap, sizeof size, &size) || size.bmWidth <= 0 || size.bmHeight <= 0)
    return std::nullopt;
  BITMAPINFOHEADER header{sizeof header, size.bmWidth, size.bmHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
  const std::size_t pixels = 4 * static_cast<std::size_t>(size.bmWidth) * static_cast<std::size_t>(size.bmHeight);
  std::vector<std::uint8_t> bytes(sizeof header + pixels);
  const win::ScreenDc screen;
  if (!GetDIBits(screen.Get(), bitmap, 0, static_cast<UINT>(size.bmHeight), bytes.data() + sizeof header,
                 reinterpret_cast<BITMAPINFO*>(&header), DIB_RGB_COLORS))
    return std::nullopt;
  std::memcpy(bytes.data(), &header, sizeof header);
  return bytes;
}

}  // namespace

class SystemClipboard::OwnerWindow {
 public:
  OwnerWindow() {
    static const ATOM windowClass = [] {
      WNDCLASSW c{};
      c.lpfnWndProc = Procedure;
      c.hInstance = GetModuleHandleW(nullptr);
      c.lpszClassName = L"KelvoraClipboardOwner";
      return RegisterClassW(&c);
    }();
    if (!windowClass) win::FailWithLastError();
    hwnd_ = CreateWindowExW(0, L"KelvoraClipboardOwner", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                            GetModuleHandleW(nullptr), nullptr);
    if (!hwnd_) win::FailWithLastError();
    SetWindowLongPtrW(hwnd_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
  }
  // Whatever is still offered is made now, while the window can answer.
  ~OwnerWindow() { DestroyWindow(hwnd_); }
  OwnerWindow(const OwnerWindow&) = delete;
  OwnerWindow& operator=(const OwnerWindow&) = delete;

  HWND Hwnd() const { return hwnd_; }
  void Offer(Render dib, Render png) {
    dib_ = std::move(dib);
    png_ = std::move(png);
  }

 private:
  static LRESULT CALLBACK Procedure(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    auto* self = reinterpret_cast<OwnerWindow*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    return self ? self->Handle(msg, wp, lp) : DefWindowProcW(hwnd, msg, wp, lp);
  }

  LRESULT Handle(UINT msg, WPARAM wp, LPARAM lp) {
    switch (msg) {
      case WM_RENDERFORMAT:
        Make(static_cast<UINT>(wp));
        return 0;
      case WM_RENDERALLFORMATS: {
        const ClipboardOpen open(hwnd_);
        if (open && GetClipboardOwner() == hwnd_) {
          Make(PngFormat());
          Make(CF_DIB);
        }
        return 0;
      }
      case WM_DESTROYCLIPBOARD:
        // Another copy took the clipboard: the picture kept for it is let go.
        Offer(nullptr, nullptr);
        return 0;
      default: return DefWindowProcW(hwnd_, msg, wp, lp);
    }
  }

  // The format made and handed over. A picture that cannot be made (no memory) leaves the
  // asking program without it, as the system does for a format it cannot give.
  void Make(UINT format) {
    const Clipboard::Render* make = format == CF_DIB ? &dib_ : format == PngFormat() ? &png_ : nullptr;
    if (!make || !*make) return;
    try {
      SetBytes(format, (*make)());
    } catch (const std::exception&) {
    }
  }

  HWND hwnd_ = nullptr;
  Clipboard::Render dib_, png_;
};

SystemClipboard::SystemClipboard() = default;

SystemClipboard::~SystemClipboard() = default;

void SystemClipboard::PutPicture(Render dib, Render png) {
  if (!owner_) owner_ = std::make_unique<OwnerWindow>();
  const ClipboardOpen open(owner_->Hwnd());
  if (!open || !EmptyClipboard()) win::FailWithLastError();
  // After emptying: the clipboard's last owner, this window too, has let its picture go.
  owner_->Offer(std::move(dib), std::move(png));
  // The PNG first: programs that look through the formats in order take it first.
  SetClipboardData(PngFormat(), nullptr);
  SetClipboardData(CF_DIB, nullptr);
}

bool SystemClipboard::HasPicture() {
  for (const UINT format : {PngFormat(), static_cast<UINT>(CF_DIBV5), static_cast<UINT>(CF_DIB),
                            static_cast<UINT>(CF_BITMAP)})
    if (IsClipboardFormatAvailable(format)) return true;
  return false;
}

std::optional<ClipboardPicture> SystemClipboard::Picture() {
  const ClipboardOpen open(owner_ ? owner_->Hwnd() : nullptr);
  if (!open) win::FailWithLastError();
  if (IsClipboardFormatAvailable(PngFormat())) {
    if (auto bytes = BytesOf(PngFormat())) return ClipboardPicture{ClipboardFormat::Png, std::move(*bytes)};
  }
  for (const UINT format : {static_cast<UINT>(CF_DIBV5), static_cast<UINT>(CF_DIB)}) {
    if (!IsClipboardFormatAvailable(format)) continue;
    if (auto bytes = BytesOf(format)) return ClipboardPicture{ClipboardFormat::PackedDib, std::move(*bytes)};
  }
  if (IsClipboardFormatAvailable(CF_BITMAP)) {
    if (auto bytes = DibOfBitmap()) return ClipboardPicture{ClipboardFormat::PackedDib, std::move(*bytes)};
  }
  return std::nullopt;
}

bool SystemClipboard::PutText(const std::string& text) {
  if (!owner_) owner_ = std::make_unique<OwnerWindow>();
  const ClipboardOpen open(owner_->Hwnd());
  if (!open || !EmptyClipboard()) return false;
  const std::wstring wide = win::Wide(text);
  std::vector<std::uint8_t> bytes((wide.size() + 1) * sizeof(wchar_t), 0);
  std::memcpy(bytes.data(), wide.data(), wide.size() * sizeof(wchar_t));
  SetBytes(CF_UNICODETEXT, bytes);
  return IsClipboardFormatAvailable(CF_UNICODETEXT) != FALSE;
}

std::optional<std::string> SystemClipboard::Text() {
  if (!IsClipboardFormatAvailable(CF_UNICODETEXT)) return std::nullopt;
  const ClipboardOpen open(owner_ ? owner_->Hwnd() : nullptr);
  if (!open) win::FailWithLastError();
  const auto bytes = BytesOf(CF_UNICODETEXT);
  if (!bytes) return std::nullopt;
  // Up to its terminating zero, whatever the block's rounded size.
  std::wstring text(bytes->size() / sizeof(wchar_t), L'\0');
  std::memcpy(text.data(), bytes->data(), text.size() * sizeof(wchar_t));
  text.resize(std::wcslen(text.c_str()));
  return win::Utf8(text);
}

}  // namespace platform::win32
