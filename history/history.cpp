#include "history.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "imaging/bmp.h"

namespace history {

namespace {

constexpr int kMostUnpacked = 4;

}  // namespace

struct History::Entry {
  std::optional<imaging::Picture> raw;  // until packed, or where packing failed
  std::optional<PackedPicture> packed;
  bool busy = false;     // the worker reads `raw`
  bool dropped = false;  // no longer in the history: nothing more to do for it
  std::size_t Bytes() const { return raw ? raw->Pixels().size() : packed ? packed->Bytes() : 0; }
  // As the budget counts it: nothing until the worker has been at it.
  std::size_t Counted() const { return queued ? 0 : Bytes(); }
  bool queued = true;  // the worker has not finished with it yet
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

std::shared_ptr<History::Entry> History::Keep(imaging::Picture picture, const std::string& snapshotPath) {
  auto entry = std::make_shared<Entry>();
  entry->raw = std::move(picture);
  if (!snapshotPath.empty()) ++writing_;
  ++packing_;
  return entry;
}

// Behind the click: the snapshot file written from the step's picture, then the picture
// packed. Packing that fails (no memory) leaves the step unpacked, and whole.
void History::Process(const std::shared_ptr<Entry>& entry, const std::string& snapshotPath) {
  worker_.Give([this, entry, snapshotPath] {
    const imaging::Picture* raw = nullptr;
    bool kept = false;  // still in the history: worth packing
    {
      const std::lock_guard<std::mutex> hold(lock_);
      kept = !entry->dropped;
      if (entry->raw && (kept || !snapshotPath.empty())) {
        entry->busy = true;
        raw = &*entry->raw;
      }
    }
    std::optional<std::string> failed;
    if (raw && !snapshotPath.empty()) {
      try {
        write_(snapshotPath, *raw);
      } catch (const std::exception& e) {
        failed = e.what();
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
    entry->busy = false;
    if (packed && entry->raw) {
      entry->packed = std::move(packed);
      entry->raw.reset();
    }
    entry->queued = false;
    --packing_;
    packed_.notify_all();
    // Now that the step's size is known: the oldest steps go where the budget is passed.
    KeepWithinBudget();
    if (!snapshotPath.empty()) {
      --writing_;
      if (failed && !failing_) failure_ = failed;
      failing_ = failed.has_value();
    }
  });
}

void History::Step(imaging::Picture before, const std::string& snapshotPath) {
  std::shared_ptr<Entry> entry;
  {
    std::unique_lock<std::mutex> hold(lock_);
    // Steps faster than the worker packs them wait for it here: a few whole pictures at
    // most are held beside the packed ones.
    packed_.wait(hold, [this] { return packing_ < kMostUnpacked; });
    entry = Keep(std::move(before), snapshotPath);
    for (const auto& ahead : redos_) ahead->dropped = true;
    redos_.clear();
    undos_.push_back(entry);
    KeepWithinBudget();
  }
  Process(entry, snapshotPath);
}

void History::WriteSnapshot(imaging::Picture picture, const std::string& path) {
  std::shared_ptr<Entry> entry;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    entry = Keep(std::move(picture), path);
    entry->dropped = true;  // in no step: written, never packed
  }
  Process(entry, path);
}

imaging::Picture History::TakePicture(Entry& entry) {
  if (entry.raw && entry.busy) return *entry.raw;  // the worker reads it: a copy
  if (entry.raw) {
    imaging::Picture picture = std::move(*entry.raw);
    entry.raw.reset();
    return picture;
  }
  return entry.packed->Unpack();
}

void History::Move(Entries& from, Entries& to, imaging::Picture& picture) {
  std::shared_ptr<Entry> entry;
  imaging::Picture other;
  {
    const std::lock_guard<std::mutex> hold(lock_);
    if (from.empty()) return;
    other = TakePicture(*from.back());  // may fail: nothing has changed yet
    from.back()->dropped = true;
    from.pop_back();
    entry = Keep(std::move(picture), {});
    to.push_back(entry);
    picture = std::move(other);
  }
  Process(entry, {});
}

void History::Undo(imaging::Picture& picture) { Move(undos_, redos_, picture); }

void History::Redo(imaging::Picture& picture) { Move(redos_, undos_, picture); }

// The steps not packed yet count at their packed size, known once packed: counted whole,
// a few quick steps would push out older steps that fit.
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
  for (const Entries* side : {&undos_, &redos_})
    for (const auto& e : *side) bytes += counted ? e->Counted() : e->Bytes();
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

std::size_t History::Redos() const {
  const std::lock_guard<std::mutex> hold(lock_);
  return redos_.size();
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
