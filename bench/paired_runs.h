#pragma once

// Paired runs: the sides of a comparison (the engine, SQLite, a raw read, gzip) timed in the same
// rounds, in an order that turns from round to round, so that a machine whose speed drifts, or
// a side that warms the caches for the one after it, weighs on every side alike. A ratio is the
// median over the rounds of each round's own ratio, printed with its lowest and highest value.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace bench_pairs {

// The rounds of a run: TOLVO_BENCH_ROUNDS when set (at least 1), else `fallback`.
inline int roundsFromEnv(int fallback) {
  const char* text = std::getenv("TOLVO_BENCH_ROUNDS");
  const int n = text != nullptr ? std::atoi(text) : 0;
  return n > 0 ? n : fallback;
}

// The middle value (the mean of the two middle ones for an even count), the lowest and highest.
struct Spread {
  double median = 0;
  double low = 0;
  double high = 0;
  int count = 0;
};

inline Spread spreadOf(std::vector<double> values) {
  Spread s;
  if (values.empty()) {
    return s;
  }
  std::sort(values.begin(), values.end());
  const size_t n = values.size();
  s.median = n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
  s.low = values.front();
  s.high = values.back();
  s.count = static_cast<int>(n);
  return s;
}

// One side of a comparison: its name and its work, false when it failed.
struct Side {
  std::string name;
  std::function<bool()> run;
};

// The seconds each side took, round by round.
class Rounds {
 public:
  // Runs every side once, in the order of round number `round`: the list turned by `round`
  // places, and reversed in odd rounds, so that each side runs first, last and next to each
  // other side in turn. False as soon as a side fails; `failed` then names it.
  bool run(const std::vector<Side>& sides, int round, std::string* failed = nullptr) {
    std::vector<size_t> order(sides.size());
    for (size_t i = 0; i < order.size(); ++i) {
      order[i] = (i + static_cast<size_t>(round)) % order.size();
    }
    if (round % 2 == 1) {
      std::reverse(order.begin(), order.end());
    }
    for (size_t i : order) {
      const auto start = std::chrono::steady_clock::now();
      const bool ok = sides[i].run();
      const double s =
          std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      if (!ok) {
        if (failed != nullptr) {
          *failed = sides[i].name;
        }
        return false;
      }
      set(sides[i].name, round, s);
    }
    return true;
  }

  // Sets the time of `side` in round `round`, for a part of a side that the side times itself.
  void set(const std::string& side, int round, double seconds) {
    std::vector<double>& times = seconds_[side];
    times.resize(std::max(times.size(), static_cast<size_t>(round) + 1));
    times[static_cast<size_t>(round)] = seconds;
  }

  bool has(const std::string& side) const { return seconds_.count(side) != 0; }
  // The side's times over the rounds.
  Spread times(const std::string& side) const {
    auto it = seconds_.find(side);
    return it == seconds_.end() ? Spread{} : spreadOf(it->second);
  }
  // Round by round a / b, over the rounds both ran in.
  Spread ratio(const std::string& a, const std::string& b) const {
    auto x = seconds_.find(a);
    auto y = seconds_.find(b);
    std::vector<double> r;
    if (x != seconds_.end() && y != seconds_.end()) {
      for (size_t i = 0; i < std::min(x->second.size(), y->second.size()); ++i) {
        if (x->second[i] > 0 && y->second[i] > 0) {
          r.push_back(x->second[i] / y->second[i]);
        }
      }
    }
    return spreadOf(r);
  }
  // "  label   12.3 ms /   45.6 ms = 0.27  (0.25 .. 0.30 over 7 rounds)": the median times of
  // the two sides and the median ratio with its spread. Nothing when a side did not run.
  void printRatio(const char* label, const std::string& a, const std::string& b) const {
    if (!has(a) || !has(b)) {
      return;
    }
    const Spread r = ratio(a, b);
    std::printf("  %-36s %10.2f ms / %10.2f ms = %6.2f  (%.2f .. %.2f over %d rounds)\n", label,
                times(a).median * 1e3, times(b).median * 1e3, r.median, r.low, r.high, r.count);
  }
  // Each side's median time with the fastest and slowest round.
  void printTimes() const {
    for (const auto& [name, s] : seconds_) {
      const Spread t = spreadOf(s);
      std::printf("  %-26s %10.2f ms  (%.2f .. %.2f)\n", name.c_str(), t.median * 1e3, t.low * 1e3,
                  t.high * 1e3);
    }
  }

 private:
  std::map<std::string, std::vector<double>> seconds_;
};

}  // namespace bench_pairs
