// Built with AVX2 code generation; nothing here runs unless WideRows() is true.
#include "wide_rows.h"

#include <immintrin.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstring>

namespace imaging {

namespace {

std::atomic<bool> turnedOff{false};

bool ProcessorHasAvx2() {
  static const bool has = [] {
    __builtin_cpu_init();
    return __builtin_cpu_supports("avx2") != 0;
  }();
  return has;
}

__m256i Load(const void* p) { return _mm256_loadu_si256(static_cast<const __m256i*>(p)); }
void Store(void* p, __m256i v) { _mm256_storeu_si256(static_cast<__m256i*>(p), v); }

}  // namespace

bool WideRows() { return !turnedOff.load(std::memory_order_relaxed) && ProcessorHasAvx2(); }
void UseWideRows(bool on) { turnedOff.store(!on, std::memory_order_relaxed); }

namespace wide {

int GreyRow32(std::uint32_t* row, int count) {
  // Blue + green and red + 0 as 16-bit pairs, then their sum; sum * 43691 >> 17 is
  // sum / 3 for every sum of three bytes; the third is then spread into three bytes.
  const __m256i weights = _mm256_set1_epi32(0x00010101);
  const __m256i ones = _mm256_set1_epi16(1);
  const __m256i third = _mm256_set1_epi32(43691);
  const __m256i spread = _mm256_setr_epi8(0, 0, 0, -128, 4, 4, 4, -128, 8, 8, 8, -128, 12, 12, 12, -128,  //
                                          0, 0, 0, -128, 4, 4, 4, -128, 8, 8, 8, -128, 12, 12, 12, -128);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i sum = _mm256_madd_epi16(_mm256_maddubs_epi16(Load(row + x), weights), ones);
    const __m256i grey = _mm256_srli_epi32(_mm256_mulhi_epu16(sum, third), 1);
    Store(row + x, _mm256_shuffle_epi8(grey, spread));
  }
  return x;
}

int InvertTo24(const std::uint8_t* bgrx, std::uint8_t* bgr, int count) {
  // Each half drops its fourth bytes, then the two 12-byte halves are joined.
  const __m256i pack = _mm256_setr_epi8(0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1,  //
                                        0, 1, 2, 4, 5, 6, 8, 9, 10, 12, 13, 14, -1, -1, -1, -1);
  const __m256i join = _mm256_setr_epi32(0, 1, 2, 4, 5, 6, 3, 7);
  const __m256i all = _mm256_set1_epi8(-1);
  int x = 0;
  // Each store writes 8 bytes past its 24; they belong to pixels written afterwards, so
  // the loop stops while three more pixels remain.
  for (; x + 11 <= count; x += 8) {
    const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(Load(bgrx + 4 * x), pack), join);
    Store(bgr + 3 * x, _mm256_xor_si256(packed, all));
  }
  return x;
}

void ReverseRow32(std::uint32_t* row, int count) {
  const __m256i backwards = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  std::uint32_t* left = row;
  std::uint32_t* right = row + count;
  while (right - left >= 16) {
    right -= 8;
    const __m256i a = Load(left), b = Load(right);
    Store(left, _mm256_permutevar8x32_epi32(b, backwards));
    Store(right, _mm256_permutevar8x32_epi32(a, backwards));
    left += 8;
  }
  std::reverse(left, right);
}

int BlackWhiteRow32(const std::uint32_t* row, std::uint8_t* out, int count) {
  const __m256i weights = _mm256_set1_epi32(0x00010101);
  const __m256i ones = _mm256_set1_epi16(1);
  const __m256i half = _mm256_set1_epi32(382);
  const __m256i backwards = _mm256_setr_epi32(7, 6, 5, 4, 3, 2, 1, 0);
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i sum = _mm256_madd_epi16(_mm256_maddubs_epi16(Load(row + x), weights), ones);
    // The first pixel goes last so that the mask puts it in the high bit.
    const __m256i white = _mm256_permutevar8x32_epi32(_mm256_cmpgt_epi32(sum, half), backwards);
    out[x / 8] = static_cast<std::uint8_t>(_mm256_movemask_ps(_mm256_castsi256_ps(white)));
  }
  return x;
}

namespace {

// The nearest cube level of each channel byte, (v + 25) / 51, as (v + 25) * 1286 >> 16,
// which is exact for every byte; and the squared distance to that level.
struct Level {
  __m256i level, error;
};

Level NearestLevel(__m256i v) {
  const __m256i level = _mm256_srli_epi32(_mm256_mullo_epi32(_mm256_add_epi32(v, _mm256_set1_epi32(25)),
                                                             _mm256_set1_epi32(1286)),
                                          16);
  const __m256i off = _mm256_sub_epi32(v, _mm256_mullo_epi32(level, _mm256_set1_epi32(51)));
  return {level, _mm256_mullo_epi32(off, off)};
}

}  // namespace

int HalftoneRow32(const std::uint32_t* row, std::uint8_t* out, int count, const std::int32_t* rampValue,
                   const std::int32_t* rampIndex) {
  // The same two candidates as the plain search, nearest cube entry and nearest grey,
  // eight pixels at a time; the cube wins a tie.
  const __m256i byte = _mm256_set1_epi32(0xFF);
  const __m256i lowBytes = _mm256_setr_epi8(0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,  //
                                            0, 4, 8, 12, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1);
  // Screens run long stretches of one colour: eight pixels like the eight before take
  // their answers.
  __m256i before = _mm256_set1_epi32(-1);
  long long answers = 0;
  int x = 0;
  for (; x + 8 <= count; x += 8) {
    const __m256i p = Load(row + x);
    if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(p, before)) == -1) {
      std::memcpy(out + x, &answers, 8);
      continue;
    }
    before = p;
    const __m256i b = _mm256_and_si256(p, byte);
    const __m256i g = _mm256_and_si256(_mm256_srli_epi32(p, 8), byte);
    const __m256i r = _mm256_and_si256(_mm256_srli_epi32(p, 16), byte);
    const Level lr = NearestLevel(r), lg = NearestLevel(g), lb = NearestLevel(b);
    const __m256i cube = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(lr.level, _mm256_set1_epi32(36)), _mm256_mullo_epi32(lg.level, _mm256_set1_epi32(6))),
        lb.level);
    const __m256i toCube = _mm256_add_epi32(_mm256_add_epi32(lr.error, lg.error), lb.error);
    const __m256i sum = _mm256_add_epi32(_mm256_add_epi32(r, g), b);
    const __m256i grey = _mm256_i32gather_epi32(rampValue, sum, 4);
    const __m256i squares = _mm256_add_epi32(
        _mm256_add_epi32(_mm256_mullo_epi32(r, r), _mm256_mullo_epi32(g, g)), _mm256_mullo_epi32(b, b));
    // r² + g² + b² - 2·grey·sum + 3·grey²
    const __m256i toGrey = _mm256_add_epi32(
        squares, _mm256_mullo_epi32(grey, _mm256_sub_epi32(_mm256_mullo_epi32(grey, _mm256_set1_epi32(3)),
                                                           _mm256_add_epi32(sum, sum))));
    const __m256i greyWins = _mm256_cmpgt_epi32(toCube, toGrey);
    const __m256i index = _mm256_blendv_epi8(cube, _mm256_i32gather_epi32(rampIndex, sum, 4), greyWins);
    const __m256i packed = _mm256_permutevar8x32_epi32(_mm256_shuffle_epi8(index, lowBytes), _mm256_setr_epi32(0, 4, 1, 1, 1, 1, 1, 1));
    answers = _mm_cvtsi128_si64(_mm256_castsi256_si128(packed));
    std::memcpy(out + x, &answers, 8);
  }
  return x;
}

void SwapRows(std::uint8_t* a, std::uint8_t* b, std::size_t bytes) {
  std::size_t i = 0;
  for (; i + 64 <= bytes; i += 64) {
    const __m256i a0 = Load(a + i), a1 = Load(a + i + 32), b0 = Load(b + i), b1 = Load(b + i + 32);
    Store(a + i, b0);
    Store(a + i + 32, b1);
    Store(b + i, a0);
    Store(b + i + 32, a1);
  }
  std::swap_ranges(a + i, a + bytes, b + i);
}

int TransposeEight(const std::uint32_t* const* rows, int width, std::uint32_t* out, std::ptrdiff_t outStep) {
  int x = 0;
  for (; x + 8 <= width; x += 8) {
    __m256i r[8];
    for (int i = 0; i < 8; ++i) r[i] = Load(rows[i] + x);
    __m256i t[8];
    for (int i = 0; i < 8; i += 2) {
      t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
      t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
    }
    __m256i q[8];
    for (int i = 0; i < 8; i += 4) {
      q[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
      q[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
      q[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
      q[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
    }
    std::uint32_t* to = out + static_cast<std::ptrdiff_t>(x) * outStep;
    for (int k = 0; k < 4; ++k) {
      Store(to + k * outStep, _mm256_permute2x128_si256(q[k], q[k + 4], 0x20));
      Store(to + (k + 4) * outStep, _mm256_permute2x128_si256(q[k], q[k + 4], 0x31));
    }
  }
  return x;
}

int TurnRow32(const TurnRow& turn, std::uint32_t* out, int first, int count, int* doubtful) {
  const __m256d c = _mm256_set1_pd(turn.c), s = _mm256_set1_pd(turn.s);
  const __m256d uRow = _mm256_set1_pd(turn.uRow), vRow = _mm256_set1_pd(turn.vRow);
  const __m256d limit = _mm256_set1_pd(0.5 - turn.margin);
  const __m256d magnitude = _mm256_castsi256_pd(_mm256_set1_epi64x(0x7FFFFFFFFFFFFFFF));
  const __m256i width = _mm256_set1_epi32(turn.width), height = _mm256_set1_epi32(turn.height);
  const __m256i pitch = _mm256_set1_epi32(static_cast<int>(turn.pitch));
  const __m256i none = _mm256_set1_epi32(-1);
  const __m256d steps = _mm256_setr_pd(0, 1, 2, 3);
  // The source indices of a run are worked out first, then read with plain loads: the
  // processor overlaps many of those, where a gather instruction waits on each cache miss.
  constexpr int kRun = 64;
  const std::ptrdiff_t ahead = std::lround(2 * turn.c) * turn.pitch - std::lround(2 * turn.s);
  alignas(32) std::int32_t at[kRun];
  int doubts = 0;
  const int end = first + count;
  int x = first;
  while (x + 8 <= end) {
    const int run = std::min(kRun, (end - x) & ~7);
    for (int k = 0; k < run; k += 8) {
      __m128i ui[2], vi[2];
      int near = 0;
      for (int half = 0; half < 2; ++half) {
        const __m256d xs = _mm256_add_pd(_mm256_set1_pd(double(x + k + 4 * half)), steps);
        const __m256d u = _mm256_add_pd(_mm256_mul_pd(xs, c), uRow);
        const __m256d v = _mm256_add_pd(_mm256_mul_pd(xs, s), vRow);
        const __m256d ur = _mm256_round_pd(u, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        const __m256d vr = _mm256_round_pd(v, _MM_FROUND_TO_NEAREST_INT | _MM_FROUND_NO_EXC);
        const __m256d nearU = _mm256_cmp_pd(_mm256_and_pd(_mm256_sub_pd(u, ur), magnitude), limit, _CMP_GT_OQ);
        const __m256d nearV = _mm256_cmp_pd(_mm256_and_pd(_mm256_sub_pd(v, vr), magnitude), limit, _CMP_GT_OQ);
        near |= _mm256_movemask_pd(_mm256_or_pd(nearU, nearV)) << (4 * half);
        ui[half] = _mm256_cvtpd_epi32(ur);
        vi[half] = _mm256_cvtpd_epi32(vr);
      }
      const __m256i u = _mm256_set_m128i(ui[1], ui[0]), v = _mm256_set_m128i(vi[1], vi[0]);
      const __m256i inside = _mm256_and_si256(
          _mm256_and_si256(_mm256_cmpgt_epi32(u, none), _mm256_cmpgt_epi32(width, u)),
          _mm256_and_si256(_mm256_cmpgt_epi32(v, none), _mm256_cmpgt_epi32(height, v)));
      // Outside the source: index -1.
      Store(at + k, _mm256_or_si256(_mm256_add_epi32(_mm256_mullo_epi32(v, pitch), u), _mm256_andnot_si256(inside, none)));
      for (; near != 0; near &= near - 1) doubtful[doubts++] = x + k + __builtin_ctz(static_cast<unsigned>(near));
    }
    for (int k = 0; k < run; ++k) {
      // Asks early for what the row two below will read near here (the cache lines a
      // turned row crosses are mostly read again by the next rows).
      __builtin_prefetch(reinterpret_cast<const char*>(turn.source) + 4 * (std::ptrdiff_t{at[k]} + ahead));
      out[x + k] = at[k] < 0 ? 0 : turn.source[at[k]];
    }
    x += run;
  }
  for (; x < end; ++x) doubtful[doubts++] = x;
  return doubts;
}

}  // namespace wide

}  // namespace imaging
