// A recording as H.264 in fragmented MP4, written while it is made. The header says only
// what the track is; the pictures follow in fragments of about a second, each written
// whole, so a file cut short (a full disk, the program or the power gone) plays up to its
// last whole fragment. A frame the same as the last is not coded again: the last one only
// lasts longer (up to a fragment's time), and each picture keeps the time it was grabbed,
// so the video plays at the speed the screen went. An odd width or height is padded with the edge's last column or
// row to the even size H.264 needs. A key picture starts a fragment at least every few
// seconds, so that players can seek.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "gif_stream.h"
#include "h264_encoder.h"
#include "imaging/picture.h"
#include "yuv420.h"

namespace record {

class Mp4Stream {
 public:
  // Longest a fragment runs, and between key pictures.
  static constexpr std::int64_t kFragmentMs = 1000, kKeyMs = 4000;

  // Whether H.264 (as far as its levels go) takes a picture of the size.
  static bool Fits(int width, int height) { return H264Encoder::Fits(EvenUp(width), EvenUp(height)); }

  Mp4Stream(int width, int height, ByteSink sink, const H264Settings& settings = {});
  ~Mp4Stream();
  Mp4Stream(const Mp4Stream&) = delete;
  Mp4Stream& operator=(const Mp4Stream&) = delete;

  // A frame (of the stream's size) grabbed `grabbed` ms after the first. False once it
  // cannot go on (a write failed, the encoder refused).
  bool Add(const imaging::Picture& frame, std::int64_t grabbed);
  // The last frame shown until `ms`, then the rest of the file.
  bool Finish(std::int64_t ms);
  // Pictures in the fragments written whole.
  int FramesWritten() const { return written_; }

 private:
  struct Muxer;  // libavformat's, writing into memory that goes out a fragment at a time
  struct Pending {
    H264Frame frame;
    std::int64_t ms = 0;
  };
  bool Start();
  // The held picture into the fragment, lasting until `until`.
  bool PutPending(std::int64_t until);
  // The fragment so far written out whole.
  bool Flush();
  bool Out();

  int width_, height_;
  ByteSink sink_;
  H264Encoder encoder_;
  std::unique_ptr<Muxer> muxer_;
  std::vector<std::uint32_t> pixels_, last_;
  Yuv420 picture_;
  std::optional<Pending> pending_;  // its duration known when the next one comes
  std::int64_t fragmentMs_ = 0, keyMs_ = 0;
  int inFragment_ = 0, written_ = 0;
  bool failed_ = false, started_ = false;
};

}  // namespace record
