#include "bands.h"

#include <algorithm>
#include <system_error>
#include <thread>
#include <vector>

namespace imaging {

int BandsFor(std::size_t units, std::size_t unitsPerBand) {
  constexpr unsigned kMostBands = 8;
  const unsigned cores = std::clamp(std::thread::hardware_concurrency(), 1u, kMostBands);
  return static_cast<int>(std::clamp<std::size_t>(units / unitsPerBand, 1, cores));
}

void InBands(int bands, const std::function<void(int)>& band) {
  std::vector<std::jthread> helpers;
  for (int i = 1; i < bands; ++i) {
    try {
      helpers.emplace_back(band, i);
    } catch (const std::system_error&) {
      band(i);  // no thread to be had: this one does the band itself
    }
  }
  band(0);
}

}  // namespace imaging
