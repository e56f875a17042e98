// The open heap over the search's fields: best node first (lower FCost, then lower hCost), its tie
// rules, membership, re-ordering after a cost drop, and the top item sunk only at the next operation.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "navigation/SearchState.h"
#include "navigation/ZekHeap.h"

namespace {

struct Costs {
  float g;
  float h;
};

SearchState StateWith(const std::vector<Costs>& costs) {
  SearchState state(static_cast<int>(costs.size()));
  state.Reset();
  for (std::size_t i = 0; i < costs.size(); ++i) {
    state.gCost[i] = costs[i].g;
    state.hCost[i] = costs[i].h;
  }
  return state;
}

// Nodes named by their order of insertion; the heap's order of removal is the result.
std::string RemovalOrder(const std::vector<Costs>& added) {
  SearchState state = StateWith(added);
  ZekHeap<SearchState> heap(state, static_cast<int>(added.size()));
  for (int n = 0; n < static_cast<int>(added.size()); ++n) heap.Add(n);
  std::string order;
  while (heap.Count() > 0) order += static_cast<char>('A' + heap.RemoveFirst());
  return order;
}

TEST(SearchStateTest, CompareToRanksLowerFCostThenLowerHCostFirst) {
  const struct {
    Costs a;
    Costs b;
    int expected;
  } cases[] = {
      {{1.0f, 1.0f}, {1.0f, 2.0f}, 1},   // lower F
      {{1.0f, 3.0f}, {1.0f, 2.0f}, -1},  // higher F
      {{2.0f, 1.0f}, {1.0f, 2.0f}, 1},   // equal F, lower h
      {{1.0f, 2.0f}, {2.0f, 1.0f}, -1},  // equal F, higher h
      {{1.5f, 1.5f}, {1.5f, 1.5f}, 0},
  };
  for (const auto& c : cases) {
    const SearchState state = StateWith({c.a, c.b});
    EXPECT_FLOAT_EQ(state.FCost(0), c.a.g + c.a.h);
    EXPECT_EQ(state.CompareTo(0, 1), c.expected) << c.a.g << "+" << c.a.h << " vs " << c.b.g << "+" << c.b.h;
    EXPECT_EQ(state.CompareTo(1, 0), -c.expected);
  }
}

TEST(SearchStateTest, ResetForgetsEverySearchButTheSentinelAndMarginStayTaken) {
  SearchState state(3, 2);
  state.Reset();
  for (int n = 0; n < 3; ++n) state.SetHeapIndex(n, n == 1 ? SearchState::kTaken : 7);
  state.Reset();
  for (int n = 0; n < 3; ++n) EXPECT_EQ(state.HeapIndex(n), SearchState::kNotReached) << n;
  for (const int n : {-2, -1, 3, 4, 5}) EXPECT_EQ(state.HeapIndex(n), SearchState::kTaken) << n;
  EXPECT_EQ(state.Sentinel(), 3);
}

TEST(ZekHeapTest, RemovesInRankOrderWithTheTieRules) {
  const struct {
    const char* what;
    std::vector<Costs> added;
    std::string order;
  } cases[] = {
      {"by FCost", {{5, 0}, {1, 0}, {3, 0}, {2, 0}, {4, 0}}, "BDCEA"},
      {"equal FCost: nearer the target first", {{1, 3}, {3, 1}, {2, 2}}, "BCA"},
      // All equal: A stays on top (no passing an equal parent); C, moved to the top, does not pass B.
      {"three equal", {{1, 1}, {1, 1}, {1, 1}}, "ACB"},
      // B and C equal below A, D worst: D sinks to the left child's place, so B comes before C.
      {"equal children: left first", {{0, 1}, {1, 1}, {1, 1}, {3, 1}}, "ABCD"},
  };
  for (const auto& c : cases) EXPECT_EQ(RemovalOrder(c.added), c.order) << c.what;
}

TEST(ZekHeapTest, ContainsReadsTheItemsOwnSlot) {
  SearchState state = StateWith({{0, 0}, {0, 0}, {1, 0}, {2, 0}});
  ZekHeap<SearchState> heap(state, 4);
  for (int n = 0; n < 4; ++n) EXPECT_FALSE(heap.Contains(n)) << "not reached yet";

  heap.Add(3);
  heap.Add(2);
  EXPECT_TRUE(heap.Contains(2));
  EXPECT_TRUE(heap.Contains(3));
  state.SetHeapIndex(0, 0);  // a slot in use, by another node
  EXPECT_FALSE(heap.Contains(0));
  state.SetHeapIndex(1, 3);  // a slot past the count
  EXPECT_FALSE(heap.Contains(1));

  EXPECT_EQ(heap.RemoveFirst(), 2);
  EXPECT_FALSE(heap.Contains(2)) << "taken out, although its old slot is reused";
  EXPECT_TRUE(heap.Contains(3));
  EXPECT_EQ(heap.Count(), 1);
}

TEST(ZekHeapTest, UpdateItemMovesACheaperNodeUpAtOnce) {
  SearchState state = StateWith({{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}});
  ZekHeap<SearchState> heap(state, 5);
  for (int n = 0; n < 5; ++n) heap.Add(n);
  state.gCost[4] = 0.5f;  // the worst one found a cheaper route
  heap.UpdateItem(4);
  EXPECT_EQ(state.HeapIndex(4), 0);
  EXPECT_EQ(heap.RemoveFirst(), 4);
  EXPECT_EQ(heap.RemoveFirst(), 0);
}

// The heap written the plain way, swapping at every step: what the removal order must be, ties
// included, whatever shortcuts the real one takes.
class SwappingHeap {
 public:
  explicit SwappingHeap(const SearchState& state, int count) : state_(state), slotOf_(static_cast<std::size_t>(count)) {}

  void Add(int node) {
    slotOf_[node] = static_cast<int>(items_.size());
    items_.push_back(node);
    SortUp(node);
  }
  int RemoveFirst() {
    const int first = items_.front();
    items_.front() = items_.back();
    slotOf_[items_.front()] = 0;
    items_.pop_back();
    if (!items_.empty()) SortDown(items_.front());
    return first;
  }
  void UpdateItem(int node) { SortUp(node); }

 private:
  void Swap(int a, int b) {
    std::swap(items_[slotOf_[a]], items_[slotOf_[b]]);
    std::swap(slotOf_[a], slotOf_[b]);
  }
  void SortUp(int node) {
    while (true) {
      const int parent = items_[(slotOf_[node] - 1) / 2];
      if (state_.CompareTo(node, parent) <= 0) return;
      Swap(node, parent);
    }
  }
  void SortDown(int node) {
    const int count = static_cast<int>(items_.size());
    while (true) {
      const int left = 2 * slotOf_[node] + 1;
      const int right = left + 1;
      if (left >= count) return;
      int child = items_[left];
      if (right < count && state_.CompareTo(items_[left], items_[right]) < 0) child = items_[right];
      if (state_.CompareTo(node, child) >= 0) return;
      Swap(node, child);
    }
  }

  const SearchState& state_;
  std::vector<int> items_;
  std::vector<int> slotOf_;
};

// Random adds, removals, cost drops and membership tests (some right after a removal, while the new
// top item still waits to be sunk) over costs from a handful of values, so that equal ranks are
// everywhere, on heaps deep enough for every path through the sort.
TEST(ZekHeapTest, RemovesInTheOrderOfThePlainSwappingHeap) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    const int count = 300;
    SearchState state(count);
    state.Reset();
    ZekHeap<SearchState> heap(state, count);
    SwappingHeap plain(state, count);
    std::vector<int> waiting;  // in the heap
    int next = 0;              // nodes from here on have never been added
    const auto value = [&rng](int upTo) {
      return static_cast<float>(std::uniform_int_distribution<int>(0, upTo)(rng));
    };
    const auto expectMembership = [&] {
      for (int n = 0; n < next; ++n)
        ASSERT_EQ(heap.Contains(n), std::find(waiting.begin(), waiting.end(), n) != waiting.end())
            << "seed " << seed << " node " << n;
    };
    for (int step = 0; step < 2000; ++step) {
      const int roll = std::uniform_int_distribution<int>(0, 9)(rng);
      if (next < count && (roll < 5 || waiting.empty())) {
        state.gCost[next] = value(6);
        state.hCost[next] = value(3);
        heap.Add(next);
        plain.Add(next);
        waiting.push_back(next++);
      } else if (roll < 7 && !waiting.empty()) {
        const int node = waiting[std::uniform_int_distribution<std::size_t>(0, waiting.size() - 1)(rng)];
        if (state.gCost[node] < 1.0f) continue;
        state.gCost[node] = state.gCost[node] - value(1) - 0.5f * (state.gCost[node] >= 2.0f);
        heap.UpdateItem(node);
        plain.UpdateItem(node);
      } else if (!waiting.empty()) {
        const int expected = plain.RemoveFirst();
        ASSERT_EQ(heap.RemoveFirst(), expected) << "seed " << seed << " step " << step;
        state.SetHeapIndex(expected, SearchState::kTaken);
        std::erase(waiting, expected);
        if (step % 50 == 0) expectMembership();
      }
      ASSERT_EQ(heap.Count(), static_cast<int>(waiting.size()));
    }
    while (!waiting.empty()) {
      const int expected = plain.RemoveFirst();
      ASSERT_EQ(heap.RemoveFirst(), expected) << "seed " << seed << " draining";
      std::erase(waiting, expected);
    }
  }
}

}  // namespace
