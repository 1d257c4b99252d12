/*
 * Queues jobs for a single thread, with one lock and one condition variable shared by those who
 * give, those who wait and the thread itself.
 */
#include "worker.h"

namespace history {

Worker::Worker() : thread_([this] { Run(); }) {}

Worker::~Worker() {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    ending_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void Worker::Give(std::function<void()> job) {
  {
    const std::lock_guard<std::mutex> hold(lock_);
    jobs_.push_back(std::move(job));
  }
  // All are woken: a single wake could go to a caller in Wait and leave the thread asleep.
  changed_.notify_all();
}

void Worker::Wait() {
  std::unique_lock<std::mutex> hold(lock_);
  // A job leaves the queue before it runs, so an empty queue alone is not enough.
  changed_.wait(hold, [this] { return jobs_.empty() && !running_; });
}

void Worker::Run() {
  std::unique_lock<std::mutex> hold(lock_);
  for (;;) {
    changed_.wait(hold, [this] { return ending_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // ending, and nothing left
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    running_ = true;
    hold.unlock();
    try {
      job();
    } catch (...) {
    }
    hold.lock();
    running_ = false;
    changed_.notify_all();
  }
}

}  // namespace history
