#include "file_commit.h"

#include <windows.h>

#include <algorithm>


namespace platform::win32 {

namespace {

std::error_code LastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

// Someone else has one of the two files open for a moment: a virus scanner or the search
// indexer reading a fresh file on Windows, Wine itself just after our close. Both files
// are then still as they were, so the same call can be made again.
bool HeldForAMoment(const std::error_code& failed) {
  switch (static_cast<DWORD>(failed.value())) {
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
    case ERROR_UNABLE_TO_REMOVE_REPLACED:
      return true;
    default:
      return false;
  }
}

// How long a file held by someone else is waited for, in all: what the system's own tools
// allow a scanner, well under what a user notices as a slow save.
constexpr DWORD kLongestWait = 500;

std::error_code CommitOnce(const std::filesystem::path& written, const std::filesystem::path& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
    return LastError();
  }
  if (!ReplaceFileW(target.c_str(), written.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    const std::error_code failed = LastError();
    // The old file is gone already and the new one still has its temporary name: give it
    // the user's name now, or the caller's clean-up would remove the only copy left. A
    // new file still held by someone fails that with a sharing violation, which is waited
    // for like any other; the next pass, finding no file at the name, moves it there.
    if (static_cast<DWORD>(failed.value()) == ERROR_UNABLE_TO_MOVE_REPLACEMENT) {
      if (MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
      return LastError();
    }
    return failed;
  }
  // Windows keeps them by itself; Wine's replace call does not, so they are set again.
  if (GetFileAttributesW(target.c_str()) != attributes) SetFileAttributesW(target.c_str(), attributes);
  return {};
}

}  // namespace

std::error_code CommitWithReplaceFile(const std::filesystem::path& written, const std::filesystem::path& target) {
  const ULONGLONG start = GetTickCount64();
  DWORD pause = 5;
  for (;;) {
    const std::error_code result = CommitOnce(written, target);
    if (!result || !HeldForAMoment(result)) return result;
    const ULONGLONG waited = GetTickCount64() - start;
    if (waited >= kLongestWait) return result;
    Sleep(static_cast<DWORD>(std::min<ULONGLONG>(pause, kLongestWait - waited)));
    pause = std::min<DWORD>(pause * 2, 80);
  }
}

}  // namespace platform::win32
