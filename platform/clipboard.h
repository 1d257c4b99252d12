// The system's clipboard, for pictures. A picture is put there in two formats, each made
// only when a program asks for it (a 4K picture is copied at once, and a program that
// takes the PNG never waits for the bitmap); whatever is still on the clipboard when the
// program ends is made then, so it outlives the program.
#pragma once
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace platform {

enum class ClipboardFormat {
  Png,        // the registered "PNG" format: a PNG file
  PackedDib,  // a device-independent bitmap without its file header (any header version)
};

struct ClipboardPicture {
  ClipboardFormat format = ClipboardFormat::Png;
  std::vector<std::uint8_t> bytes;
};

class Clipboard {
 public:
  using Render = std::function<std::vector<std::uint8_t>()>;
  virtual ~Clipboard() = default;
  // Empties the clipboard and offers the picture as a packed DIB and as a PNG. The
  // functions keep what they need: they may run after the caller's picture has changed.
  virtual void PutPicture(Render dib, Render png) = 0;
  // The clipboard holds a picture in a format Picture reads.
  virtual bool HasPicture() = 0;
  // The clipboard's picture in the best format it has (PNG first, then the bitmaps, a
  // device bitmap read as a packed DIB); none when it holds no picture.
  virtual std::optional<ClipboardPicture> Picture() = 0;
  // The clipboard's text (UTF-8), none when it holds no text.
  virtual std::optional<std::string> Text() = 0;
  // Empties the clipboard and puts the text (UTF-8) there; false where the clipboard
  // would not take it (another program holding it, no memory).
  virtual bool PutText(const std::string& text) = 0;
};

}  // namespace platform
