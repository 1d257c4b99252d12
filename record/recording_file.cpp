#include "recording_file.h"

#include <filesystem>

#ifdef _WIN32
#include <io.h>
#else
#include <unistd.h>
#endif

namespace record {

namespace {

std::FILE* OpenNew(const std::string& path) {
  const std::filesystem::path p = std::filesystem::u8path(path);
  std::error_code ec;
  if (std::filesystem::exists(p, ec)) return nullptr;
#ifdef _WIN32
  return _wfopen(p.c_str(), L"wb");
#else
  return std::fopen(p.c_str(), "wb");
#endif
}

bool Truncate(std::FILE* file, std::uint64_t size) {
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
  Seek(file_, whole_);
  return false;
}

bool RecordingFile::Write(std::span<const std::uint8_t> bytes) {
  if (!file_ || failed_) return false;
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
