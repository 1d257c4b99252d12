// Whole files in and out, with the messages the user sees when the system refuses.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace imaging {

// "Cannot open file "<path>". <reason>"
std::vector<std::uint8_t> ReadFileBytes(const std::string& path);
// Whether anything (a file, a folder, a link) has this name; false also where the system
// cannot say.
bool NameTaken(const std::string& path);
// The folder made, with the folders above it that are missing; whether it is there after.
bool MakeFolder(const std::string& path);
// A file open for reading parts of it, with the same message when the system refuses.
class InputFile {
 public:
  explicit InputFile(const std::string& path);
  ~InputFile();
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  std::uint64_t Size() const { return size_; }
  // Fills `to` from `offset`; the caller knows the file holds that much.
  void Read(std::uint64_t offset, std::span<std::uint8_t> to);

 private:
  struct Stream;
  std::string path_;
  std::unique_ptr<Stream> stream_;
  std::uint64_t size_ = 0;
};

// Whose file is written. Either way the bytes go to a new file beside the target first,
// which takes the name only once complete, so no half file ever has the name. A user's
// file is also flushed to the disk before it takes the name, so that a power cut leaves
// the old file or the new one. The program's own scratch files (the working capture, the
// selection and its undo snapshot) are not: losing them costs nothing, and the flush
// costs most of an editor command.
enum class FileKind { UserFile, Scratch };

// "Cannot create file "<path>". <reason>"; creates or replaces the file. A failed write
// leaves the file that was there as it was.
void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes,
                    FileKind kind = FileKind::UserFile);

// The same, with the bytes handed over in pieces: `produce` calls `put` for each piece,
// so that a large file needs no copy of itself in memory.
using PutBytes = std::function<void(std::span<const std::uint8_t>)>;
void WriteFileInPieces(const std::string& path, const std::function<void(const PutBytes& put)>& produce,
                       FileKind kind = FileKind::UserFile);

}  // namespace imaging
