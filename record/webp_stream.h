// A recording as an animated WebP, written while it is made: each frame after the first
// holds only the rectangle that changed since the last (from an even corner, as the format
// places frames), coded losslessly with the pixels inside it that did not change left
// transparent over the last frame. The pixels are exact. A frame the same as the last only
// lengthens the last one's duration, in milliseconds. The file's size in its header is
// mended after each frame, so a file cut short reads up to its last whole frame. Frames
// are coded a few at a time on threads of their own, as a frame of the whole screen takes
// about as long to code as a frame lasts; they are written in their order.
#pragma once
#include <cstdint>
#include <deque>
#include <functional>
#include <future>
#include <optional>
#include <span>
#include <vector>

#include "gif_stream.h"
#include "imaging/picture.h"
#include "imaging/rect.h"

namespace record {

// Bytes written again at an offset of what was written; false when they could not be.
using BytePatch = std::function<bool(std::uint64_t offset, std::span<const std::uint8_t>)>;

class WebpStream {
 public:
  WebpStream(int width, int height, ByteSink sink, BytePatch patch);

  bool Add(const imaging::Picture& frame, std::int64_t ms);
  bool Finish(std::int64_t ms);
  int FramesWritten() const { return written_; }

 private:
  // Frames coded meanwhile besides the last, at most.
  static constexpr std::size_t kCoding = 2;
  struct Pending {
    imaging::Rect area;
    std::future<std::vector<std::uint8_t>> image;  // its VP8L chunk, being coded
    std::int64_t ms = 0;
    std::int64_t until = 0;  // when the next frame came
  };
  bool Write(std::span<const std::uint8_t> bytes);
  // The last frame's time known: it waits with the others for its coding to end.
  void EndPending(std::int64_t until);
  // Writes the frames whose coding is over, in their order, waiting for the first while
  // more than `most` are left.
  bool WriteCoded(std::size_t most);
  bool WriteFrame(Pending& p);

  int width_, height_;
  ByteSink sink_;
  BytePatch patch_;
  std::vector<std::uint32_t> shown_;  // 0xRRGGBB, what a reader shows after the frames so far
  std::optional<Pending> pending_;
  std::deque<Pending> coded_;  // timed, in their order, waiting to be written
  std::uint64_t size_ = 0;  // bytes written
  bool failed_ = false, started_ = false;
  int written_ = 0;
};

}  // namespace record
