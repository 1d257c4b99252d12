// The Windows BMP format: reading any standard file, writing a picture as it is.
#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "file_bytes.h"
#include "picture.h"

namespace imaging {

// Fails with "Bitmap image is not valid" for anything it cannot read. An empty file is an
// empty picture: a picture of width or height 0 is written as no bytes at all, since a
// header with a side of 0 is not a valid BMP file.
Picture DecodeBmp(std::span<const std::uint8_t> file);

// Uncompressed, bottom-up rows at the picture's own depth; masks where the layout has
// them; the palette for indexed layouts.
// The same as DecodeBmp of the whole file, reading the rows of an uncompressed file
// straight into the picture (a large file needs no copy of itself in memory).
Picture ReadBmpFile(const std::string& path);

std::vector<std::uint8_t> EncodeBmp(const Picture& picture);
// The same bytes straight into a file (as WriteFileBytes writes), without a copy of the
// whole file in memory.
void WriteBmpFile(const std::string& path, const Picture& picture, FileKind kind = FileKind::UserFile);

}  // namespace imaging
