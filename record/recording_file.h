// The file a recording is written into as it goes. Each write is a frame (or the header)
// whole: one that fails (the disk full) is taken back off the file, which then ends after
// the last frame written whole, and nothing more is written but the ending of the format.
#pragma once
#include <cstdint>
#include <cstdio>
#include <span>
#include <string>

namespace record {

class RecordingFile {
 public:
  // A new file at the path (which is free: nothing is written over).
  explicit RecordingFile(const std::string& path);
  ~RecordingFile();
  RecordingFile(const RecordingFile&) = delete;
  RecordingFile& operator=(const RecordingFile&) = delete;

  bool Open() const { return file_ != nullptr; }
  bool Write(std::span<const std::uint8_t> bytes);
  // Bytes written again over what was written at the offset (a header's size).
  bool Patch(std::uint64_t offset, std::span<const std::uint8_t> bytes);
  // Closes the file; after a failed write, with `ending` put after the last whole frame
  // (a GIF's trailer), so that the file reads to its end.
  bool Close(std::span<const std::uint8_t> ending = {});
  bool Failed() const { return failed_; }

 private:
  bool TakeBack();

  std::FILE* file_ = nullptr;
  std::uint64_t whole_ = 0;  // where the last whole write ended
  bool failed_ = false;
};

}  // namespace record
