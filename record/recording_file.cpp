/*
 * Writes a recording so that a failed write can be undone back to the last complete one. `whole_`
 * grows with each successful Write and marks where the file should end; Patch rewrites earlier
 * bytes and returns there. A failure in either goes through TakeBack, after which `failed_`
 * refuses more writes and only Close may still add an ending.
 */
#include "recording_file.h"

#include <filesystem>

#include <fcntl.h>
#include <sys/stat.h>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace record {

namespace {

// Made new, or not at all: a name taken meanwhile (another program's file, another
// recording's) is never opened, let alone written over.
std::FILE* OpenNew(const std::string& path) {
  const std::filesystem::path p = std::filesystem::u8path(path);
#ifdef _WIN32
  const int fd = _wopen(p.c_str(), _O_CREAT | _O_EXCL | _O_WRONLY | _O_BINARY, _S_IREAD | _S_IWRITE);
  if (fd < 0) return nullptr;
  std::FILE* file = _fdopen(fd, "wb");
  // Without a stream to own it, the descriptor must be closed here.
  if (!file) _close(fd);
#else
  const int fd = open(p.c_str(), O_CREAT | O_EXCL | O_WRONLY, 0644);
  if (fd < 0) return nullptr;
  std::FILE* file = fdopen(fd, "wb");
  if (!file) close(fd);
#endif
  return file;
}

bool Truncate(std::FILE* file, std::uint64_t size) {
  // Buffered bytes go out first, so none land after the cut.
  std::fflush(file);
#ifdef _WIN32
  return _chsize_s(_fileno(file), static_cast<long long>(size)) == 0;
#else
  return ftruncate(fileno(file), static_cast<off_t>(size)) == 0;
#endif
}

bool Seek(std::FILE* file, std::uint64_t offset) {
#ifdef _WIN32
  return _fseeki64(file, static_cast<long long>(offset), SEEK_SET) == 0;
#else
  return fseeko(file, static_cast<off_t>(offset), SEEK_SET) == 0;
#endif
}

}  // namespace

RecordingFile::RecordingFile(const std::string& path) : file_(OpenNew(path)) {}

RecordingFile::~RecordingFile() { Close(); }

bool RecordingFile::TakeBack() {
  failed_ = true;
  // What a full disk let through of the frame goes: the file ends after the last whole one.
  std::clearerr(file_);
  Truncate(file_, whole_);
  // Truncating does not move the position; an ending written from the old one would follow a gap.
  Seek(file_, whole_);
  return false;
}

bool RecordingFile::Write(std::span<const std::uint8_t> bytes) {
  if (!file_ || failed_) return false;
  // Flushed each time so that a full disk shows now, while `whole_` still marks the previous end.
  if (std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() || std::fflush(file_) != 0) return TakeBack();
  whole_ += bytes.size();
  return true;
}

bool RecordingFile::Patch(std::uint64_t offset, std::span<const std::uint8_t> bytes) {
  if (!file_ || failed_) return false;
  if (!Seek(file_, offset) || std::fwrite(bytes.data(), 1, bytes.size(), file_) != bytes.size() ||
      std::fflush(file_) != 0 || !Seek(file_, whole_))
    return TakeBack();
  return true;
}

// The ending is written only after a failure. A second call, such as the destructor's, finds no
// file and closes nothing.
bool RecordingFile::Close(std::span<const std::uint8_t> ending) {
  if (!file_) return !failed_;
  if (failed_ && !ending.empty()) {
    std::clearerr(file_);
    std::fwrite(ending.data(), 1, ending.size(), file_);
  }
  const bool closed = std::fclose(file_) == 0;
  file_ = nullptr;
  return closed && !failed_;
}

}  // namespace record
