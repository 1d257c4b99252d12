// Work shared out among the processor's cores in bands of rows that write apart.
#pragma once
#include <cstddef>
#include <functional>

namespace imaging {

// How many bands `units` of work make at `unitsPerBand` each: at least one, at most one
// per core (and at most 8).
int BandsFor(std::size_t units, std::size_t unitsPerBand);

// Runs band(0) .. band(bands - 1), band 0 on the calling thread and the others on helper
// threads (on the calling thread too when no thread can be had), and returns when all
// are done. A band that fails (no memory for its rows, say) fails the call, after the
// others have ended, with the first band's failure.
void InBands(int bands, const std::function<void(int)>& band);

// The first of the rows that band `band` of `bands` takes out of `rows`, spread evenly;
// band `bands` gives the end.
inline int FirstRowOfBand(int band, int bands, int rows) {
  return static_cast<int>(static_cast<long long>(rows) * band / bands);
}

}  // namespace imaging
