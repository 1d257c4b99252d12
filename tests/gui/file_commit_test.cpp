// Saving over a file the way the program does on Windows: the new bytes take the name
// through the system's replace call, which keeps what the user set on the old file.
#include <windows.h>

#include <gtest/gtest.h>

#include <filesystem>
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
