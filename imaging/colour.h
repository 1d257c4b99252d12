// Colour values laid out 0x00BBGGRR (red in the low byte), as GDI's COLORREF.
#pragma once
#include <cstdint>

namespace imaging {

using Colour = std::uint32_t;

// What a pixel read outside the picture yields.
inline constexpr Colour kOutside = 0xFFFFFFFFu;
inline constexpr Colour kBlack = 0x000000u;
inline constexpr Colour kWhite = 0xFFFFFFu;

constexpr Colour MakeColour(unsigned r, unsigned g, unsigned b) {
  return (r & 0xFFu) | ((g & 0xFFu) << 8) | ((b & 0xFFu) << 16);
}
constexpr unsigned RedOf(Colour c) { return c & 0xFFu; }
constexpr unsigned GreenOf(Colour c) { return (c >> 8) & 0xFFu; }
constexpr unsigned BlueOf(Colour c) { return (c >> 16) & 0xFFu; }

// A value with the top bit set names a system colour by its low byte. The model knows
// no system colours: every index gives black, which is what the system gives for the
// unused index 255 (the all-ones value read outside a picture).
constexpr Colour ResolveColour(Colour c) { return (c & 0x80000000u) ? kBlack : (c & 0xFFFFFFu); }

}  // namespace imaging
