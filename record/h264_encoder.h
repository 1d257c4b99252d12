// openh264's encoder, set for a live recording of the screen: its real-time mode at its
// most thorough, CABAC, one quantiser throughout (at which UI keeps its text sharp), no
// frame skipped, a slice for each of up to four cores, and the colours said to be BT.709
// in limited range. Its output is Annex B: each unit after a start code.
#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "yuv420.h"

class ISVCEncoder;

namespace record {

struct H264Settings {
  int qp = 22;       // 0 finest to 51 coarsest
  int threads = 0;   // 0: as many as the machine has, up to four
  float fps = 60;    // the most frames a second it will see
};

struct H264Frame {
  std::vector<std::uint8_t> units;  // the picture's, without the parameter sets; none where
                                    // the encoder found nothing new to say
  bool key = false;                 // an IDR picture: decoding may start here
};

class H264Encoder {
 public:
  // Whether an even size is within the highest level the encoder knows (5.2): 36,864
  // macroblocks of 16 pixels.
  static bool Fits(int width, int height) {
    const long across = (width + 15) / 16, down = (height + 15) / 16;
    return width > 0 && height > 0 && across * down <= 36864;
  }

  // Of an even size (false from Ready() where the encoder would not take it).
  H264Encoder(int width, int height, const H264Settings& settings);
  ~H264Encoder();
  H264Encoder(const H264Encoder&) = delete;
  H264Encoder& operator=(const H264Encoder&) = delete;

  bool Ready() const { return ready_; }
  // The sequence and picture parameter sets, as the container's header holds them.
  const std::vector<std::uint8_t>& ParameterSets() const { return parameterSets_; }
  // A picture `ms` after the first; a key picture when asked. Nothing where it failed.
  std::optional<H264Frame> Encode(const Yuv420& picture, std::int64_t ms, bool key);

 private:
  struct Release {
    void operator()(ISVCEncoder* encoder) const;
  };
  std::unique_ptr<ISVCEncoder, Release> encoder_;
  std::vector<std::uint8_t> parameterSets_;
  int width_, height_;
  bool ready_ = false;
};

}  // namespace record
