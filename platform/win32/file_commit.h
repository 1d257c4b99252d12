// The system's way for a complete new file to take the place of another.
#pragma once
#include <filesystem>
#include <system_error>

namespace platform::win32 {

// Replaces the target with the new file (the replaced file's attributes and permissions
// stay), or moves it to the name when there is no target yet. Whether the new file's bytes
// were flushed to the disk first is the writer's choice. A file that someone else holds
// open for a moment (a scanner, an indexer) is waited for, half a second at most; past
// that the failure is returned and both files are as they were.
std::error_code CommitWithReplaceFile(const std::filesystem::path& written, const std::filesystem::path& target);

}  // namespace platform::win32
