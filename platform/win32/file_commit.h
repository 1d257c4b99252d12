// The system's way for a complete new file to take the place of the user's file.
#pragma once
#include <filesystem>
#include <system_error>

namespace platform::win32 {

// Flushes the new file to the disk, then replaces the target with it (the replaced file's
// attributes and permissions stay), or moves it to the name when there is no target yet.
std::error_code CommitWithReplaceFile(const std::filesystem::path& written, const std::filesystem::path& target);

}  // namespace platform::win32
