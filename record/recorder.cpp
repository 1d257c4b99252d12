#include "recorder.h"

#include <filesystem>
#include <utility>

#include "gif_stream.h"
#include "mp4_stream.h"
#include "recording_file.h"
#include "webp_stream.h"

namespace record {

struct Recorder::Output {
  Output(Format format, const std::string& path, int width, int height) : file(path) {
    const auto write = [this](std::span<const std::uint8_t> bytes) { return file.Write(bytes); };
    if (format == Format::Gif) {
      gif = std::make_unique<GifStream>(width, height, write);
    } else if (format == Format::Mp4) {
      mp4 = std::make_unique<Mp4Stream>(width, height, write);
    } else {
      webp = std::make_unique<WebpStream>(width, height, write, [this](std::uint64_t at, std::span<const std::uint8_t> bytes) {
        return file.Patch(at, bytes);
      });
    }
  }
  bool Add(const imaging::Picture& frame, std::int64_t ms) {
    return gif ? gif->Add(frame, ms) : mp4 ? mp4->Add(frame, ms) : webp->Add(frame, ms);
  }
  bool Finish(std::int64_t ms) { return gif ? gif->Finish(ms) : mp4 ? mp4->Finish(ms) : webp->Finish(ms); }
  int Frames() const { return gif ? gif->FramesWritten() : mp4 ? mp4->FramesWritten() : webp->FramesWritten(); }
  // After a failed write the file ends after its last whole frame: a GIF then needs its
  // trailer, which the stream could not write.
  bool Close() {
    static const std::uint8_t kTrailer[] = {0x3B};
    return gif ? file.Close(kTrailer) : file.Close();
  }

  RecordingFile file;
  std::unique_ptr<GifStream> gif;
  std::unique_ptr<WebpStream> webp;
  std::unique_ptr<Mp4Stream> mp4;
};

Recorder::Recorder(Format format, const std::string& path, int width, int height)
    : path_(path), output_(std::make_unique<Output>(format, path, width, height)) {
  started_ = output_->file.Open();
  if (started_) worker_ = std::thread([this] { Work(); });
}

Recorder::~Recorder() {
  if (started_ && !stopped_) StopAfterLast();
}

Recorded Recorder::StopAfterLast() {
  constexpr std::int64_t kFrameMs = 100;
  return Stop(lastMs_ + kFrameMs);
}

bool Recorder::Offer(imaging::Picture frame, std::int64_t ms) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    if (!started_ || stopping_ || failed_) return false;
    if (queue_.size() >= kQueue) {
      ++dropped_;
      return false;
    }
    queue_.push_back({std::move(frame), ms});
    lastMs_ = ms;
  }
  wake_.notify_one();
  return true;
}

bool Recorder::Failed() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return failed_;
}

std::size_t Recorder::Waiting() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return queue_.size();
}

void Recorder::Work() {
  for (;;) {
    Queued next;
    {
      std::unique_lock<std::mutex> hold(lock_);
      wake_.wait(hold, [this] { return stopping_ || !queue_.empty(); });
      if (queue_.empty()) return;  // stopping, and nothing left
      next = std::move(queue_.front());
      queue_.pop_front();
    }
    // A frame that cannot be coded (no memory for it, say) ends the recording as a write
    // that fails does: the file stays valid up to the frame before.
    bool added = false;
    try {
      added = output_->Add(next.frame, next.ms);
    } catch (...) {
    }
    if (!added) {
      const std::lock_guard<std::mutex> hold(lock_);
      failed_ = true;
      queue_.clear();
      return;
    }
  }
}

Recorded Recorder::Stop(std::int64_t ms) {
  if (stopped_) return *stopped_;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (worker_.joinable()) worker_.join();
  Recorded r;
  if (started_) {
    bool finished = false;
    try {
      finished = !failed_ && output_->Finish(ms);
    } catch (...) {
    }
    const bool closed = output_->Close();
    r.writeFailed = failed_ || !finished || !closed;
    r.frames = output_->Frames();
    // A file of no frame would be no picture at all: none is left.
    std::error_code ignored;
    if (r.frames == 0) std::filesystem::remove(std::filesystem::u8path(path_), ignored);
  }
  r.dropped = dropped_;
  stopped_ = r;
  return r;
}

}  // namespace record
