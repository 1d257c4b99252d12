#include "webp_stream.h"

#include <webp/encode.h>

#include <algorithm>
#include <chrono>

#include "frame_pixels.h"
#include <cstring>

namespace record {

namespace {

// 0 is the fastest, 9 the smallest.
constexpr int kLosslessLevel = 1;

void Put16(std::vector<std::uint8_t>& out, unsigned v) {
  out.push_back(static_cast<std::uint8_t>(v));
  out.push_back(static_cast<std::uint8_t>(v >> 8));
}
void Put24(std::vector<std::uint8_t>& out, unsigned v) {
  Put16(out, v);
  out.push_back(static_cast<std::uint8_t>(v >> 16));
}
void Put32(std::vector<std::uint8_t>& out, std::uint32_t v) {
  Put16(out, v);
  Put16(out, v >> 16);
}
void PutTag(std::vector<std::uint8_t>& out, const char (&tag)[5]) { out.insert(out.end(), tag, tag + 4); }

// The lossless bitstream of the pixels: the VP8L chunk of the file libwebp makes of them.
// At libwebp's fastest lossless level: a frame of a live recording must be coded within
// a frame's time, and screens (flat colours, text) lose little size by it.
std::vector<std::uint8_t> Lossless(const std::vector<std::uint8_t>& rgba, int width, int height) {
  WebPConfig config;
  WebPPicture picture;
  if (!WebPConfigInit(&config) || !WebPConfigLosslessPreset(&config, kLosslessLevel) || !WebPPictureInit(&picture))
    return {};
  picture.use_argb = 1;
  picture.width = width;
  picture.height = height;
  WebPMemoryWriter written;
  WebPMemoryWriterInit(&written);
  picture.writer = WebPMemoryWrite;
  picture.custom_ptr = &written;
  std::vector<std::uint8_t> chunk;
  if (WebPPictureImportRGBA(&picture, rgba.data(), width * 4) && WebPEncode(&config, &picture) && written.size > 12)
    chunk.assign(written.mem + 12, written.mem + written.size);  // RIFF, its size, WEBP; then the one chunk
  WebPPictureFree(&picture);
  WebPMemoryWriterClear(&written);
  return chunk;
}

}  // namespace

WebpStream::WebpStream(int width, int height, ByteSink sink, BytePatch patch)
    : width_(width), height_(height), sink_(std::move(sink)), patch_(std::move(patch)) {}

bool WebpStream::Write(std::span<const std::uint8_t> bytes) {
  // The header's size field holds no more: a longer recording ends there, as on a full disk.
  constexpr std::uint64_t kMost = 0xFFFFFFF0u;
  if (failed_ || size_ + bytes.size() > kMost) return failed_ = true, false;
  failed_ = !sink_(bytes);
  if (!failed_) size_ += bytes.size();
  return !failed_;
}

void WebpStream::EndPending(std::int64_t until) {
  if (!pending_) return;
  pending_->until = until;
  coded_.push_back(std::move(*pending_));
  pending_.reset();
}

bool WebpStream::WriteCoded(std::size_t most) {
  while (!coded_.empty() &&
         (coded_.size() > most || coded_.front().image.wait_for(std::chrono::seconds(0)) == std::future_status::ready)) {
    Pending p = std::move(coded_.front());
    coded_.pop_front();
    if (!WriteFrame(p)) return false;
  }
  return true;
}

bool WebpStream::WriteFrame(Pending& p) {
  const std::vector<std::uint8_t> image = p.image.get();
  if (failed_) return false;
  if (image.empty()) return failed_ = true, false;
  std::vector<std::uint8_t> frame;
  PutTag(frame, "ANMF");
  Put32(frame, static_cast<std::uint32_t>(16 + image.size()));
  Put24(frame, static_cast<unsigned>(p.area.left / 2));
  Put24(frame, static_cast<unsigned>(p.area.top / 2));
  Put24(frame, static_cast<unsigned>(p.area.Width() - 1));
  Put24(frame, static_cast<unsigned>(p.area.Height() - 1));
  Put24(frame, static_cast<unsigned>(std::clamp<std::int64_t>(p.until - p.ms, 1, 0xFFFFFF)));
  frame.push_back(0);  // blended over the last frame, which stays
  frame.insert(frame.end(), image.begin(), image.end());
  if (frame.size() % 2) frame.push_back(0);
  if (!Write(frame)) return false;
  // The header's size up to here: a file cut after this reads as far as this frame.
  std::vector<std::uint8_t> riff;
  Put32(riff, static_cast<std::uint32_t>(size_ - 8));
  if (!patch_(4, riff)) return failed_ = true, false;
  ++written_;
  return true;
}

bool WebpStream::Add(const imaging::Picture& frame, std::int64_t ms) {
  if (failed_ || frame.Width() != width_ || frame.Height() != height_) return false;
  std::vector<std::uint32_t> pixels;
  RgbOf(frame, pixels);
  imaging::Rect area{0, 0, width_, height_};
  if (started_) {
    // The rectangle that changed since what a reader shows now.
    area = ChangedArea(pixels, shown_, width_, height_);
    if (area.Empty()) return true;  // the same: the last frame only lasts longer
    area.left &= ~1;  // frames stand at even places
    area.top &= ~1;
    EndPending(ms);
    if (!WriteCoded(kCoding)) return false;
  } else {
    std::vector<std::uint8_t> header;
    PutTag(header, "RIFF");
    Put32(header, 4);  // mended after each frame
    PutTag(header, "WEBP");
    PutTag(header, "VP8X");
    Put32(header, 10);
    header.push_back(0x12);  // animated, with alpha
    header.insert(header.end(), 3, 0);
    Put24(header, static_cast<unsigned>(width_ - 1));
    Put24(header, static_cast<unsigned>(height_ - 1));
    PutTag(header, "ANIM");
    Put32(header, 6);
    Put32(header, 0xFFFFFFFFu);  // white behind
    Put16(header, 0);            // played in a loop
    if (!Write(header)) return false;
    shown_.assign(pixels.size(), 0);
  }
  std::vector<std::uint8_t> rgba;  // the area's, unchanged pixels transparent
  rgba.reserve(static_cast<std::size_t>(area.Width()) * static_cast<std::size_t>(area.Height()) * 4);
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const std::size_t i = static_cast<std::size_t>(y) * static_cast<std::size_t>(width_) + static_cast<std::size_t>(x);
      const bool keep = started_ && pixels[i] == shown_[i];
      const std::uint32_t c = pixels[i];
      rgba.insert(rgba.end(), {static_cast<std::uint8_t>(c >> 16), static_cast<std::uint8_t>(c >> 8),
                                   static_cast<std::uint8_t>(c), static_cast<std::uint8_t>(keep ? 0 : 255)});
      shown_[i] = c;
    }
  started_ = true;
  // On a thread of its own where one can be had, else when it is written.
  pending_ = Pending{area,
                     std::async(std::launch::async | std::launch::deferred,
                                [rgba = std::move(rgba), w = area.Width(), h = area.Height()] { return Lossless(rgba, w, h); }),
                     ms};
  return true;
}

bool WebpStream::Finish(std::int64_t ms) {
  EndPending(ms);
  return !failed_ && WriteCoded(0);
}

}  // namespace record
