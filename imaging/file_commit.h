// How a complete new file takes the place of the user's file. Its bytes reach the disk
// before it takes the name, so that a power cut leaves the old file or the new one under
// the user's name, never an empty or a half one. The program installs the system's own
// way at start-up (on Windows the replace-file call, which also keeps the replaced file's
// attributes and permissions); until then the portable way below is used.
#pragma once
#include <filesystem>
#include <system_error>

namespace imaging {

using CommitFile = std::error_code (*)(const std::filesystem::path& written, const std::filesystem::path& target);

void SetFileCommitter(CommitFile commit);
// Flushes `written` to the disk and renames it over `target`.
std::error_code CommitByRename(const std::filesystem::path& written, const std::filesystem::path& target);

}  // namespace imaging
