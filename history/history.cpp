#include "history.h"

#include <algorithm>
#include <exception>
#include <set>
#include <utility>

#include "imaging/bmp.h"

namespace history {

namespace {

// Steps waiting for the worker: a few whole pictures at most beside the packed ones.
constexpr int kMostUnpacked = 4;

}  // namespace

struct History::Entry {
  std::optional<imaging::Picture> raw;  // until packed, or where packing failed
  std::optional<PackedPicture> packed;
  bool busy = false;        // the worker reads `raw`
  bool dropped = false;     // no longer in the history: nothing more to do for it
  bool queued = true;       // the worker has not finished with it yet
  bool writes = false;      // the snapshot file is still to be written from `raw`
  bool packFailed = false;  // kept whole: no memory to pack it
  marks::Marks marks;       // small: kept as they are
  std::size_t Bytes() const { return raw ? raw->Pixels().size() : packed ? packed->Bytes() : 0; }
  // As the budget counts it: a step not packed yet at nothing (its packed size is known
  // once packed; counted whole, a few quick steps would push out older steps that fit),
  // nor one that could not be packed (that failure costs no other step).
  std::size_t Counted() const { return queued || packFailed ? 0 : Bytes(); }
};

std::size_t BudgetFor(std::uint64_t physicalBytes) {
  constexpr std::uint64_t kMost = 512ull << 20;
  return static_cast<std::size_t>(std::min(kMost, physicalBytes / 8));
}

PackedPicture Deflate(const imaging::Picture& picture) { return PackedPicture(picture); }

void WriteScratchBmp(const std::string& path, const imaging::Picture& picture) {
  imaging::WriteBmpFile(path, picture, imaging::FileKind::Scratch);
}

History::History(std::size_t budget, Packer pack, SnapshotWriter write)
    : budget_(budget), pack_(std::move(pack)), write_(std::move(write)) {}

History::~History() { worker_.Wait(); }

void History::Count(Entry& entry, const std::string& snapshotPath) {
  entry.writes = !snapshotPath.empty();
  if (entry.writes) ++writing_;
  ++packing_;
}

void History::Uncount(Entry& entry, const std::string& snapshotPath) {
  entry.queued = false;
  entry.writes = false;
  --packing_;
  if (!snapshotPath.empty()) --writing_;
  packed_.notify_all();
}

// Behind the click: the snapshot file written from the step's picture, then the picture
// packed. Packing that fails (no memory) leaves the step unpacked, and whole.
void History::Process(const std::shared_ptr<Entry>& entry, const std::string& snapshotPath) {
  try {
    worker_.Give([this, entry, snapshotPath] { Work(*entry, snapshotPath); });
  } catch (...) {
    const std::lock_guard<std::mutex> hold(lock_);
    Uncount(*entry, snapshotPath);
    throw;
  }
}

void History::Work(Entry& entry, const std::string& snapshotPath) {
  const imaging::Picture* raw = nullptr;
  bool kept = false;  // still in the history: worth packing
  {
    const std::lock_guard<std::mutex> hold(lock_);
    kept = !entry.dropped;
    if (entry.raw && (kept || !snapshotPath.empty())) {
      entry.busy = true;
      raw = &*entry.raw;
    }
  }
  std::optional<std::string> failed;
  if (raw && !snapshotPath.empty()) {
    try {
      write_(snapshotPath, *raw);
    } catch (const std::exception& e) {
      failed = e.what();
    } catch (...) {
      failed = "Cannot create file \"" + snapshotPath + "\".";
    }
  }
  std::optional<PackedPicture> packed;
  if (raw && kept) {
    try {
      packed.emplace(pack_(*raw));
    } catch (...) {
    }
  }
  const std::lock_guard<std::mutex> hold(lock_);
  entry.busy = false;
  if (packed && entry.raw) {
    entry.packed = std::move(packed);
    entry.raw.reset();
  } else if (raw && kept) {
    entry.packFailed = true;
  }
  Uncount(entry, snapshotPath);
  // Now that the step's size is known: the oldest steps go where the budget is passed.
  KeepWithinBudget();
  if (!snapshotPath.empty()) {
    if (failed && !failing_) failure_ = failed;
    failing_ = failed.has_value();
  }
}

void History::Step(imaging::Picture before, const std::string& snapshotPath) {
  Step(std::optional<imaging::Picture>(std::move(before)), {}, snapshotPath);
}

void History::Step(std::optional<imaging::Picture> before, marks::Marks marksBefore, const std::string& snapshotPath) {
  auto entry = std::make_shared<Entry>();
  entry->raw = std::move(before);
  entry->marks = std::move(marksBefore);
  {
    std::unique_lock<std::mutex> hold(lock_);
    packed_.wait(hold, [this] { return packing_ < kMostUnpacked; });
    undos_.reserve(undos_.size() + 1);
    Count(*entry, snapshotPath);
    for (const auto& ahead : redos_) ahead->dropped = true;
    redos_.clear();
    undos_.push_back(entry);
    KeepWithinBudget();
  }
  Process(entry, snapshotPath);
}

void History::WriteSnapshot(imaging::Picture picture, const std::string& path) {
  auto entry = std::make_shared<Entry>();
  entry->raw = std::move(picture);
  entry->dropped = true;  // in no step: written, never packed
  {
    const std::lock_guard<std::mutex> hold(lock_);
    Count(*entry, path);
  }
  Process(entry, path);
}

std::optional<imaging::Picture> History::TakePicture(Entry& entry) {
  // The worker reads it, or is still to write the snapshot file from it: a copy.
  if (entry.raw && (entry.busy || entry.writes)) return *entry.raw;
  if (entry.raw) {
    imaging::Picture picture = std::move(*entry.raw);
    entry.raw.reset();
    return picture;
  }
  if (!entry.packed) return std::nullopt;
  return entry.packed->Unpack();
}

void History::Move(Entries& from, Entries& to, imaging::Picture& picture, marks::Marks& marks) {
  auto entry = std::make_shared<Entry>();
  std::optional<imaging::Picture> other;
  {
    std::unique_lock<std::mutex> hold(lock_);
    packed_.wait(hold, [this] { return packing_ < kMostUnpacked; });
    if (from.empty()) return;
    to.reserve(to.size() + 1);
    other = TakePicture(*from.back());  // may fail: nothing has changed yet
    entry->marks = std::exchange(marks, std::move(from.back()->marks));
    from.back()->dropped = true;
    from.pop_back();
    Count(*entry, {});
    to.push_back(entry);
  }
  // The pictures change places outside the lock: the control showing one repaints then.
  // A step of the marks alone leaves the picture be, and so does its way back.
  if (other) {
    entry->raw = std::move(picture);
    picture = std::move(*other);
  }
  Process(entry, {});
}

void History::Undo(imaging::Picture& picture) {
  marks::Marks none;
  Undo(picture, none);
}

void History::Redo(imaging::Picture& picture) {
  marks::Marks none;
  Redo(picture, none);
}

void History::Undo(imaging::Picture& picture, marks::Marks& marks) { Move(undos_, redos_, picture, marks); }

void History::Redo(imaging::Picture& picture, marks::Marks& marks) { Move(redos_, undos_, picture, marks); }

void History::KeepWithinBudget() {
  while (BytesLocked(true) > budget_ && undos_.size() > 1) {
    undos_.front()->dropped = true;
    undos_.erase(undos_.begin());
  }
  while (BytesLocked(true) > budget_ && !redos_.empty()) {
    redos_.front()->dropped = true;
    redos_.erase(redos_.begin());
  }
}

std::size_t History::BytesLocked(bool counted) const {
  std::size_t bytes = 0;
  // A pixelation's blocks are as large as its area and shared by the steps that hold the
  // same mark: each counted once.
  std::set<const imaging::Picture*> blocks;
  for (const Entries* side : {&undos_, &redos_})
    for (const auto& e : *side) {
      bytes += counted ? e->Counted() : e->Bytes();
      for (const marks::Mark& m : e->marks)
        if (m.blocks && blocks.insert(m.blocks.get()).second) bytes += m.blocks->Pixels().size();
    }
  return bytes;
}

bool History::CanUndo() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return !undos_.empty();
}

bool History::CanRedo() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return !redos_.empty();
}

std::size_t History::Bytes() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return BytesLocked(false);
}

std::size_t History::Undos() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return undos_.size();
}

std::optional<std::string> History::TakeSnapshotFailure() {
  const std::lock_guard<std::mutex> hold(lock_);
  return std::exchange(failure_, std::nullopt);
}

bool History::Writing() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return writing_ > 0;
}

}  // namespace history
