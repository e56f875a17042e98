#pragma once
#include <bit>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "navigation/IHeapItem.h"
#include "platform/core/Compat.h"

// The path search's fields for every node of a graph, one array per field, indexed like the nodes:
// the cost of the best known path from the start, the estimate to the target, the predecessor on that
// path and the node's slot in the open heap. Kept as parallel arrays of four bytes a node, so that the
// fields of the nodes a search visits on a phone grid fit in a core's first-level cache.
//
// The arrays are shared by the searches on one graph and reused: Reset at the start of each search
// marks every node as not reached yet, so values left by an earlier search never decide anything.
// The node one past the last (the sentinel) and `margin` places before the first node and after the
// sentinel count as taken in every search, so a search may look a little past either end.
class SearchState {
 public:
  static constexpr int kNotReached = -1;  // heapIndex of a node this search has not reached
  static constexpr int kTaken = -2;       // heapIndex of a node taken from the open heap (closed)

  explicit SearchState(int nodeCount = 0, int margin = 0);
  SearchState(const SearchState&) = delete;  // the field pointers point into the arrays
  SearchState& operator=(const SearchState&) = delete;
  SearchState(SearchState&& other) noexcept;
  SearchState& operator=(SearchState&& other) noexcept;

  void Reset();  // before each search
  int Sentinel() const { return nodeCount_; }

  // Node i's fields are gCost[i] and so on; valid for i from -margin to Sentinel() + margin.
  float* gCost = nullptr;  // world units
  float* hCost = nullptr;  // straight-line estimate to the target, world units
  std::int32_t* parent = nullptr;
  std::int32_t* heapIndex = nullptr;  // a slot of the open heap, kNotReached or kTaken

  float FCost(int node) const { return gCost[node] + hCost[node]; }

  // The open heap's view of the nodes (IHeapItem): ordered by FCost, then hCost, packed into one
  // integer. Costs are never negative (sums of distances), and the bit patterns of non-negative floats
  // sort as their values do, so one integer comparison gives the same order and the same ties as
  // comparing the two costs in turn.
  using Key = std::uint64_t;
  Key HeapKey(int node) const {
    return (static_cast<Key>(compat::BitCast<std::uint32_t>(FCost(node))) << 32) |
           compat::BitCast<std::uint32_t>(hCost[node]);
  }
  // Positive when `node` leaves the heap before `other`: lower FCost, or equal FCost and lower hCost.
  int CompareTo(int node, int other) const {
    const Key mine = HeapKey(node);
    const Key theirs = HeapKey(other);
    return (mine < theirs) - (theirs < mine);
  }
  int HeapIndex(int node) const { return heapIndex[node]; }
  void SetHeapIndex(int node, int slot) { heapIndex[node] = slot; }

 private:
  void PointIntoStorage();

  int nodeCount_ = 0;
  int margin_ = 0;
  std::vector<float> gCosts_;
  std::vector<float> hCosts_;
  std::vector<std::int32_t> parents_;
  std::vector<std::int32_t> heapIndexes_;
};

static_assert(IHeapItem<SearchState>);
