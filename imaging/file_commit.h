// How a complete new file takes the place of another on this system. The program installs
// the system's own way at start-up, as it tells the display's depth: on Windows the
// replace-file call, which keeps the replaced file's attributes and permissions. Until
// then (the platform-free tests) a plain rename stands in. Whether the bytes are flushed
// to the disk first is not the committer's business: the writer decides it for each file
// (FileKind), the same way in the tests and in the program.
#pragma once
#include <filesystem>
#include <system_error>

namespace imaging {

using CommitFile = std::error_code (*)(const std::filesystem::path& written, const std::filesystem::path& target);

void SetFileCommitter(CommitFile commit);
// Renames `written` over `target`, with no flush: the stand-in.
std::error_code CommitByRename(const std::filesystem::path& written, const std::filesystem::path& target);

}  // namespace imaging
