#include "mp4_stream.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libavutil/mem.h>
}

#include <algorithm>
#include <cstring>

#include "frame_pixels.h"

namespace record {

namespace {

constexpr int kIoBuffer = 1 << 16;

}  // namespace

struct Mp4Stream::Muxer {
  Muxer() = default;
  Muxer(const Muxer&) = delete;
  Muxer& operator=(const Muxer&) = delete;
  ~Muxer() {
    if (context) avformat_free_context(context);
    if (io) av_freep(&io->buffer);
    avio_context_free(&io);
    av_packet_free(&packet);
  }

  // libavformat's writes gather here until a fragment is whole.
#if LIBAVFORMAT_VERSION_MAJOR >= 61
  static int Take(void* opaque, const std::uint8_t* bytes, int count) {
#else
  static int Take(void* opaque, std::uint8_t* bytes, int count) {
#endif
    auto& out = static_cast<Muxer*>(opaque)->bytes;
    out.insert(out.end(), bytes, bytes + count);
    return count;
  }

  bool Open(int width, int height, const std::vector<std::uint8_t>& parameterSets) {
    if (avformat_alloc_output_context2(&context, nullptr, "mp4", nullptr) < 0 || !context) return false;
    auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBuffer));
    if (!buffer) return false;
    io = avio_alloc_context(buffer, kIoBuffer, 1, this, nullptr, &Muxer::Take, nullptr);
    if (!io) return av_free(buffer), false;
    context->pb = io;
    context->flags |= AVFMT_FLAG_CUSTOM_IO;
    AVStream* stream = avformat_new_stream(context, nullptr);
    packet = av_packet_alloc();
    if (!stream || !packet) return false;
    stream->time_base = AVRational{1, 1000};
    AVCodecParameters* p = stream->codecpar;
    p->codec_type = AVMEDIA_TYPE_VIDEO;
    p->codec_id = AV_CODEC_ID_H264;
    p->width = width;
    p->height = height;
    p->color_range = AVCOL_RANGE_MPEG;
    p->color_primaries = AVCOL_PRI_BT709;
    p->color_trc = AVCOL_TRC_BT709;
    p->color_space = AVCOL_SPC_BT709;
    p->extradata = static_cast<std::uint8_t*>(av_mallocz(parameterSets.size() + AV_INPUT_BUFFER_PADDING_SIZE));
    if (!p->extradata) return false;
    std::memcpy(p->extradata, parameterSets.data(), parameterSets.size());
    p->extradata_size = static_cast<int>(parameterSets.size());
    // Fragments only when told: each is then written out whole. The header holds no
    // sample, and each fragment's offsets count from itself, as browsers want.
    AVDictionary* options = nullptr;
    av_dict_set(&options, "movflags", "frag_custom+empty_moov+default_base_moof", 0);
    const int header = avformat_write_header(context, &options);
    av_dict_free(&options);
    if (header < 0) return false;
    avio_flush(io);
    return true;
  }

  bool Put(const H264Frame& frame, std::int64_t ms, std::int64_t duration) {
    av_packet_unref(packet);
    packet->data = const_cast<std::uint8_t*>(frame.units.data());  // read, and copied into the fragment
    packet->size = static_cast<int>(frame.units.size());
    // In the track's own time scale, which the muxer chose when it wrote the header.
    const AVRational ours{1, 1000}, track = context->streams[0]->time_base;
    packet->pts = packet->dts = av_rescale_q(ms, ours, track);
    packet->duration = av_rescale_q(duration, ours, track);
    packet->stream_index = 0;
    if (frame.key) packet->flags |= AV_PKT_FLAG_KEY;
    const bool put = av_write_frame(context, packet) >= 0;
    packet->data = nullptr;
    packet->size = 0;
    return put;
  }

  // The fragment, or with `last` the end of the file (its index of key pictures), into
  // the bytes.
  bool End(bool last) {
    const bool ended = (last ? av_write_trailer(context) : av_write_frame(context, nullptr)) >= 0;
    avio_flush(io);
    return ended;
  }

  AVFormatContext* context = nullptr;
  AVIOContext* io = nullptr;
  AVPacket* packet = nullptr;
  std::vector<std::uint8_t> bytes;
};

Mp4Stream::Mp4Stream(int width, int height, ByteSink sink, const H264Settings& settings)
    : width_(width), height_(height), sink_(std::move(sink)), encoder_(EvenUp(width), EvenUp(height), settings) {}

Mp4Stream::~Mp4Stream() = default;

bool Mp4Stream::Out() {
  auto& bytes = muxer_->bytes;
  if (!bytes.empty() && !sink_(bytes)) failed_ = true;
  bytes.clear();
  return !failed_;
}

bool Mp4Stream::Start() {
  muxer_ = std::make_unique<Muxer>();
  if (!encoder_.Ready() || !muxer_->Open(EvenUp(width_), EvenUp(height_), encoder_.ParameterSets()))
    return failed_ = true, false;
  return Out();
}

bool Mp4Stream::PutPending(std::int64_t until) {
  if (!pending_) return true;
  const Pending p = std::move(*pending_);
  pending_.reset();
  if (inFragment_ == 0) fragmentMs_ = p.ms;
  if (!muxer_->Put(p.frame, p.ms, std::max<std::int64_t>(until - p.ms, 1))) return failed_ = true, false;
  ++inFragment_;
  return true;
}

bool Mp4Stream::Flush() {
  if (inFragment_ == 0) return true;
  if (!muxer_->End(false)) return failed_ = true, false;
  if (!Out()) return false;
  written_ += inFragment_;
  inFragment_ = 0;
  return true;
}

bool Mp4Stream::Add(const imaging::Picture& frame, std::int64_t grabbed) {
  if (failed_ || frame.Width() != width_ || frame.Height() != height_) return false;
  // The file's times must rise: two grabs within a millisecond stand a millisecond apart.
  const std::int64_t ms = pending_ ? std::max(grabbed, pending_->ms + 1) : grabbed;
  RgbOf(frame, pixels_);
  if (started_) {
    // Only what changed is converted again.
    const imaging::Rect changed = ChangedArea(pixels_, last_, width_, height_);
    if (changed.Empty()) {
      // The same: the last picture only lasts longer. Once it has lasted a fragment's
      // time it is coded again (a picture of nothing new, a few bytes), so that a still
      // screen never keeps what was recorded before it out of the file.
      if (!pending_ || ms - pending_->ms < kFragmentMs) return true;
    } else {
      ToYuv420(pixels_, width_, height_, changed, picture_);
    }
  } else {
    if (!Start()) return false;
    ToYuv420(pixels_, width_, height_, picture_);
  }
  const bool key = !started_ || ms - keyMs_ >= kKeyMs;
  std::optional<H264Frame> coded = encoder_.Encode(picture_, ms, key);
  if (!coded) return failed_ = true, false;
  started_ = true;
  if (coded->units.empty()) return true;  // nothing new to the encoder: compared again with the next
  std::swap(last_, pixels_);
  if (coded->key) keyMs_ = ms;
  if (!PutPending(ms)) return false;
  // A fragment ends before a key picture, or once it has run its time.
  if ((coded->key || ms - fragmentMs_ >= kFragmentMs) && !Flush()) return false;
  pending_ = Pending{std::move(*coded), ms};
  return true;
}

bool Mp4Stream::Finish(std::int64_t ms) {
  if (failed_) return false;
  if (!started_) return true;
  if (!PutPending(ms) || !Flush()) return false;
  if (!muxer_->End(true)) return failed_ = true, false;
  return Out();
}

}  // namespace record
