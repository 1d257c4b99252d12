// Pixel loops in 256-bit vector registers (AVX2), for the processors that have them:
// nearly every x86-64 processor made since 2013. Each loop gives exactly the bytes of
// its plain counterpart; callers take it only when WideRows() says so. Loops that
// return a count do the pixels from the start of the row in whole groups and return how
// many they did; the caller's plain loop does the rest.
#pragma once
#include <cstddef>
#include <cstdint>

namespace imaging {

// Whether the wide loops run on this processor (and have not been turned off).
bool WideRows();
// Tests turn them off to hold the plain loops to the same results on the same machine.
void UseWideRows(bool on);

namespace wide {

// Grey scale of plain 32-bit pixels in place: the mean of the three channels into all
// three, the fourth byte zero.
int GreyRow32(std::uint32_t* row, int count);

// Plain 32-bit pixels into 24-bit pixels, each byte 255 minus the source's. Writes only
// within the 3 * count bytes of the row.
int InvertTo24(const std::uint8_t* bgrx, std::uint8_t* bgr, int count);

// Reverses `count` 32-bit pixels in place.
void ReverseRow32(std::uint32_t* row, int count);

// Black (0) or white (1) for plain 32-bit pixels, eight to a byte with the first pixel
// in the high bit: white where the channels add up to 383 or more.
int BlackWhiteRow32(const std::uint32_t* row, std::uint8_t* out, int count);

// The nearest entries of our halftone palette for plain 32-bit pixels, with the
// palette's tables by channel sum: the nearest ramp grey's value and its index.
int HalftoneRow32(const std::uint32_t* row, std::uint8_t* out, int count, const std::int32_t* rampValue,
                   const std::int32_t* rampIndex);

// Exchanges `bytes` bytes of two rows.
void SwapRows(std::uint8_t* a, std::uint8_t* b, std::size_t bytes);

// Writes the columns of eight source rows as runs of eight pixels, the pixel of rows[i]
// at run position i: column x goes to out + x * outStep.
int TransposeEight(const std::uint32_t* const* rows, int width, std::uint32_t* out, std::ptrdiff_t outStep);

// Pixels first to first + count - 1 of one row of a turn by an angle over a plain 32-bit
// source (`out` is the row's start): pixel x takes the
// source pixel at the nearest integers to u = uRow + x * c and v = vRow + x * s (halves
// to even), black where that is outside the source. Where u or v lies within `margin` of
// a half, and beyond the last whole group of eight, the pixel is left for the caller: its
// x goes to `doubtful`, and the count of those is returned. The source's rows, stride
// included, must hold fewer than 2^31 pixels.
struct TurnRow {
  double uRow, vRow, c, s, margin;
  const std::uint32_t* source;
  std::ptrdiff_t pitch;  // pixels from one source row to the next
  int width, height;     // of the source
};
int TurnRow32(const TurnRow& turn, std::uint32_t* out, int first, int count, int* doubtful);

}  // namespace wide

}  // namespace imaging
