// A recording as an animated GIF, written while it is made: each frame after the first
// holds only the rectangle that changed since the last, the pixels inside it that did not
// change left transparent or given their own colour, whichever lengthens the runs the
// coder is given; a frame the same as the last only lengthens the last one's delay, and
// the delays follow the frames' times to the hundredth of a second. While a frame's colours
// fit one palette (most of what screens show) it is exact: the first frame's colours are
// the file's palette, a frame with others has its own. A frame of more colours is quantised
// in a perceptual space, to the file's palette where that is about as close as a palette
// of its own, and dithered where it is not flat, so that photos keep their shading and the
// flat colours of controls and text stay clean. Frames go out whole, one at a time, through
// the sink.
#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "imaging/picture.h"
#include "imaging/rect.h"

namespace record {

// Bytes out, in order; false when they could not all be written (the disk full).
using ByteSink = std::function<bool(std::span<const std::uint8_t>)>;

class GifStream {
 public:
  GifStream(int width, int height, ByteSink sink);
  ~GifStream();
  GifStream(const GifStream&) = delete;
  GifStream& operator=(const GifStream&) = delete;

  // A frame (of the stream's size) grabbed `ms` milliseconds after the first. False once
  // a write has failed: nothing more is written.
  bool Add(const imaging::Picture& frame, std::int64_t ms);
  // The last frame shown until `ms`, then the end of the file.
  bool Finish(std::int64_t ms);
  // Frames in the file, the one held back included once it is written.
  int FramesWritten() const { return written_; }

 private:
  struct Pending {
    imaging::Rect area;
    std::vector<std::uint8_t> indices;  // the area's, row by row
    std::vector<std::uint32_t> palette;  // its own; empty for the file's
    int transparent = -1;
    std::int64_t ms = 0;
  };
  struct Encoder;  // giflib's, writing into a buffer that goes out a frame at a time
  bool WriteHeader(const std::vector<std::uint32_t>& palette);
  bool Flush();
  bool WritePending(std::int64_t until);
  Pending Encode(const std::vector<std::uint32_t>& pixels, const imaging::Rect& area);
  bool Flat(const std::vector<std::uint32_t>& pixels, std::size_t i, int x, int y) const;

  int width_, height_;
  ByteSink sink_;
  std::unique_ptr<Encoder> encoder_;
  // The last frame as it came: a change is a change of the screen, not of what a
  // quantised frame showed of it, so a still screen of many colours stays one frame.
  std::vector<std::uint32_t> last_;
  std::vector<std::uint32_t> global_;  // the file's palette
  std::optional<Pending> pending_;
  bool failed_ = false, started_ = false;
  int written_ = 0;
};

}  // namespace record
