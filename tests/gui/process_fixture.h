// Starts kelvora.exe (found beside the running test) and waits for its windows.
#pragma once
#include <windows.h>

#include <string>

class KelvoraProcess {
 public:
  KelvoraProcess() = default;
  KelvoraProcess(const KelvoraProcess&) = delete;
  KelvoraProcess& operator=(const KelvoraProcess&) = delete;
  ~KelvoraProcess();

  bool Start();
  // The visible top-level window of this process with the given caption (and class, when
  // one is given), or null after a timeout.
  HWND WaitForWindow(const std::wstring& caption, DWORD timeoutMs = 20000, const wchar_t* className = nullptr) const;
  bool Running() const;
  DWORD Id() const { return info_.dwProcessId; }
  bool WaitForExit(DWORD* status, DWORD timeoutMs = 20000);
  // Closes the main window as its close box does, says "Sí" if the program asks about
  // work left in its editor, and waits for the end.
  bool CloseAndWait(HWND main, DWORD* status);

 private:
  PROCESS_INFORMATION info_{};
};
