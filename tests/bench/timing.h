// The figures the benchmarks report of their timings.
#pragma once
#include <algorithm>
#include <cstddef>
#include <vector>

inline double Percentile(std::vector<double> v, int percent) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(percent) / 100)];
}

inline double Median(std::vector<double> v) { return Percentile(std::move(v), 50); }
