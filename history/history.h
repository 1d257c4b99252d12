// The editor's history: every step's picture and marks kept in memory, the pictures
// packed behind the user's back, within a budget. Undo goes back a step, redo forward again; a new step drops the
// steps ahead. When a step would pass the budget the oldest steps go first, but the last
// one always stays.
#pragma once
#include <cstddef>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "imaging/picture.h"
#include "marks/mark.h"
#include "packed_picture.h"
#include "worker.h"

namespace history {

// 512 MB, or an eighth of the physical memory where that is less.
std::size_t BudgetFor(std::uint64_t physicalBytes);

// How a step's picture is packed (a test's may fail), and how the selection file is
// written from a step.
using Packer = std::function<PackedPicture(const imaging::Picture&)>;
using SnapshotWriter = std::function<void(const std::string& path, const imaging::Picture&)>;
PackedPicture Deflate(const imaging::Picture& picture);
void WriteScratchBmp(const std::string& path, const imaging::Picture& picture);

class History {
 public:
  explicit History(std::size_t budget, Packer pack = Deflate, SnapshotWriter write = WriteScratchBmp);
  // Waits for the worker: the last snapshot file is written.
  ~History();
  History(const History&) = delete;
  History& operator=(const History&) = delete;

  // A step was taken; `before` is the picture as it was before it. With a path, the
  // worker writes `before` there too (the selection file, the snapshot of the picture
  // before the last command).
  void Step(imaging::Picture before, const std::string& snapshotPath = {});
  // A step of the marks above the picture, and of the picture too where `before` holds
  // one (a command that drew the marks in); with none the picture stays as it is.
  void Step(std::optional<imaging::Picture> before, marks::Marks marksBefore, const std::string& snapshotPath = {});
  // The snapshot file alone, written behind the caller, with no step (a command that
  // failed after its snapshot was taken).
  void WriteSnapshot(imaging::Picture picture, const std::string& path);
  bool CanUndo() const;
  bool CanRedo() const;
  // `picture` becomes the one of the step before (or after), exactly; the one it was is
  // kept for the other direction. A failure (no memory to unpack) changes nothing.
  void Undo(imaging::Picture& picture);
  void Redo(imaging::Picture& picture);
  // The same with the marks above it.
  void Undo(imaging::Picture& picture, marks::Marks& marks);
  void Redo(imaging::Picture& picture, marks::Marks& marks);

  // The memory the steps take, packed or still waiting to be, and how many there are.
  std::size_t Bytes() const;
  std::size_t Undos() const;
  std::size_t Budget() const { return budget_; }
  // Returns once every step is packed and every snapshot file written.
  void Wait() { worker_.Wait(); }
  // The message of a snapshot file that could not be written, once for a run of failures:
  // none until a write succeeds and another fails.
  std::optional<std::string> TakeSnapshotFailure();
  // A snapshot file is still to be written.
  bool Writing() const;

 private:
  struct Entry;
  using Entries = std::vector<std::shared_ptr<Entry>>;
  // The worker's counts of what it still has to do for the entry, up and down.
  void Count(Entry& entry, const std::string& snapshotPath);
  void Uncount(Entry& entry, const std::string& snapshotPath);
  void Process(const std::shared_ptr<Entry>& entry, const std::string& snapshotPath);
  void Work(Entry& entry, const std::string& snapshotPath);
  // The entry's picture, taken out of it (it leaves the history); none for a step of the
  // marks alone.
  std::optional<imaging::Picture> TakePicture(Entry& entry);
  void Move(Entries& from, Entries& to, imaging::Picture& picture, marks::Marks& marks);
  void KeepWithinBudget();
  // Every step's bytes; `counted`: as the budget counts them.
  std::size_t BytesLocked(bool counted) const;

  const std::size_t budget_;
  const Packer pack_;
  const SnapshotWriter write_;
  mutable std::mutex lock_;
  Entries undos_;  // the oldest first
  Entries redos_;  // the farthest first: the next redo is the last
  int writing_ = 0;
  int packing_ = 0;  // steps waiting to be packed
  std::condition_variable packed_;
  bool failing_ = false;
  std::optional<std::string> failure_;
  Worker worker_;  // last: it ends first, while what its jobs use is still there
};

}  // namespace history
