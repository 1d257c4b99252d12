// One thread that runs jobs in the order they were given, behind the caller's back. A
// job that fails is the job's own business: it catches what it expects, and whatever
// else leaves it is dropped, never the thread or the program.
#pragma once
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace history {

class Worker {
 public:
  Worker();
  // Runs the jobs still waiting, then ends the thread.
  ~Worker();
  Worker(const Worker&) = delete;
  Worker& operator=(const Worker&) = delete;

  void Give(std::function<void()> job);
  // Returns once every job given so far has run.
  void Wait();

 private:
  void Run();
  std::mutex lock_;
  std::condition_variable changed_;
  std::deque<std::function<void()>> jobs_;
  bool running_ = false;  // a job is under way
  bool ending_ = false;
  std::thread thread_;
};

}  // namespace history
