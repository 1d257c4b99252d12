/*
 * Reads whole files or chosen ranges of them, and writes a file by filling a temporary one and
 * then giving it the target's name. WriteFileBytes is the one-piece case of WriteFileInPieces,
 * which sends the pieces through OutputFile while TemporaryFile owns the name on disk. The last
 * step goes through the shared `committer` pointer, which SetFileCommitter replaces for all later
 * writes. Failures to read or write are thrown as ImagingError, with the reason taken from errno
 * or from the committer's error code.
 */
#include "file_bytes.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <random>

#ifdef _WIN32
#include <io.h>  // _commit: the C runtime's flush to the disk
#else
#include <unistd.h>  // fsync
#endif

#include "file_commit.h"
#include "imaging_error.h"

namespace imaging {

namespace {

// Paths are UTF-8 inside the program; the library turns them into the system's form.
std::filesystem::path PathOf(const std::string& utf8) {
  // The char8_t string marks the bytes as UTF-8; a plain std::string would be read in the system's
  // narrow encoding, which on Windows is often a code page.
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

// An errno of 0 means the failure left no reason, so the general I/O error text stands in for a
// message of success.
std::string Reason(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  // Cleared so that a failure here cannot report the leftover errno of an earlier call.
  errno = 0;
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) throw ImagingError("Cannot open file \"" + path + "\". " + Reason(errno));
  std::vector<std::uint8_t> bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  // tellg gives -1 on failure, so an empty file and one whose size cannot be told both skip the
  // read.
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    // Keeps only what arrived: if 100 bytes were measured and 60 could be read, 60 are returned.
    // Such a short read does not set badbit, so it passes the check below.
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw ImagingError("Cannot open file \"" + path + "\". " + Reason(errno));
  return bytes;
}

bool NameTaken(const std::string& path) {
  std::error_code ec;
  // symlink_status does not follow links, so a link whose target is gone still counts as taken.
  const std::filesystem::file_status status = std::filesystem::symlink_status(PathOf(path), ec);
  return !ec && std::filesystem::exists(status);
}

bool MakeFolder(const std::string& path) {
  std::error_code ec;
  std::filesystem::create_directories(PathOf(path), ec);
  // create_directories also returns false when the folder already exists, so its result is passed
  // over and the folder itself is looked up.
  return std::filesystem::is_directory(PathOf(path), ec);
}

struct InputFile::Stream {
  std::ifstream in;
};

InputFile::InputFile(const std::string& path) : path_(path), stream_(std::make_unique<Stream>()) {
  errno = 0;
  stream_->in.open(PathOf(path), std::ios::binary);
  if (!stream_->in) throw ImagingError("Cannot open file \"" + path + "\". " + Reason(errno));
  stream_->in.seekg(0, std::ios::end);
  const std::streamoff size = stream_->in.tellg();
  size_ = size > 0 ? static_cast<std::uint64_t>(size) : 0;
}

// Defined here because unique_ptr can destroy a Stream only where that type is complete.
InputFile::~InputFile() = default;

void InputFile::Read(std::uint64_t offset, std::span<std::uint8_t> to) {
  std::ifstream& in = stream_->in;
  errno = 0;
  in.seekg(static_cast<std::streamoff>(offset), std::ios::beg);
  in.read(reinterpret_cast<char*>(to.data()), static_cast<std::streamsize>(to.size()));
  // Unlike ReadFileBytes, a short read is a failure here: the caller gets all of `to` or an
  // exception.
  if (!in || static_cast<std::size_t>(in.gcount()) != to.size())
    throw ImagingError("Cannot open file \"" + path_ + "\". " + Reason(errno));
}

namespace {

CommitFile committer = CommitByRename;

// A name beside the target that no one else uses.
std::filesystem::path TemporaryBeside(const std::filesystem::path& target) {
  // Keeps names apart within one run even when two calls draw the same random number.
  static std::atomic<unsigned> counter{0};
  std::random_device random;
  std::filesystem::path temp = target;
  temp += ".kelvora-" + std::to_string(random() % 1000000) + "-" + std::to_string(counter++) + ".tmp";
  return temp;
}

// The new file's bytes through the C library, which can flush them to the disk.
class OutputFile {
 public:
  explicit OutputFile(const std::filesystem::path& path) : file_(OpenForWriting(path)) {}
  ~OutputFile() { Close(); }
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  bool Open() const { return file_ != nullptr; }
  bool Write(std::span<const std::uint8_t> piece) {
    return piece.empty() || std::fwrite(piece.data(), 1, piece.size(), file_) == piece.size();
  }
  // Through the system's caches onto the disk.
  bool FlushToDisk() {
    // fflush hands the C library's buffer to the system; the call after it can only flush what the
    // system already has.
    if (std::fflush(file_) != 0) return false;
#ifdef _WIN32
    return _commit(_fileno(file_)) == 0;
#else
    return fsync(fileno(file_)) == 0;
#endif
  }
  // fclose may be the first to report a failed write of buffered bytes, so its result counts. The
  // pointer is nulled so that the destructor does not close again.
  bool Close() {
    if (!file_) return true;
    const bool closed = std::fclose(file_) == 0;
    file_ = nullptr;
    return closed;
  }

 private:
  static std::FILE* OpenForWriting(const std::filesystem::path& path) {
#ifdef _WIN32
    return _wfopen(path.c_str(), L"wb");
#else
    return std::fopen(path.c_str(), "wb");
#endif
  }
  std::FILE* file_;
};

// The new file beside the target, removed on every path unless it took the target's name.
class TemporaryFile {
 public:
  explicit TemporaryFile(std::filesystem::path path) : path_(std::move(path)) {}
  ~TemporaryFile() {
    if (committed_) return;
    std::error_code ignored;
    std::filesystem::remove(path_, ignored);
  }
  TemporaryFile(const TemporaryFile&) = delete;
  TemporaryFile& operator=(const TemporaryFile&) = delete;
  const std::filesystem::path& Path() const { return path_; }
  void Committed() { committed_ = true; }

 private:
  std::filesystem::path path_;
  bool committed_ = false;
};

}  // namespace

void SetFileCommitter(CommitFile commit) { committer = commit ? commit : CommitByRename; }

std::error_code CommitByRename(const std::filesystem::path& written, const std::filesystem::path& target) {
  std::error_code ec;
  std::filesystem::rename(written, target, ec);
  return ec;
}

void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes, FileKind kind) {
  WriteFileInPieces(path, [bytes](const PutBytes& put) { put(bytes); }, kind);
}

void WriteFileInPieces(const std::string& path, const std::function<void(const PutBytes& put)>& produce,
                       FileKind kind) {
  const auto fail = [&path](const std::string& reason) {
    return ImagingError("Cannot create file \"" + path + "\". " + reason);
  };
  const std::filesystem::path target = PathOf(path);
  TemporaryFile temp(TemporaryBeside(target));
  errno = 0;
  {
    // `out` lives in a block inside the lifetime of `temp`, so on an exception the file is closed
    // before it is removed; Windows may refuse to remove an open file.
    OutputFile out(temp.Path());
    if (!out.Open()) throw fail(Reason(errno));
    bool written = true;
    // After one failed write the later pieces are dropped, though `produce` runs to its end.
    produce([&](std::span<const std::uint8_t> piece) { written = written && out.Write(piece); });
    // The order matters: flushing needs the file open, and closing must succeed before the commit.
    // For Scratch the flush is skipped and only the write and close results count.
    if (!written || (kind == FileKind::UserFile && !out.FlushToDisk()) || !out.Close()) throw fail(Reason(errno));
  }
  const std::error_code ec = committer(temp.Path(), target);
  if (ec) throw fail(ec.message());
  // Reached only once the commit succeeded; until then, leaving the function removes the temporary
  // file.
  temp.Committed();
}

}  // namespace imaging
