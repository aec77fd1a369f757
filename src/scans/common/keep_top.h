#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <queue>
#include <utility>
#include <vector>

namespace scans {

// The keep-top-N list of the leader scans: of the candidates offered during a walk it keeps the
// N with the largest keys, each key above 0 (an empty list slot counts as a key of 0, so a key
// of 0 or less never enters). A candidate enters only when its key is strictly greater than the
// smallest key kept; of several kept rows with that smallest key the one offered last leaves
// first, so between equal keys the stock met earlier in the walk stays.
//
// The rows are held in a heap bounded to N, so a walk costs O(candidates * log N) whatever N is
// (N reaches 9999 in the market-breadth runs).
template <class Row>
class KeepTopN {
 public:
  struct Kept {
    double key = 0;
    uint64_t order = 0;  // the place of the offer in the walk
    Row row;
  };

  explicit KeepTopN(size_t n) : n_(n) {}

  // Offers a candidate; true when it entered the list.
  bool offer(double key, Row row) {
    const uint64_t order = next_++;
    if (n_ == 0 || !(key > 0)) {
      return false;
    }
    if (heap_.size() == n_) {
      if (!(key > heap_.top().key)) {
        return false;
      }
      heap_.pop();
    }
    heap_.push(Kept{key, order, std::move(row)});
    return true;
  }

  size_t size() const { return heap_.size(); }

  // The kept rows, largest key first; equal keys in the order they were offered.
  std::vector<Kept> sorted() const {
    auto copy = heap_;
    std::vector<Kept> out;
    out.reserve(copy.size());
    while (!copy.empty()) {
      out.push_back(copy.top());
      copy.pop();
    }
    std::reverse(out.begin(), out.end());
    return out;
  }

 private:
  // The heap's top is the row that leaves first: the smallest key, and of equal keys the one
  // offered last.
  struct LeavesFirst {
    bool operator()(const Kept& a, const Kept& b) const {
      if (a.key != b.key) {
        return a.key > b.key;
      }
      return a.order < b.order;
    }
  };

  size_t n_;
  uint64_t next_ = 0;
  std::priority_queue<Kept, std::vector<Kept>, LeavesFirst> heap_;
};

}  // namespace scans
