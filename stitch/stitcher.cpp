#include "stitcher.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
#include <unordered_map>
#include <utility>

namespace stitch {

namespace {

constexpr int kChunkRows = 256;
// A match must hold for this share of the rows the two grabs share (a caret or a spinner
// may change the rest), over at least this many rows.
constexpr int kAgreePercent = 90;
constexpr int kLeastOverlap = 8;
constexpr int kCandidates = 6;

std::size_t RowBytes(const imaging::Picture& p) {
  return (static_cast<std::size_t>(p.Width()) * static_cast<std::size_t>(p.GetLayout().bitsPerPixel) + 7) / 8;
}

}  // namespace

Stitcher::Stitcher(const imaging::Picture& first, Limits limits)
    : limits_(limits), last_(first), lastRows_(HashRows(first)), rowBytes_(RowBytes(first)) {
  Append(first, 0, first.Height());
  bottom_ = stored_;
}

bool Stitcher::Append(const imaging::Picture& from, int first, int count) {
  const std::size_t rowCost = std::max<std::size_t>(rowBytes_, 1);
  const int byBytes = static_cast<int>(std::min<std::size_t>(limits_.bytes / rowCost, 1u << 30));
  const int room = std::max(0, std::min(limits_.rows, byBytes) - stored_ - footer_);
  const int taken = std::min(count, room);
  for (int i = 0; i < taken; ++i) {
    if (stored_ % kChunkRows == 0) chunks_.emplace_back().reserve(static_cast<std::size_t>(kChunkRows) * rowBytes_);
    const std::uint8_t* row = from.Row(first + i);
    chunks_.back().insert(chunks_.back().end(), row, row + rowBytes_);
    ++stored_;
  }
  return taken == count;
}

void Stitcher::Truncate(int rows) {
  stored_ = rows;
  std::size_t keep = static_cast<std::size_t>(rows) * rowBytes_;
  for (auto& chunk : chunks_) {
    const std::size_t here = std::min(keep, chunk.size());
    chunk.resize(here);
    keep -= here;
  }
  while (!chunks_.empty() && chunks_.back().empty()) chunks_.pop_back();
}

int Stitcher::Sticky(const std::vector<RowHash>& next, bool fromTop) const {
  // Rows at the same place in both grabs, from the edge inwards; a few that differ (a
  // clock in a toolbar) are let through while most of those passed agree.
  // Neither reaches past the middle: what scrolls is most of a part that scrolls, and
  // blank content at the same place in both grabs must not pass for a toolbar.
  const int height = static_cast<int>(next.size());
  const int most = std::max(0, (height - 2 * kLeastOverlap) / 2);
  int sticky = 0, same = 0;
  for (int i = 0; i < most; ++i) {
    const std::size_t y = static_cast<std::size_t>(fromTop ? i : height - 1 - i);
    if (SameRow(next[y], lastRows_[y], kAllStrips)) {
      ++same;
      sticky = i + 1;
    } else if ((i + 1 - same) * 100 > (i + 1) * (100 - kAgreePercent) + 100) {
      break;
    }
  }
  return sticky;
}

Stitcher::Match Stitcher::Score(const std::vector<RowHash>& next, int top, int bottom, int offset,
                                StripMask strips) const {
  // Row y of the new grab against row y + offset of the last, inside the content.
  const int from = std::max(top, top - offset), to = std::min(bottom, bottom - offset);
  Match m{offset, 0};
  for (int y = from; y < to; ++y)
    if (SameRow(next[static_cast<std::size_t>(y)], lastRows_[static_cast<std::size_t>(y + offset)], strips)) ++m.matched;
  return m;
}

std::vector<int> Stitcher::Candidates(const std::vector<RowHash>& next, int top, int bottom, int reach) const {
  // Each strip's edges (a row unlike the one above it, with that one) found once in each
  // grab vote for the offset that pairs them. Rows repeat (a glyph's stem, a blank or
  // striped stretch); where a row meets the next that differs hardly does.
  const auto edges = [top, bottom](const std::vector<RowHash>& rows, std::size_t s) {
    std::unordered_map<std::uint64_t, int> found;  // the edge's key: its row, or -1 once seen twice
    for (int y = top + 1; y < bottom; ++y) {
      const std::uint64_t above = rows[static_cast<std::size_t>(y - 1)][s], here = rows[static_cast<std::size_t>(y)][s];
      if (above == here) continue;
      const std::uint64_t key = above * 0x9E3779B97F4A7C15ull ^ (here + 0x632BE59BD9B4E019ull);
      const auto [at, fresh] = found.emplace(key, y);
      if (!fresh) at->second = -1;
    }
    return found;
  };
  std::unordered_map<int, int> votes;
  for (std::size_t s = 0; s < kStrips; ++s) {
    const auto before = edges(lastRows_, s), after = edges(next, s);
    for (const auto& [key, y] : after) {
      if (y < 0) continue;
      const auto match = before.find(key);
      if (match == before.end() || match->second < 0) continue;
      const int offset = match->second - y;
      if (offset != 0 && offset >= -reach && offset <= reach) ++votes[offset];
    }
  }
  std::vector<std::pair<int, int>> ranked(votes.begin(), votes.end());
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::vector<int> offsets;
  for (std::size_t i = 0; i < ranked.size() && i < static_cast<std::size_t>(kCandidates); ++i)
    offsets.push_back(ranked[i].first);
  return offsets;
}

std::optional<int> Stitcher::FindOffset(const std::vector<RowHash>& next, int top, int bottom,
                                        std::optional<int> moved) const {
  const int content = bottom - top;
  const int overlap = std::min(kLeastOverlap, std::max(1, content / 2));
  const int reach = content - overlap;
  if (reach < 1) return std::nullopt;
  std::vector<int> offsets = Candidates(next, top, bottom, reach);
  const std::optional<int> hint = moved ? moved : lastStep_;
  if (hint && *hint != 0 && std::abs(*hint) <= reach) offsets.push_back(*hint);
  if (offsets.empty()) return std::nullopt;
  // The one strip that agrees far less than the others, if one does, changes on its own
  // (a scroll bar's thumb): left out. Never more than one: at a wrong offset only the
  // blank strips would agree.
  const auto agreement = [&](int offset) {
    std::array<int, kStrips> perStrip{};
    for (int s = 0; s < kStrips; ++s) perStrip[static_cast<std::size_t>(s)] = Score(next, top, bottom, offset, 1u << s).matched;
    const auto worst = std::min_element(perStrip.begin(), perStrip.end());
    std::array<int, kStrips> others = perStrip;
    others[static_cast<std::size_t>(worst - perStrip.begin())] = *std::max_element(perStrip.begin(), perStrip.end());
    const int least = *std::min_element(others.begin(), others.end());
    StripMask strips = kAllStrips;
    if (*worst * 100 < least * kAgreePercent) strips &= ~(1u << (worst - perStrip.begin()));
    return Score(next, top, bottom, offset, strips);
  };
  std::optional<Match> chosen;
  bool tie = false;
  for (const int offset : offsets) {
    const Match m = agreement(offset);
    const int shared = content - std::abs(offset);
    if (m.matched * 100 < shared * kAgreePercent) continue;
    // The larger share of rows agreeing wins; between equals, the one nearest the hint.
    const auto share = [&](const Match& x) { return static_cast<long long>(x.matched) * 1000 / (content - std::abs(x.offset)); };
    if (!chosen || share(m) > share(*chosen)) {
      chosen = m;
      tie = false;
    } else if (share(m) == share(*chosen)) {
      const auto distance = [&](int o) { return hint ? std::abs(o - *hint) : 0; };
      if (!hint) tie = true;
      if (distance(m.offset) < distance(chosen->offset)) chosen = m;
    }
  }
  if (!chosen || tie) return std::nullopt;
  return chosen->offset;
}

Outcome Stitcher::Add(const imaging::Picture& grab, std::optional<int> moved) {
  if (grab.Width() != last_.Width() || grab.Height() != last_.Height() || !(grab.GetLayout() == last_.GetLayout()))
    return Outcome::Lost;
  std::vector<RowHash> next = HashRows(grab);
  const int height = grab.Height();
  int unchangedStrips = 0;
  for (int s = 0; s < kStrips; ++s) {
    bool same = true;
    for (int y = 0; y < height && same; ++y)
      same = next[static_cast<std::size_t>(y)][static_cast<std::size_t>(s)] ==
             lastRows_[static_cast<std::size_t>(y)][static_cast<std::size_t>(s)];
    unchangedStrips += same;
  }
  int top = 0, footer = 0;
  std::optional<int> offset;
  if (unchangedStrips >= kStrips - 1) {
    // The same picture but for one strip (a caret, a scroll bar's thumb): moved only if
    // the window says so, through content that looks alike everywhere.
    if (!moved || *moved == 0) return Outcome::Unmoved;
    top = top_;
    footer = footerKnown_ ? footer_ : 0;
    if (std::abs(*moved) >= height - top - footer) return Outcome::Lost;
    offset = moved;
  } else {
    top = Sticky(next, true);
    // A footer only shrinks: rows counted in it at first that move now were content.
    footer = Sticky(next, false);
    if (footerKnown_) footer = std::min(footer, footer_);
    offset = FindOffset(next, top, height - footer, moved);
    if (!offset) return Outcome::Lost;
  }

  bool room = true;
  if (!footerKnown_) {
    // The first grab was stored whole: its footer comes off, to go at the very bottom.
    Truncate(stored_ - footer);
    bottom_ -= footer;
    footerKnown_ = true;
  } else if (footer < footer_) {
    const int grown = bottom_ + (footer_ - footer) - stored_;
    if (grown > 0) room = Append(last_, height - footer_ + (footer_ - footer) - grown, grown);
    bottom_ += footer_ - footer;
  }
  footer_ = footer;
  const int end = bottom_ + *offset;
  if (room && end > stored_) room = Append(grab, height - footer - (end - stored_), end - stored_);
  bottom_ = std::min(end, stored_);
  lastStep_ = *offset;
  top_ = top;
  last_ = grab;
  lastRows_ = std::move(next);
  return room ? Outcome::Added : Outcome::Full;
}

imaging::Picture Stitcher::Take() {
  imaging::Picture result = imaging::Picture::ToBeFilled(last_.Width(), Height(), last_.GetLayout());
  int y = 0;
  for (auto& chunk : chunks_) {
    for (std::size_t at = 0; at < chunk.size(); at += rowBytes_) std::memcpy(result.Row(y++), chunk.data() + at, rowBytes_);
    std::vector<std::uint8_t>().swap(chunk);  // freed as it is copied: never two pictures whole
  }
  for (int i = 0; i < footer_; ++i) std::memcpy(result.Row(y++), last_.Row(last_.Height() - footer_ + i), rowBytes_);
  chunks_.clear();
  stored_ = footer_ = bottom_ = 0;
  last_ = imaging::Picture();
  lastRows_.clear();
  return result;
}

}  // namespace stitch
