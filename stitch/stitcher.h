// Successive grabs of one part of the screen that scrolls, joined into one tall picture.
// The offset between two grabs is found in their pixels, whatever the step asked for:
// rows that stay while the rest moves (a sticky header, a footer) appear once, at the top
// and at the bottom; a strip that changes on its own (a scroll bar's thumb) and small
// changes (a caret, a clock) do not break the match; where blank or repeating content
// fits several offsets, the one the window reports (or the last step) is taken. Every row
// of the result is a row of some grab, unchanged.
#pragma once
#include <cstddef>
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "imaging/picture.h"
#include "row_hashes.h"

namespace stitch {

struct Limits {
  int rows = 65500;  // what a JPEG holds
  std::size_t bytes = std::numeric_limits<std::size_t>::max();
};

enum class Outcome {
  Added,    // the grab moved, and what it showed anew is added
  Unmoved,  // the grab shows what the last one showed
  Lost,     // no offset fits with confidence: nothing added
  Full,     // a limit was reached: added up to it, and no further
};

class Stitcher {
 public:
  // `first` as the part shows before any scrolling.
  explicit Stitcher(const imaging::Picture& first, Limits limits = {});

  // `moved`: how far the content moved up since the last grab, as the window reports it
  // (negative when it went back up). It decides between offsets that fit equally, and
  // it alone tells a step through content that looks the same at every place (blank,
  // or striped by the step): without it such a grab is unmoved.
  Outcome Add(const imaging::Picture& grab, std::optional<int> moved = std::nullopt);

  int Height() const { return stored_ + footer_; }
  // The last grab's rows above and below its content, as far as they are known.
  int Header() const { return top_; }
  int Footer() const { return footerKnown_ ? footer_ : 0; }
  // The offset the last grab added was found at.
  std::optional<int> LastStep() const { return lastStep_; }
  // The stitched picture. The stitcher holds nothing afterwards.
  imaging::Picture Take();

 private:
  struct Match {
    int offset = 0;
    int matched = 0;
  };
  // `quiet`: the strip that changed in place in few rows (a thumb, a clock), if one did.
  std::optional<int> FindOffset(const std::vector<RowHash>& next, int top, int bottom, std::optional<int> moved,
                                StripMask quiet) const;
  Match Score(const std::vector<RowHash>& next, int top, int bottom, int offset, StripMask strips) const;
  Match Agreement(const std::vector<RowHash>& next, int top, int bottom, int offset, StripMask quiet) const;
  // The strips where the grab differs from the last, and the most rows one differs in.
  StripMask ChangedStrips(const std::vector<RowHash>& next, int& rowsChanged, StripMask& quiet) const;
  std::vector<int> Candidates(const std::vector<RowHash>& next, int top, int bottom, int reach, StripMask quiet) const;
  // Rows of `from` added at the end, as far as the limits let; false where they stopped it.
  bool Append(const imaging::Picture& from, int first, int count);
  bool AppendRows(const std::uint8_t* first, std::size_t stride, int count);
  void Truncate(int rows);
  // Rows at the edge that stay; tolerant, also those differing in one strip only.
  int Sticky(const std::vector<RowHash>& next, bool fromTop, bool tolerant) const;
  int FooterLeft(const std::vector<RowHash>& next, int offset, int footer) const;

  Limits limits_;
  int width_, height_;
  imaging::Layout layout_;
  int usedStrips_;         // the strips that hold pixels
  std::vector<RowHash> lastRows_;  // the last grab added, as fingerprints
  // Its rows below its content, kept for the bottom of the picture: of the grabs, no
  // more than that is held.
  std::vector<std::uint8_t> lastFooter_;
  std::size_t footerStride_ = 0;
  bool full_ = false;
  std::vector<std::vector<std::uint8_t>> chunks_;  // the rows stored, in chunks, never moved
  int stored_ = 0;         // rows stored, all but the footer
  int bottom_ = 0;         // where the last grab's content ends, in stored rows
  int footer_ = 0;         // the last grab's rows below its content
  bool footerKnown_ = false;
  int top_ = 0;            // the last grab's rows above its content
  std::optional<int> lastStep_;
  std::size_t rowBytes_ = 0;
};

}  // namespace stitch
