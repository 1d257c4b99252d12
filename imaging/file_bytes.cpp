#include "file_bytes.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>

#include "imaging_error.h"

namespace imaging {

namespace {

// Paths are UTF-8 inside the program; the library turns them into the system's form.
std::filesystem::path PathOf(const std::string& utf8) {
  return std::filesystem::path(std::u8string(utf8.begin(), utf8.end()));
}

std::string Reason(int error) { return std::strerror(error != 0 ? error : EIO); }

}  // namespace

std::vector<std::uint8_t> ReadFileBytes(const std::string& path) {
  errno = 0;
  std::ifstream in(PathOf(path), std::ios::binary);
  if (!in) throw ImagingError("Cannot open file \"" + path + "\". " + Reason(errno));
  std::vector<std::uint8_t> bytes;
  in.seekg(0, std::ios::end);
  const std::streamoff size = in.tellg();
  in.seekg(0, std::ios::beg);
  if (size > 0) {
    bytes.resize(static_cast<std::size_t>(size));
    in.read(reinterpret_cast<char*>(bytes.data()), size);
    bytes.resize(static_cast<std::size_t>(in.gcount()));
  }
  if (in.bad()) throw ImagingError("Cannot open file \"" + path + "\". " + Reason(errno));
  return bytes;
}

void WriteFileBytes(const std::string& path, std::span<const std::uint8_t> bytes) {
  errno = 0;
  std::ofstream out(PathOf(path), std::ios::binary | std::ios::trunc);
  if (!out) throw ImagingError("Cannot create file \"" + path + "\". " + Reason(errno));
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  out.flush();
  if (!out) throw ImagingError("Cannot create file \"" + path + "\". " + Reason(errno));
}

}  // namespace imaging
