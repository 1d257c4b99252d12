/*
 * Keeps one graphic as three parts that must agree: its kind, its decoded pixels and, for kinds
 * other than a bitmap, the file bytes it came from. Loads pick a decoder by extension, and saving
 * either encodes the pixels as BMP or writes the kept bytes back unchanged. Assigning to the
 * picture member announces a change straight away, so the methods that replace the content set
 * kind and bytes first, and a listener never sees new pixels under an old kind.
 */
#include "picture_holder.h"

#include <algorithm>
#include <cctype>
#include <utility>

#include "bmp.h"
#include "file_bytes.h"
#include "imaging_error.h"
#include "jpeg.h"
#include "png.h"

namespace imaging {

namespace {

// A dot before the last slash belongs to a folder: in "a.b/c" the dot is at 1 and the slash at 3,
// so the result is empty.
std::string ExtensionOf(const std::string& path) {
  const std::size_t slash = path.find_last_of("\\/");
  const std::size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
  return path.substr(dot + 1);
}

std::string Lower(std::string s) {
  // The unsigned char parameter matters: tolower is undefined for negative values other than EOF,
  // which bytes above 127 can be where char is signed.
  std::transform(s.begin(), s.end(), s.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return s;
}

GraphicKind KindOfExtension(const std::string& path) {
  const std::string ext = ExtensionOf(path);
  const std::string e = Lower(ext);
  if (e == "bmp") return GraphicKind::Bitmap;
  if (e == "jpg" || e == "jpeg") return GraphicKind::Jpeg;
  if (e == "png") return GraphicKind::Png;
  if (e == "ico") return GraphicKind::Icon;
  if (e == "wmf" || e == "emf") return GraphicKind::Metafile;
  throw ImagingError("Unknown picture file extension (." + ext + ")");
}

}  // namespace

PictureHolder::PictureHolder() {
  // Passes the picture's changes on to the holder's own listener; a null area means no particular
  // rectangle is known. The captured this is why the holder cannot be copied.
  bitmap_.ListenToChanges([this](const Rect* area) {
    if (area) {
      changed_.Raise(*area);
    } else {
      changed_.Raise();
    }
  });
}

int PictureHolder::Width() const { return Shown() ? Shown()->Width() : 0; }
int PictureHolder::Height() const { return Shown() ? Shown()->Height() : 0; }

void PictureHolder::LoadFromFile(const std::string& path) {
  // An unknown kind fails before the file is touched.
  if (KindOfExtension(path) == GraphicKind::Bitmap) {
    // Read into a local, so a failed read leaves the held graphic as it was.
    Picture picture = ReadBmpFile(path);
    kind_ = GraphicKind::Bitmap;
    data_.clear();
    bitmap_ = std::move(picture);
    return;
  }
  LoadFromBytes(path, ReadFileBytes(path));
}

void PictureHolder::TakeBitmap(Picture&& picture) {
  kind_ = GraphicKind::Bitmap;
  data_.clear();
  bitmap_ = std::move(picture);
}

void PictureHolder::LoadFromBytes(const std::string& name, std::vector<std::uint8_t> bytes) {
  const GraphicKind kind = KindOfExtension(name);
  Picture picture;
  if (kind == GraphicKind::Bitmap) picture = DecodeBmp(bytes);
  if (kind == GraphicKind::Jpeg) picture = DecodeJpeg(bytes);
  if (kind == GraphicKind::Png) picture = DecodePng(bytes);
  // Only a complete load replaces what is held.
  kind_ = kind;
  // The bytes move only after decoding, which reads them. Icons and metafiles are not decoded, so
  // their picture stays empty.
  data_ = kind == GraphicKind::Bitmap ? std::vector<std::uint8_t>{} : std::move(bytes);
  bitmap_ = std::move(picture);
}

void PictureHolder::SaveToFile(const std::string& path, FileKind kind) const {
  switch (kind_) {
    case GraphicKind::None: WriteFileBytes(path, {}, kind); return;
    case GraphicKind::Bitmap: WriteBmpFile(path, bitmap_, kind); return;
    case GraphicKind::Jpeg:
    case GraphicKind::Png:
    case GraphicKind::Icon:
    case GraphicKind::Metafile: WriteFileBytes(path, data_, kind); return;
  }
}

const Picture* PictureHolder::Shown() const {
  return kind_ == GraphicKind::Bitmap || Decoded() ? &bitmap_ : nullptr;
}

Picture& PictureHolder::AsBitmap() {
  if (kind_ != GraphicKind::Bitmap) {
    // A JPEG's or a PNG's pixels are already decoded: the user's picture is kept, not dropped.
    const bool keepPixels = Decoded();
    kind_ = GraphicKind::Bitmap;
    data_.clear();
    if (!keepPixels) bitmap_ = Picture();
  }
  return bitmap_;
}

void PictureHolder::SaveAsBmp(const std::string& path, FileKind kind) const { WriteBmpFile(path, bitmap_, kind); }

void PictureHolder::TakeFrom(PictureHolder& other) {
  // The other holder's kind is cleared before its picture is moved from, since that move announces
  // a change there too.
  kind_ = std::exchange(other.kind_, GraphicKind::None);
  data_ = std::exchange(other.data_, {});
  bitmap_ = std::move(other.bitmap_);
}

Picture& PictureHolder::Surface(int width, int height) {
  if (kind_ == GraphicKind::None) {
    kind_ = GraphicKind::Bitmap;
    bitmap_ = Picture();
    bitmap_.SetSize(width, height);
    // A rectangle one pixel beyond every edge: its white brush fills the whole picture.
    bitmap_.SetPenColour(kWhite);
    bitmap_.Rectangle(-1, -1, width + 1, height + 1);
    bitmap_.SetPenColour(kBlack);
  }
  if (kind_ != GraphicKind::Bitmap) throw ImagingError(kNotABitmap);
  return bitmap_;
}

void PictureHolder::AssignBitmap(const Picture& picture) {
  AsBitmap().Assign(picture);
}

void PictureHolder::Clear() {
  kind_ = GraphicKind::None;
  data_.clear();
  bitmap_ = Picture();
}

}  // namespace imaging
