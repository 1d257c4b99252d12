// The figures the benchmarks report of their timings.
#pragma once
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

// The milliseconds one run of `step` takes.
template <typename Step>
double Ms(Step&& step) {
  const auto start = std::chrono::steady_clock::now();
  step();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

inline double Percentile(std::vector<double> v, int percent) {
  std::sort(v.begin(), v.end());
  return v[std::min(v.size() - 1, v.size() * static_cast<std::size_t>(percent) / 100)];
}

inline double Median(std::vector<double> v) { return Percentile(std::move(v), 50); }
