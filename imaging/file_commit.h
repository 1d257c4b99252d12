// How a complete new file takes the place of the user's file. The program installs the
// system's own way at start-up: on Windows the new file's bytes are flushed to the disk
// before it takes the name, so that a power cut leaves the old file or the new one under
// the user's name, never an empty or a half one, and the replace-file call keeps the
// replaced file's attributes and permissions. Until then (the platform-free tests) a
// plain rename stands in.
#pragma once
#include <filesystem>
#include <system_error>

namespace imaging {

using CommitFile = std::error_code (*)(const std::filesystem::path& written, const std::filesystem::path& target);

void SetFileCommitter(CommitFile commit);
// Renames `written` over `target`, with no flush: the stand-in.
std::error_code CommitByRename(const std::filesystem::path& written, const std::filesystem::path& target);

}  // namespace imaging
