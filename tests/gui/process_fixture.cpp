/*
 * Runs the program as a separate process and drives it from outside through its window captions
 * and classes. Start fills in the process information that the other methods rely on, so it comes
 * first. Windows are found by polling the desktop's top-level windows, and the end of the process
 * by waiting on its handle.
 */
#include "process_fixture.h"

#include <vector>

namespace {

std::wstring ExeBesideTest() {
  std::vector<wchar_t> buf(MAX_PATH);
  for (;;) {
    const DWORD n = GetModuleFileNameW(nullptr, buf.data(), static_cast<DWORD>(buf.size()));
    // A result equal to the buffer size means the path was cut short, so the buffer doubles, from
    // 260 to 520 and so on, until the path fits.
    if (n < buf.size()) {
      std::wstring path(buf.data(), n);
      return path.substr(0, path.find_last_of(L"\\/") + 1) + L"kelvora.exe";
    }
    buf.resize(buf.size() * 2);
  }
}

struct Search {
  DWORD pid;
  const std::wstring* caption;
  const wchar_t* className;
  HWND found;
};

// Returning TRUE moves the enumeration on to the next window; FALSE stops it at the first match.
BOOL CALLBACK MatchWindow(HWND hwnd, LPARAM lp) {
  auto* s = reinterpret_cast<Search*>(lp);
  DWORD pid = 0;
  GetWindowThreadProcessId(hwnd, &pid);
  if (pid != s->pid || !IsWindowVisible(hwnd)) return TRUE;
  if (s->className) {
    wchar_t cls[256] = {};
    GetClassNameW(hwnd, cls, 256);
    if (std::wstring(cls) != s->className) return TRUE;
  }
  wchar_t text[256] = {};
  GetWindowTextW(hwnd, text, 256);
  if (*s->caption != text) return TRUE;
  s->found = hwnd;
  return FALSE;
}

}  // namespace

KelvoraProcess::~KelvoraProcess() {
  if (info_.hProcess == nullptr) return;
  // A program still running when the test ends is killed with exit code 99.
  if (WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT) TerminateProcess(info_.hProcess, 99);
  CloseHandle(info_.hThread);
  CloseHandle(info_.hProcess);
}

bool KelvoraProcess::Start() {
  // CreateProcessW may write to its command line, hence a modifiable string; the quotes keep a
  // path with spaces in one piece.
  std::wstring cmd = L"\"" + ExeBesideTest() + L"\"";
  STARTUPINFOW si{};
  si.cb = sizeof si;
  return CreateProcessW(nullptr, cmd.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &si,
                        &info_) != 0;
}

HWND KelvoraProcess::WaitForWindow(const std::wstring& caption, DWORD timeoutMs, const wchar_t* className) const {
  const ULONGLONG end = GetTickCount64() + timeoutMs;
  // Looks once before checking the time, so a timeout of 0 still makes one search, as CloseAndWait
  // needs.
  do {
    Search s{info_.dwProcessId, &caption, className, nullptr};
    EnumWindows(MatchWindow, reinterpret_cast<LPARAM>(&s));
    if (s.found != nullptr) return s.found;
    Sleep(50);
  } while (GetTickCount64() < end);
  return nullptr;
}

bool KelvoraProcess::Running() const {
  return info_.hProcess != nullptr && WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT;
}

bool KelvoraProcess::CloseAndWait(HWND main, DWORD* status) {
  PostMessageW(main, WM_CLOSE, 0, 0);
  // Alternates 100 ms waits for the exit with a look for the question, for about 20 seconds. The
  // click is posted, so this loop does not block on its handling.
  for (int waited = 0; waited < 20000; waited += 100) {
    if (WaitForExit(status, 100)) return true;
    if (const HWND ask = WaitForWindow(L"Kelvora", 0, L"#32770"))
      if (const HWND yes = FindWindowExW(ask, nullptr, L"Button", L"&S\u00ED")) PostMessageW(yes, BM_CLICK, 0, 0);
  }
  return false;
}

bool KelvoraProcess::WaitForExit(DWORD* status, DWORD timeoutMs) {
  if (WaitForSingleObject(info_.hProcess, timeoutMs) != WAIT_OBJECT_0) return false;
  return GetExitCodeProcess(info_.hProcess, status) != 0;
}
