#include "process_resources.h"

#include <windows.h>
#include <psapi.h>
#include <winternl.h>

#include <algorithm>
#include <vector>

namespace {

// GDI and USER handle values carry their table index in the low word; a value with the
// high word clear names whatever object holds that index, so every live object answers
// to exactly one such value.
constexpr ULONG_PTR kLastHandleValue = 0xFFFF;

unsigned long long CountGdiObjects() {
  unsigned long long n = 0;
  for (ULONG_PTR v = 1; v <= kLastHandleValue; ++v)
    if (GetObjectType(reinterpret_cast<HGDIOBJ>(v)) != 0) ++n;
  return n;
}

bool IsOurWindow(HWND window) {
  DWORD pid = 0;
  return IsWindow(window) && GetWindowThreadProcessId(window, &pid) && pid == GetCurrentProcessId();
}

bool IsIconOrCursor(HICON icon) {
  ICONINFO info{};
  if (!GetIconInfo(icon, &info)) return false;
  if (info.hbmMask) DeleteObject(info.hbmMask);
  if (info.hbmColor) DeleteObject(info.hbmColor);
  return true;
}

// Windows, menus, icons and cursors: what a window program makes and can forget to free.
// The table holds two values per index (the index is the value less 32, halved), so only
// the even ones are asked, or every object would be counted twice.
unsigned long long CountUserObjects() {
  unsigned long long n = 0;
  for (ULONG_PTR v = 0x20; v <= kLastHandleValue; v += 2) {
    if (IsOurWindow(reinterpret_cast<HWND>(v)) || IsMenu(reinterpret_cast<HMENU>(v)) ||
        IsIconOrCursor(reinterpret_cast<HICON>(v)))
      ++n;
  }
  return n;
}

unsigned long long CountKernelHandles() {
  std::vector<unsigned char> buffer(1 << 16);
  ULONG needed = 0;
  NTSTATUS status;
  while ((status = NtQuerySystemInformation(static_cast<SYSTEM_INFORMATION_CLASS>(16),  // handles of the system
                                            buffer.data(), static_cast<ULONG>(buffer.size()), &needed)) ==
         static_cast<NTSTATUS>(0xC0000004L)) {  // the buffer is too small
    buffer.resize(std::max<std::size_t>(buffer.size() * 2, needed));
  }
  if (status < 0) return 0;
  const auto* info = reinterpret_cast<const SYSTEM_HANDLE_INFORMATION*>(buffer.data());
  const DWORD self = GetCurrentProcessId();
  unsigned long long n = 0;
  for (ULONG i = 0; i < info->Count; ++i)
    if (info->Handle[i].OwnerPid == self) ++n;
  return n;
}

unsigned long long PrivateCommittedKb() {
  unsigned long long bytes = 0;
  MEMORY_BASIC_INFORMATION region{};
  for (auto* at = static_cast<const char*>(nullptr); VirtualQuery(at, &region, sizeof region) == sizeof region;
       at = static_cast<const char*>(region.BaseAddress) + region.RegionSize) {
    if (region.State == MEM_COMMIT && region.Type == MEM_PRIVATE) bytes += region.RegionSize;
  }
  return bytes / 1024;
}

ResourceFigure Either(unsigned long long fromSystem, unsigned long long (*count)()) {
  if (fromSystem != 0) return {fromSystem, false};
  return {count(), true};
}

}  // namespace

ProcessResources MeasureProcessResources() {
  const HANDLE self = GetCurrentProcess();
  DWORD handles = 0;
  GetProcessHandleCount(self, &handles);
  PROCESS_MEMORY_COUNTERS_EX memory{};
  memory.cb = sizeof memory;
  GetProcessMemoryInfo(self, reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&memory), sizeof memory);
  return {Either(GetGuiResources(self, GR_GDIOBJECTS), CountGdiObjects),
          Either(GetGuiResources(self, GR_USEROBJECTS), CountUserObjects), Either(handles, CountKernelHandles),
          Either(memory.PrivateUsage / 1024, PrivateCommittedKb), memory.WorkingSetSize / 1024,
          memory.PagefileUsage / 1024};
}
