// What an image control holds: nothing, a bitmap, or a graphic of another kind that was
// opened from a file (JPEG, PNG, icon, metafile), chosen by the file's extension. Whatever
// changes what it holds (a load, an assignment, drawing on the bitmap) tells its one
// listener, the image control, which repaints and resizes by itself.
#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "change_signal.h"
#include "file_bytes.h"
#include "picture.h"

namespace imaging {

enum class GraphicKind { None, Bitmap, Jpeg, Png, Icon, Metafile };

class PictureHolder {
 public:
  PictureHolder();
  // The bitmap reports to this object: it stays where it was made.
  PictureHolder(const PictureHolder&) = delete;
  PictureHolder& operator=(const PictureHolder&) = delete;

  void ListenToChanges(ChangeSignal::Listener listener) { changed_.Listen(std::move(listener)); }

  GraphicKind Kind() const { return kind_; }
  bool HasGraphic() const { return kind_ != GraphicKind::None; }
  int Width() const;
  int Height() const;

  // bmp, jpg/jpeg, png, ico, wmf/emf (any case); any other extension fails with
  // "Unknown picture file extension (.<ext>)".
  void LoadFromFile(const std::string& path);
  // The same from bytes already read; the name only gives the kind.
  void LoadFromBytes(const std::string& name, std::vector<std::uint8_t> bytes);
  // A bitmap as BMP, other kinds as the bytes they were read from.
  void SaveToFile(const std::string& path, FileKind kind = FileKind::UserFile) const;
  // What is shown, as a BMP file whatever the kind (a JPEG's or a PNG's decoded pixels; nothing, an
  // icon or a metafile as an empty picture).
  void SaveAsBmp(const std::string& path, FileKind kind = FileKind::UserFile) const;
  // Takes what `other` holds, leaving it holding nothing.
  void TakeFrom(PictureHolder& other);

  // The held bitmap, for showing (a JPEG shows decoded). Null for nothing, icons and
  // metafiles (not drawn by this model).
  const Picture* Shown() const;

  // The held picture for reading as a bitmap, changing nothing: a JPEG's decoded pixels,
  // an empty picture for nothing, an icon or a metafile. What the savers write.
  const Picture& Bitmap() const { return bitmap_; }
  // The held picture taken as a bitmap to be changed: a JPEG becomes the bitmap of its
  // decoded pixels; an icon, a metafile or nothing is replaced by a new empty bitmap.
  Picture& AsBitmap();
  // The drawing surface: with nothing held, a new white bitmap of the given size is put
  // in first; another kind fails with "Can only modify an image if it contains a bitmap".
  Picture& Surface(int width, int height);

  void AssignBitmap(const Picture& picture);  // replaces what is held by a copy
  void TakeBitmap(Picture&& picture);         // replaces what is held by the picture itself
  void Clear();

 private:
  // A file whose pixels the model decodes and shows.
  bool Decoded() const { return kind_ == GraphicKind::Jpeg || kind_ == GraphicKind::Png; }

  GraphicKind kind_ = GraphicKind::None;
  Picture bitmap_;                  // Bitmap, and a JPEG or PNG once decoded; else empty
  std::vector<std::uint8_t> data_;  // the file of a JPEG, PNG, icon or metafile
  ChangeSignal changed_;
};

}  // namespace imaging
