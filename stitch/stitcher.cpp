#include "stitcher.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <cstring>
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
    : limits_(limits),
      width_(first.Width()),
      height_(first.Height()),
      layout_(first.GetLayout()),
      usedStrips_(StripsUsed(first)),
      lastRows_(HashRows(first)),
      rowBytes_(RowBytes(first)) {
  // A limit below the part itself: what fits of its first screen, and no further.
  full_ = !first.Empty() && !Append(first, 0, first.Height());
  bottom_ = stored_;
}

bool Stitcher::Append(const imaging::Picture& from, int first, int count) {
  return count <= 0 || AppendRows(from.Row(first), from.Stride(), count);
}

bool Stitcher::AppendRows(const std::uint8_t* first, std::size_t stride, int count) {
  const std::size_t rowCost = std::max<std::size_t>(rowBytes_, 1);
  const int byBytes = static_cast<int>(std::min<std::size_t>(limits_.bytes / rowCost, 1u << 30));
  const int room = std::max(0, std::min(limits_.rows, byBytes) - stored_ - footer_);
  const int taken = std::min(count, room);
  for (int i = 0; i < taken; ++i) {
    const std::size_t chunkBytes = static_cast<std::size_t>(kChunkRows) * rowBytes_;
    if (chunks_.empty() || chunks_.back().size() >= chunkBytes) chunks_.emplace_back().reserve(chunkBytes);
    const std::uint8_t* row = first + static_cast<std::size_t>(i) * stride;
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

int Stitcher::Sticky(const std::vector<RowHash>& next, bool fromTop, bool tolerant) const {
  // Rows at the same place in both grabs, from the edge inwards; a few that differ (a
  // clock in a toolbar) are let through while most of those passed agree.
  // Neither reaches past the middle: what scrolls is most of a part that scrolls, and
  // blank content at the same place in both grabs must not pass for a toolbar.
  const int height = static_cast<int>(next.size());
  const int most = std::max(0, (height - 2 * kLeastOverlap) / 2);
  int sticky = 0, kept = 0;
  for (int i = 0; i < most; ++i) {
    const std::size_t y = static_cast<std::size_t>(fromTop ? i : height - 1 - i);
    // Tolerant: a row that differs in one strip only (a clock in the toolbar) still
    // stays; where that is content after all (lines alike but for their numbers), the
    // offset found tells it, and it is taken back.
    int differing = 0;
    for (std::size_t s = 0; s < kStrips; ++s) differing += next[y][s] != lastRows_[y][s];
    if (differing == 0 || (tolerant && usedStrips_ >= 3 && differing == 1)) {
      ++kept;
      sticky = i + 1;
    } else if ((i + 1 - kept) * 100 > (i + 1) * (100 - kAgreePercent) + 100) {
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

std::vector<int> Stitcher::Candidates(const std::vector<RowHash>& next, int top, int bottom, int reach,
                                     StripMask quiet) const {
  // Each strip's edges (a row unlike the one above it, with that one) found once in each
  // grab vote for the offset that pairs them. Rows repeat (a glyph's stem, a blank or
  // striped stretch); where a row meets the next that differs hardly does. Lines alike
  // but for their numbers repeat in every strip, the numbers' digits too: the rows whole
  // (but for the strip that changes on its own) vote as well.
  struct Edge {
    std::uint64_t key;
    int y;  // -1 once seen twice
  };
  // Sorted by key, each key once.
  const auto edges = [top, bottom](const std::vector<RowHash>& rows, const auto& key) {
    std::vector<Edge> found;
    found.reserve(static_cast<std::size_t>(std::max(0, bottom - top)));
    for (int y = top + 1; y < bottom; ++y) {
      const std::uint64_t above = key(rows[static_cast<std::size_t>(y - 1)]), here = key(rows[static_cast<std::size_t>(y)]);
      if (above != here) found.push_back({above * 0x9E3779B97F4A7C15ull ^ (here + 0x632BE59BD9B4E019ull), y});
    }
    std::sort(found.begin(), found.end(), [](const Edge& a, const Edge& b) { return a.key < b.key; });
    std::size_t kept = 0;
    for (std::size_t i = 0; i < found.size(); ++i) {
      if (kept > 0 && found[kept - 1].key == found[i].key) {
        found[kept - 1].y = -1;
      } else {
        found[kept++] = found[i];
      }
    }
    found.resize(kept);
    return found;
  };
  std::vector<int> votes(static_cast<std::size_t>(2 * reach + 1), 0);  // by offset + reach
  const auto vote = [&](const auto& key) {
    const std::vector<Edge> before = edges(lastRows_, key), after = edges(next, key);
    for (std::size_t i = 0, j = 0; i < before.size() && j < after.size();) {
      if (before[i].key < after[j].key) {
        ++i;
      } else if (after[j].key < before[i].key) {
        ++j;
      } else {
        const int offset = before[i].y - after[j].y;
        if (before[i].y >= 0 && after[j].y >= 0 && offset != 0 && offset >= -reach && offset <= reach)
          ++votes[static_cast<std::size_t>(offset + reach)];
        ++i;
        ++j;
      }
    }
  };
  for (std::size_t s = 0; s < kStrips; ++s) vote([s](const RowHash& row) { return row[s]; });
  vote([quiet](const RowHash& row) {
    std::uint64_t whole = 0;
    for (std::size_t s = 0; s < kStrips; ++s)
      if (!(quiet & (1u << s))) whole = (whole ^ row[s]) * 0x100000001B3ull;
    return whole;
  });
  std::vector<std::pair<int, int>> ranked;  // offset, votes
  for (std::size_t i = 0; i < votes.size(); ++i)
    if (votes[i] > 0) ranked.emplace_back(static_cast<int>(i) - reach, votes[i]);
  std::sort(ranked.begin(), ranked.end(), [](const auto& a, const auto& b) {
    return a.second != b.second ? a.second > b.second : a.first < b.first;
  });
  std::vector<int> offsets;
  for (std::size_t i = 0; i < ranked.size() && i < static_cast<std::size_t>(kCandidates); ++i)
    offsets.push_back(ranked[i].first);
  return offsets;
}

Stitcher::Match Stitcher::Agreement(const std::vector<RowHash>& next, int top, int bottom, int offset,
                                    StripMask quiet) const {
  // The one strip that agrees far less than the others, if one does, changes on its own
  // (a scroll bar's thumb): left out. Never more than one, never where few strips hold
  // anything, and only where the others still say something: at a wrong offset the
  // blank strips alone would agree.
  if (usedStrips_ < 3) return Score(next, top, bottom, offset, kAllStrips);
  std::array<int, kStrips> perStrip{};
  for (int s = 0; s < kStrips; ++s) perStrip[static_cast<std::size_t>(s)] = Score(next, top, bottom, offset, 1u << s).matched;
  const auto worst = std::min_element(perStrip.begin(), perStrip.end());
  const int left = static_cast<int>(worst - perStrip.begin());
  std::array<int, kStrips> others = perStrip;
  others[static_cast<std::size_t>(left)] = *std::max_element(perStrip.begin(), perStrip.end());
  const int least = *std::min_element(others.begin(), others.end());
  if (*worst * 100 >= least * kAgreePercent) return Score(next, top, bottom, offset, kAllStrips);
  int edges = 0;
  for (int y = top + 1; y < bottom; ++y)
    for (int s = 0; s < kStrips; ++s)
      if (s != left && next[static_cast<std::size_t>(y)][static_cast<std::size_t>(s)] !=
                           next[static_cast<std::size_t>(y - 1)][static_cast<std::size_t>(s)]) {
        ++edges;
        break;
      }
  // A strip that changed in place in few rows (a thumb) may go even over blank content.
  if (edges < 2 && (1u << left) != quiet) return Score(next, top, bottom, offset, kAllStrips);
  return Score(next, top, bottom, offset, kAllStrips & ~(1u << left));
}

std::optional<int> Stitcher::FindOffset(const std::vector<RowHash>& next, int top, int bottom,
                                        std::optional<int> moved, StripMask quiet) const {
  const int content = bottom - top;
  const int overlap = std::min(kLeastOverlap, std::max(1, content / 2));
  const int reach = content - overlap;
  if (reach < 1) return std::nullopt;
  std::vector<int> offsets = Candidates(next, top, bottom, reach, quiet);
  const std::optional<int> hint = moved ? moved : lastStep_;
  if (hint && *hint != 0 && std::abs(*hint) <= reach) offsets.push_back(*hint);
  if (offsets.empty()) return std::nullopt;
  // The larger share of rows agreeing wins; between equals, the one the window's word
  // gives; then the one whose rows agree whole (at a wrong offset the strip left out
  // differs in most rows, at the right one only where the thumb moved); then the one
  // nearest the last step.
  using Rank = std::array<long long, 4>;
  std::optional<Rank> best;
  std::optional<int> chosen;
  bool tie = false;
  for (const int offset : offsets) {
    if (chosen && offset == *chosen) continue;
    const Match m = Agreement(next, top, bottom, offset, quiet);
    const long long shared = content - std::abs(offset);
    if (m.matched * 100 < shared * kAgreePercent) continue;
    const Rank rank{m.matched * 1000 / shared, moved ? -std::abs(offset - *moved) : 0,
                    Score(next, top, bottom, offset, kAllStrips).matched * 1000 / shared,
                    hint ? -std::abs(offset - *hint) : 0};
    if (!best || rank > *best) {
      best = rank;
      chosen = offset;
      tie = false;
    } else if (rank == *best && !hint) {
      tie = true;
    }
  }
  if (!chosen || tie) return std::nullopt;
  return chosen;
}

// The footer without the rows let into it for differing in one strip only that moved up
// with the content (lines alike but for their numbers): content after all.
int Stitcher::FooterLeft(const std::vector<RowHash>& next, int offset, int footer) const {
  const int height = static_cast<int>(next.size());
  const int strict = std::min(footer, Sticky(next, false, false));
  for (int y = height - strict - 1; y >= height - footer; --y) {
    const int to = y - offset;  // where the last grab's row shows now
    const std::size_t at = static_cast<std::size_t>(y);
    if (to >= 0 && to < height && next[at] != lastRows_[at] &&
        SameRow(lastRows_[at], next[static_cast<std::size_t>(to)], kAllStrips))
      return height - 1 - y;
  }
  return footer;
}

StripMask Stitcher::ChangedStrips(const std::vector<RowHash>& next, int& rowsChanged, StripMask& quiet) const {
  StripMask changed = 0;
  rowsChanged = 0;
  quiet = 0;
  int fewest = static_cast<int>(next.size()) / 4;
  for (std::size_t s = 0; s < static_cast<std::size_t>(usedStrips_); ++s) {
    int rows = 0;
    for (std::size_t y = 0; y < next.size(); ++y) rows += next[y][s] != lastRows_[y][s];
    if (rows == 0) continue;
    changed |= 1u << s;
    rowsChanged = std::max(rowsChanged, rows);
    if (usedStrips_ >= 3 && rows < fewest) {
      fewest = rows;
      quiet = 1u << s;
    }
  }
  return changed;
}

Outcome Stitcher::Add(const imaging::Picture& grab, std::optional<int> moved) {
  if (full_) return Outcome::Full;
  if (grab.Empty() || grab.Width() != width_ || grab.Height() != height_ || !(grab.GetLayout() == layout_))
    return Outcome::Lost;
  std::vector<RowHash> next = HashRows(grab);
  const int height = grab.Height();
  int rowsChanged = 0;
  StripMask quiet = 0;  // the strip that changed in fewest rows, if few (a clock, a caret)
  const StripMask changed = ChangedStrips(next, rowsChanged, quiet);
  const bool oneStrip = changed != 0 && (changed & (changed - 1)) == 0;
  int top = 0, footer = 0;
  std::optional<int> offset;
  // The same picture, or the same but for a few rows of one strip (a caret, a scroll
  // bar's thumb): moved only where the window says so and the content looks the same at
  // that step (blank, or striped by it); otherwise unmoved.
  if (changed == 0 || (usedStrips_ > 1 && oneStrip && rowsChanged * 4 < height)) {
    if (!moved || *moved == 0) return Outcome::Unmoved;
    top = top_;
    footer = footerKnown_ ? footer_ : Sticky(next, false, true);
    // Before the first step the toolbar's height is not known: it is what does not
    // move with the rest.
    if (!footerKnown_ && *moved > 0)
      while (top + *moved < height - footer &&
             !SameRow(next[static_cast<std::size_t>(top)], lastRows_[static_cast<std::size_t>(top + *moved)], kAllStrips & ~changed))
        ++top;
    const int content = height - top - footer;
    if (std::abs(*moved) >= content) return Outcome::Unmoved;
    if (Score(next, top, height - footer, *moved, kAllStrips & ~changed).matched * 100 <
        (content - std::abs(*moved)) * kAgreePercent)
      return Outcome::Unmoved;
    offset = moved;
  } else {
    // The header as the rows that stay whole: matched over as many rows as can be. The
    // footer also with rows that differ in one strip (a clock in the status bar), which
    // must not be taken for content and added again at each step; rows of it that moved
    // with the content are taken back once the offset is known.
    top = Sticky(next, true, false);
    // A footer only shrinks: rows counted in it at first that move now were content.
    footer = Sticky(next, false, true);
    if (footerKnown_) footer = std::min(footer, footer_);
    // Still where it was but for a few changes in one strip (a caret, a clock).
    const int content = height - footer - top;
    const bool unmovedWord = !moved || *moved == 0;
    if (unmovedWord && content > 0 &&
        Score(next, top, height - footer, 0, kAllStrips & ~quiet).matched * 100 >= content * kAgreePercent)
      return Outcome::Unmoved;
    // Or where it was but for one strip that changed in many rows: an animation in a
    // column of its own, unless an offset fits the rows better whole (lines alike but
    // for their numbers, moved by whole lines).
    const bool stillButAStrip = unmovedWord && content > 0 &&
                                Agreement(next, top, height - footer, 0, quiet).matched * 100 >= content * kAgreePercent;
    offset = FindOffset(next, top, height - footer, moved, quiet);
    if (!offset) {
      // A clock in the toolbar, among the rows matched, may keep any offset from the
      // share that must agree.
      const int tolerantTop = Sticky(next, true, true);
      if (tolerantTop > top) {
        top = tolerantTop;
        offset = FindOffset(next, top, height - footer, moved, quiet);
      }
    }
    if (stillButAStrip) {
      const auto whole = [&](int o) {
        return static_cast<long long>(Score(next, top, height - footer, o, kAllStrips).matched) * 1000 /
               (content - std::abs(o));
      };
      if (!offset || whole(*offset) <= whole(0)) return Outcome::Unmoved;
    }
    if (offset) footer = FooterLeft(next, *offset, footer);
    if (!offset) return Outcome::Lost;
  }

  bool room = true;
  if (!footerKnown_) {
    // The first grab was stored whole: its footer comes off, to go at the very bottom.
    footer = std::min(footer, stored_);
    Truncate(stored_ - footer);
    bottom_ = std::min(bottom_, stored_);
    footerKnown_ = true;
  } else if (footer < footer_) {
    // Rows of the last grab's footer that were content after all, now above the footer.
    const int freed = footer_ - footer;
    const int grown = bottom_ + freed - stored_;
    footer_ = footer;
    if (grown > 0)
      room = AppendRows(lastFooter_.data() + static_cast<std::size_t>(freed - grown) * footerStride_, footerStride_, grown);
    bottom_ += freed;
  }
  footer_ = footer;
  const int end = bottom_ + *offset;
  if (room && end > stored_) room = Append(grab, height - footer - (end - stored_), end - stored_);
  bottom_ = std::min(end, stored_);
  lastStep_ = *offset;
  top_ = top;
  lastFooter_.assign(grab.Row(height - footer), grab.Row(height - footer) + static_cast<std::size_t>(footer) * grab.Stride());
  footerStride_ = grab.Stride();
  lastRows_ = std::move(next);
  full_ = !room;
  return room ? Outcome::Added : Outcome::Full;
}

imaging::Picture Stitcher::Take() {
  // The rows are copied out chunk by chunk, each freed once copied.
  imaging::Picture result = imaging::Picture::ToBeFilled(width_, Height(), layout_);
  int y = 0;
  for (auto& chunk : chunks_) {
    for (std::size_t at = 0; at < chunk.size(); at += rowBytes_) std::memcpy(result.Row(y++), chunk.data() + at, rowBytes_);
    std::vector<std::uint8_t>().swap(chunk);
  }
  for (int i = 0; i < footer_; ++i)
    std::memcpy(result.Row(y++), lastFooter_.data() + static_cast<std::size_t>(i) * footerStride_, rowBytes_);
  chunks_.clear();
  stored_ = footer_ = bottom_ = 0;
  lastFooter_.clear();
  lastRows_.clear();
  return result;
}

}  // namespace stitch
