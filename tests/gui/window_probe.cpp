/*
 * Finds windows from their handles or process id, reads their class, text, place and focus, types
 * keys into them and saves the screen as a PNG. Child lookups all start from one enumeration of
 * the descendants of a class, which is then narrowed by text or by position. Top-level windows
 * come from a search by process that takes a caller's test. Nothing is kept between calls, so each
 * answer describes the moment it was asked for.
 */
#include "window_probe.h"

#include <cstdio>
#include <cstdlib>

#include "capture/win32/gdi_grabber.h"
#include "platform/win32/system_services.h"
#include "imaging/file_bytes.h"
#include "imaging/png.h"

namespace {

struct ChildSearch {
  std::wstring className;
  std::vector<HWND> found;
};

BOOL CALLBACK CollectChild(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<ChildSearch*>(lp);
  if (_wcsicmp(ClassOf(hwnd).c_str(), s->className.c_str()) == 0) s->found.push_back(hwnd);
  // Going on after a match is what gathers every descendant instead of the first.
  return TRUE;
}

}  // namespace

std::wstring TextOf(HWND hwnd) {
  // Asked of the window itself: the system's copy of another process's control text
  // is not kept up to date.
  wchar_t text[1024] = {};
  DWORD_PTR copied = 0;
  // A window that does not answer costs about two seconds at most and reads as empty text, like
  // one without a caption. Longer text is cut to 1023 characters and the terminator.
  SendMessageTimeoutW(hwnd, WM_GETTEXT, 1024, reinterpret_cast<LPARAM>(text), SMTO_ABORTIFHUNG, 2000, &copied);
  return text;
}

std::wstring ClassOf(HWND hwnd) {
  wchar_t cls[256] = {};
  GetClassNameW(hwnd, cls, 256);
  return cls;
}

std::vector<HWND> ChildrenOfClass(HWND parent, const std::wstring& className) {
  ChildSearch s{className, {}};
  EnumChildWindows(parent, CollectChild, reinterpret_cast<LPARAM>(&s));
  return s.found;
}

HWND FindChild(HWND parent, const std::wstring& className, const std::wstring& text) {
  for (HWND h : ChildrenOfClass(parent, className))
    if (TextOf(h) == text) return h;
  return nullptr;
}

RECT RectIn(HWND hwnd, HWND reference) {
  RECT r{};
  GetWindowRect(hwnd, &r);
  // The rectangle is passed as two points, its corners, from screen coordinates (null). With the
  // reference's client origin at (100, 50), a left top of (110, 70) becomes (10, 20).
  MapWindowPoints(nullptr, reference, reinterpret_cast<POINT*>(&r), 2);
  return r;
}

HWND ChildAt(HWND parent, const std::wstring& className, POINT client) {
  // The innermost: a panel of the class may hold the one asked for.
  HWND found = nullptr;
  long long smallest = 0;
  for (HWND c : ChildrenOfClass(parent, className)) {
    const RECT r = RectIn(c, parent);
    const long long area = static_cast<long long>(r.right - r.left) * (r.bottom - r.top);
    // A 200 x 100 panel (20000) gives way to a 50 x 20 button inside it (1000); of equal areas the
    // first listed stays.
    if (PtInRect(&r, client) && (!found || area < smallest)) found = c, smallest = area;
  }
  return found;
}

void PressKeys(HWND window, const std::vector<WORD>& keys) {
  SetForegroundWindow(window);
  // SendInput names no window: the keys go to whichever is in front, so the switch gets time to
  // happen.
  Sleep(200);
  for (const WORD key : keys) {
    INPUT press[2] = {};
    press[0].type = press[1].type = INPUT_KEYBOARD;
    press[0].ki.wVk = press[1].ki.wVk = key;
    press[1].ki.dwFlags = KEYEVENTF_KEYUP;
    SendInput(2, press, sizeof(INPUT));
    Sleep(150);
  }
}

HWND VisibleWindowOf(DWORD pid, const std::function<bool(HWND)>& wanted) {
  struct Search {
    DWORD pid;
    const std::function<bool(HWND)>& wanted;
    HWND found;
  } s{pid, wanted, nullptr};
  EnumWindows(
      [](HWND w, LPARAM lp) -> BOOL {
        auto* search = reinterpret_cast<Search*>(lp);
        DWORD owner = 0;
        GetWindowThreadProcessId(w, &owner);
        // The caller's test runs last, so it sees only visible windows of this process.
        if (owner != search->pid || !IsWindowVisible(w) || !search->wanted(w)) return TRUE;
        search->found = w;
        return FALSE;
      },
      reinterpret_cast<LPARAM>(&s));
  return s.found;
}

std::string DescribeWindowsOf(DWORD pid) {
  std::string out = "screen " + std::to_string(GetSystemMetrics(SM_CXSCREEN)) + "x" +
                    std::to_string(GetSystemMetrics(SM_CYSCREEN)) +
                    (FindWindowW(L"Shell_TrayWnd", nullptr) ? ", task bar" : ", no task bar");
  const HWND foreground = GetForegroundWindow();
  // Refusing every window makes the search visit them all; its null result is not needed.
  VisibleWindowOf(pid, [&](HWND w) {
    const auto narrow = [](const std::wstring& t) { return std::string(t.begin(), t.end()); };
    out += "; " + narrow(ClassOf(w)) + " \"" + narrow(TextOf(w)) + "\"";
    if (!IsWindowEnabled(w)) out += " disabled";
    if (w == foreground) out += " foreground";
    return false;
  });
  return out;
}

bool InMenuMode(HWND window) {
  GUITHREADINFO info{};
  // GetGUIThreadInfo fails unless the size is filled in first.
  info.cbSize = sizeof info;
  return GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info) && (info.flags & GUI_INMENUMODE) != 0;
}

void OpenHelpItem(HWND main, int down) {
  // Ayuda is the fifth menu; its submenu opens on its first item, and a move down skips
  // the separator.
  std::vector<WORD> keys = {VK_F10, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_RIGHT, VK_DOWN};
  // With `down` 2, VK_DOWN is sent three times: once to open the submenu, twice to move. The count
  // is cast to unsigned, so `down` must not be negative.
  keys.insert(keys.end(), static_cast<std::size_t>(down), VK_DOWN);
  keys.push_back(VK_RETURN);
  PressKeys(main, keys);
}

void SaveScreenshot(const std::string& name) {
  const char* folder = std::getenv("KELVORA_SCREENSHOTS");
  if (folder == nullptr || *folder == '\0') return;
  // Every monitor, as the user sees them side by side.
  const int left = GetSystemMetrics(SM_XVIRTUALSCREEN), top = GetSystemMetrics(SM_YVIRTUALSCREEN);
  const imaging::Picture screen = capture::GdiGrabber().Copiar(
      {left, top, left + GetSystemMetrics(SM_CXVIRTUALSCREEN), top + GetSystemMetrics(SM_CYVIRTUALSCREEN)});
  if (screen.Empty()) std::fprintf(stderr, "screenshot %s: the screen gave no picture\n", name.c_str());
  imaging::WriteFileBytes(std::string(folder) + "/" + name + ".png", imaging::EncodePng(screen));
}

HWND FocusOf(HWND window) {
  GUITHREADINFO info{};
  info.cbSize = sizeof info;
  GetGUIThreadInfo(GetWindowThreadProcessId(window, nullptr), &info);
  // Null when the query fails or no window of that thread has the focus.
  return info.hwndFocus;
}
