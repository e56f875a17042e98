// The open heap: best node first (lower FCost, then lower hCost), its tie rules, membership and
// re-ordering after a cost drop.
#include <gtest/gtest.h>

#include <deque>
#include <random>
#include <string>
#include <vector>

#include "navigation/ZekHeap.h"
#include "navigation/ZekNode.h"

namespace {

struct Costs {
  float g;
  float h;
};

// Nodes named by their order of insertion; the heap's order of removal is the result.
std::string RemovalOrder(const std::vector<Costs>& added) {
  std::vector<ZekNode> nodes;
  nodes.reserve(added.size());
  for (std::size_t i = 0; i < added.size(); ++i) {
    nodes.emplace_back(Vec3(), static_cast<int>(i), true);
    nodes.back().gCost = added[i].g;
    nodes.back().hCost = added[i].h;
  }
  ZekHeap<ZekNode> heap(static_cast<int>(added.size()));
  for (ZekNode& n : nodes) heap.Add(n);
  std::string order;
  while (heap.Count() > 0) {
    const ZekNode& n = heap.RemoveFirst();
    order += static_cast<char>('A' + (&n - nodes.data()));
  }
  return order;
}

TEST(ZekNodeTest, CompareToRanksLowerFCostThenLowerHCostFirst) {
  ZekNode a(Vec3(), 0, true);
  ZekNode b(Vec3(), 1, true);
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
    a.gCost = c.a.g;
    a.hCost = c.a.h;
    b.gCost = c.b.g;
    b.hCost = c.b.h;
    EXPECT_FLOAT_EQ(a.FCost(), c.a.g + c.a.h);
    EXPECT_EQ(a.CompareTo(b), c.expected) << c.a.g << "+" << c.a.h << " vs " << c.b.g << "+" << c.b.h;
    EXPECT_EQ(b.CompareTo(a), -c.expected);
  }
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
  std::deque<ZekNode> nodes;
  for (int i = 0; i < 4; ++i) nodes.emplace_back(Vec3(), i, true);
  ZekHeap<ZekNode> heap(4);
  // Fresh nodes carry their grid index as heap index, pointing at an empty slot.
  for (const ZekNode& n : nodes) EXPECT_FALSE(heap.Contains(n));

  nodes[2].gCost = 1.0f;
  nodes[3].gCost = 2.0f;
  heap.Add(nodes[3]);
  heap.Add(nodes[2]);
  EXPECT_TRUE(heap.Contains(nodes[2]));
  EXPECT_TRUE(heap.Contains(nodes[3]));
  EXPECT_FALSE(heap.Contains(nodes[0]));  // its index 0 is a slot in use, by another node

  EXPECT_EQ(&heap.RemoveFirst(), &nodes[2]);
  EXPECT_FALSE(heap.Contains(nodes[2]));  // taken out, although its old slot is reused
  EXPECT_TRUE(heap.Contains(nodes[3]));
  EXPECT_EQ(heap.Count(), 1);
}

TEST(ZekHeapTest, UpdateItemMovesACheaperNodeUpAtOnce) {
  std::deque<ZekNode> nodes;
  for (int i = 0; i < 5; ++i) {
    nodes.emplace_back(Vec3(), i, true);
    nodes.back().gCost = static_cast<float>(i + 1);
  }
  ZekHeap<ZekNode> heap(5);
  for (ZekNode& n : nodes) heap.Add(n);
  nodes[4].gCost = 0.5f;  // the worst one found a cheaper route
  heap.UpdateItem(nodes[4]);
  EXPECT_EQ(nodes[4].HeapIndex(), 0);
  EXPECT_EQ(&heap.RemoveFirst(), &nodes[4]);
  EXPECT_EQ(&heap.RemoveFirst(), &nodes[0]);
}

// The heap written the plain way, swapping at every step, over copies of the same nodes: what the
// heap's removal order must be, ties included, whatever shortcuts the real one takes.
class SwappingHeap {
 public:
  explicit SwappingHeap(std::vector<ZekNode>& nodes) : nodes_(nodes), slotOf_(nodes.size()) {}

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
  int Compare(int a, int b) const { return nodes_[a].CompareTo(nodes_[b]); }
  void Swap(int a, int b) {
    std::swap(items_[slotOf_[a]], items_[slotOf_[b]]);
    std::swap(slotOf_[a], slotOf_[b]);
  }
  void SortUp(int node) {
    while (true) {
      const int parent = items_[(slotOf_[node] - 1) / 2];
      if (Compare(node, parent) <= 0) return;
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
      if (right < count && Compare(items_[left], items_[right]) < 0) child = items_[right];
      if (Compare(node, child) >= 0) return;
      Swap(node, child);
    }
  }

  std::vector<ZekNode>& nodes_;
  std::vector<int> items_;
  std::vector<int> slotOf_;
};

// Random adds, removals and cost drops over costs from a handful of values, so that equal ranks are
// everywhere, on heaps deep enough for every path through the sort.
TEST(ZekHeapTest, RemovesInTheOrderOfThePlainSwappingHeap) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 rng(seed);
    const int count = 300;
    std::vector<ZekNode> nodes;
    for (int i = 0; i < count; ++i) nodes.emplace_back(Vec3(), i, true);
    std::vector<ZekNode> copies = nodes;
    ZekHeap<ZekNode> heap(count);
    SwappingHeap plain(copies);
    std::vector<int> waiting;  // in the heap
    int next = 0;              // nodes from here on have never been added
    const auto value = [&rng](int upTo) {
      return static_cast<float>(std::uniform_int_distribution<int>(0, upTo)(rng));
    };
    for (int step = 0; step < 2000; ++step) {
      const int roll = std::uniform_int_distribution<int>(0, 9)(rng);
      if (next < count && (roll < 5 || waiting.empty())) {
        nodes[next].gCost = copies[next].gCost = value(6);
        nodes[next].hCost = copies[next].hCost = value(3);
        heap.Add(nodes[next]);
        plain.Add(next);
        waiting.push_back(next++);
      } else if (roll < 7 && !waiting.empty()) {
        const int node = waiting[std::uniform_int_distribution<std::size_t>(0, waiting.size() - 1)(rng)];
        if (nodes[node].gCost < 1.0f) continue;
        nodes[node].gCost = copies[node].gCost = nodes[node].gCost - value(1) - 0.5f * (nodes[node].gCost >= 2.0f);
        heap.UpdateItem(nodes[node]);
        plain.UpdateItem(node);
      } else if (!waiting.empty()) {
        const int expected = plain.RemoveFirst();
        ASSERT_EQ(&heap.RemoveFirst() - nodes.data(), expected) << "seed " << seed << " step " << step;
        std::erase(waiting, expected);
      }
      ASSERT_EQ(heap.Count(), static_cast<int>(waiting.size()));
    }
    while (!waiting.empty()) {
      const int expected = plain.RemoveFirst();
      ASSERT_EQ(&heap.RemoveFirst() - nodes.data(), expected) << "seed " << seed << " draining";
      std::erase(waiting, expected);
    }
  }
}

}  // namespace
