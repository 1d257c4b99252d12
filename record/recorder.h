// A recording under way: frames handed over by the thread that grabs them wait for the
// encoder in a short queue and are encoded on a worker into the file, never on the
// grabbing thread. When the encoder falls behind, frames are dropped and counted, never
// queued without end. A write that fails ends the encoding with the file valid up to its
// last whole frame; the frames offered after it are not taken.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

#include "imaging/picture.h"

namespace record {

enum class Format { Gif, Webp, Mp4 };

struct Recorded {
  int frames = 0;    // in the file; with none, no file is left
  int dropped = 0;   // offered while the queue was full
  bool writeFailed = false;
};

class Recorder {
 public:
  // Frames waiting for the encoder, at most.
  static constexpr std::size_t kQueue = 4;

  // Into a new file at the path (false from Started() where it cannot be made).
  Recorder(Format format, const std::string& path, int width, int height);
  ~Recorder();
  Recorder(const Recorder&) = delete;
  Recorder& operator=(const Recorder&) = delete;

  bool Started() const { return started_; }
  // A frame grabbed `ms` after the first. False when it was dropped, or the recording can
  // take no more (a write failed).
  bool Offer(imaging::Picture frame, std::int64_t ms);
  // Whether a write has failed: the recording should end.
  bool Failed() const;
  // Frames waiting for the encoder now.
  std::size_t Waiting() const;
  // Ends it at `ms`: the frames queued encoded, the file finished and closed. Destroyed
  // while it runs, it ends a frame's time after the last frame offered.
  Recorded Stop(std::int64_t ms);
  // Ends it a frame's time after the last frame offered, as when destroyed. Once stopped,
  // a further stop gives what the first did.
  Recorded StopAfterLast();

 private:
  struct Output;  // the file and its stream
  struct Queued {
    imaging::Picture frame;
    std::int64_t ms;
  };
  void Work();

  std::string path_;
  std::unique_ptr<Output> output_;
  std::int64_t lastMs_ = 0;  // of the last frame offered
  bool started_ = false;
  mutable std::mutex lock_;
  std::condition_variable wake_;
  std::deque<Queued> queue_;
  bool stopping_ = false, failed_ = false;
  int dropped_ = 0;
  std::thread worker_;
  std::optional<Recorded> stopped_;
};

}  // namespace record
