#include "file_commit.h"

#include <windows.h>


namespace platform::win32 {

namespace {

std::error_code LastError() { return {static_cast<int>(GetLastError()), std::system_category()}; }

}  // namespace

std::error_code CommitWithReplaceFile(const std::filesystem::path& written, const std::filesystem::path& target) {
  const DWORD attributes = GetFileAttributesW(target.c_str());
  if (attributes == INVALID_FILE_ATTRIBUTES) {
    if (MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH)) return {};
    return LastError();
  }
  if (!ReplaceFileW(target.c_str(), written.c_str(), nullptr, REPLACEFILE_IGNORE_MERGE_ERRORS, nullptr, nullptr)) {
    const std::error_code failed = LastError();
    // The old file is gone already and the new one still has its temporary name: give it
    // the user's name now, or the caller's clean-up would remove the only copy left.
    if (static_cast<DWORD>(failed.value()) == ERROR_UNABLE_TO_MOVE_REPLACEMENT &&
        MoveFileExW(written.c_str(), target.c_str(), MOVEFILE_WRITE_THROUGH))
      return {};
    return failed;
  }
  // Windows keeps them by itself; Wine's replace call does not, so they are set again.
  if (GetFileAttributesW(target.c_str()) != attributes) SetFileAttributesW(target.c_str(), attributes);
  return {};
}

}  // namespace platform::win32
