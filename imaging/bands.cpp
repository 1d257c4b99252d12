#include "bands.h"

#include <algorithm>
#include <exception>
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
  // A failure must not leave a helper thread, which would end the program: each band's
  // is kept and the first one thrown here once every band has ended.
  std::vector<std::exception_ptr> failures(static_cast<std::size_t>(bands));
  const auto guarded = [&](int i) {
    try {
      band(i);
    } catch (...) {
      failures[static_cast<std::size_t>(i)] = std::current_exception();
    }
  };
  {
    std::vector<std::jthread> helpers;
    for (int i = 1; i < bands; ++i) {
      try {
        helpers.emplace_back(guarded, i);
      } catch (const std::system_error&) {
        guarded(i);  // no thread to be had: this one does the band itself
      }
    }
    guarded(0);
  }
  for (const std::exception_ptr& failure : failures)
    if (failure) std::rethrow_exception(failure);
}

}  // namespace imaging
