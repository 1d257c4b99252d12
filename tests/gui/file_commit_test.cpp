// Saving over a file the way the program does on Windows: the new bytes take the name
// through the system's replace call, which keeps what the user set on the old file.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <thread>
#include <vector>

#include "imaging/file_bytes.h"
#include "imaging/file_commit.h"
#include "platform/win32/file_commit.h"

namespace fs = std::filesystem;

TEST(FileCommit, AReplacedFileKeepsItsAttributesAndNothingIsLeftBeside) {
  const fs::path folder = fs::temp_directory_path() / "kelvora-commit";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "captura.bmp";
  imaging::SetFileCommitter(platform::win32::CommitWithReplaceFile);

  imaging::WriteFileBytes(file.string(), std::vector<std::uint8_t>{1, 2, 3});  // no file yet: moved there
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_ARCHIVE));
  imaging::WriteFileBytes(file.string(), std::vector<std::uint8_t>{4, 5});
  EXPECT_EQ(imaging::ReadFileBytes(file.string()), (std::vector<std::uint8_t>{4, 5}));
  EXPECT_TRUE(GetFileAttributesW(file.c_str()) & FILE_ATTRIBUTE_HIDDEN) << "the user's attribute stays";

  // A read-only file is the user's wish not to have it replaced: the save fails, the file stays.
  ASSERT_TRUE(SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_READONLY));
  EXPECT_THROW(imaging::WriteFileBytes(file.string(), std::vector<std::uint8_t>{6}), std::exception);
  EXPECT_EQ(imaging::ReadFileBytes(file.string()), (std::vector<std::uint8_t>{4, 5}));
  SetFileAttributesW(file.c_str(), FILE_ATTRIBUTE_NORMAL);

  EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << "no temporary file left";
  imaging::SetFileCommitter(nullptr);
  fs::remove_all(folder);
}

namespace {

// Someone else's handle on the new file, as a scanner takes it: no sharing of its deletion
// or renaming, closed after `held`.
std::chrono::milliseconds heldFor{0};
std::thread holder;

std::error_code CommitWhileHeld(const fs::path& written, const fs::path& target) {
  HANDLE h = CreateFileW(written.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return {static_cast<int>(GetLastError()), std::system_category()};
  holder = std::thread([h] {
    std::this_thread::sleep_for(heldFor);
    CloseHandle(h);
  });
  return platform::win32::CommitWithReplaceFile(written, target);
}

}  // namespace

// A brief open of the new file by anyone, before and after there is a file at the name:
// the save waits for it; a hold past the bound fails and leaves the old file whole.
TEST(FileCommit, ANewFileHeldForAMomentByAnotherStillTakesTheName) {
  const fs::path folder = fs::temp_directory_path() / "kelvora-commit-held";
  fs::remove_all(folder);
  fs::create_directories(folder);
  const fs::path file = folder / "captura.png";
  imaging::SetFileCommitter(CommitWhileHeld);
  heldFor = std::chrono::milliseconds(150);
  for (const std::uint8_t round : {std::uint8_t{1}, std::uint8_t{2}, std::uint8_t{3}}) {
    EXPECT_NO_THROW(imaging::WriteFileBytes(file.string(), std::vector<std::uint8_t>{round}))
        << (round == 1 ? "no file there yet" : "a file replaced");
    holder.join();
    EXPECT_EQ(imaging::ReadFileBytes(file.string()), std::vector<std::uint8_t>{round});
  }
  heldFor = std::chrono::milliseconds(1500);
  EXPECT_THROW(imaging::WriteFileBytes(file.string(), std::vector<std::uint8_t>{9}), std::exception);
  holder.join();
  EXPECT_EQ(imaging::ReadFileBytes(file.string()), std::vector<std::uint8_t>{3}) << "the old file whole";
  imaging::SetFileCommitter(nullptr);
  fs::remove_all(folder);
}
