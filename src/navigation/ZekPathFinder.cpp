#include "navigation/ZekPathFinder.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

#include "navigation/PlanarDistance.h"
#include "navigation/ZekHeap.h"

namespace {

// Neighbours are weighed in groups of up to this many, a group's decisions kept as the bits of a word.
constexpr int kGroup = 32;

// The search, over the graph's short grid form of the rows when kGridRows is set (rows of 8, a loop
// the compiler unrolls), otherwise over its table of rows.
//
// Each turn takes the best node from the heap, then, a group of its neighbours at a time, decides for
// the whole group whether the node reaches them more cheaply than anything before and works out their
// estimates, and only then adds or lifts them in list order. The decisions depend only on which nodes
// are waiting, taken or new and on their costs, never on the heap's order, so deciding a group at once
// gives the outcome of handling the neighbours one by one; meanwhile the heap's sinking of its new top
// item (see ZekHeap) overlaps them.
template <bool kGridRows>
std::vector<ZekNode*> Search(const SearchGraph& graph, SearchState& state, std::vector<ZekNode>& nodes, int start,
                             int target, bool fullPath) {
  const int rowLength = kGridRows ? SearchGraph::kGridRowLength : graph.RowLength();
  state.Reset();
  float* const gCost = state.gCost;
  float* const hCost = state.hCost;
  std::int32_t* const parent = state.parent;
  const std::int32_t* const heapIndex = state.heapIndex;
  const std::int32_t* const neighbourRows = graph.Neighbours();
  const std::uint8_t* const gridRows = graph.GridRows();
  const std::array<std::int32_t, SearchGraph::kGridRowLength> offsets = graph.GridOffsets();
  const float* const stepRows = graph.StepCosts();
  const float* const xs = graph.Xs();
  const float* const ys = graph.Ys();
  const Vec3 goal(xs[target], ys[target]);
  const auto estimate = [xs, ys, goal](int node) { return PlanarDistance(Vec3(xs[node], ys[node]), goal); };

  std::vector<ZekNode*> result;
  ZekHeap<SearchState> open(state, graph.NodeCount());
  gCost[start] = 0.0f;
  hCost[start] = estimate(start);
  open.Add(start);

  // For the group's slots whose neighbour is to be added or lifted: its new cost and its estimate.
  std::array<float, kGroup> newCosts{};
  std::array<float, kGroup> estimates{};
  while (open.Count() > 0) {
    const int current = open.RemoveFirst();
    state.SetHeapIndex(current, SearchState::kTaken);
    if (!fullPath && current != start) result.push_back(&nodes[static_cast<std::size_t>(current)]);
    if (current == target) return ZekPathFinder::RetracePath(nodes, state, start, target);

    const std::size_t rowStart = static_cast<std::size_t>(current) * static_cast<std::size_t>(rowLength);
    const std::int32_t* const row = kGridRows ? nullptr : neighbourRows + rowStart;
    const float* const steps = stepRows + rowStart;
    const float costHere = gCost[current];
    // In the grid form every candidate's place is read and the candidates that are not listed are left
    // out by their bit; in the table form the sentinel fills the unused slots, and it is always taken.
    const unsigned listed = kGridRows ? gridRows[current] : ~0u;
    const auto neighbour = [&](int k) {
      if constexpr (kGridRows) {
        return current + offsets[static_cast<std::size_t>(k)];
      } else {
        return static_cast<int>(row[k]);
      }
    };
    for (int first = 0; first < rowLength; first += kGroup) {
      const int size = std::min(kGroup, rowLength - first);
      std::uint32_t improve = 0;
#pragma GCC unroll 8
      for (int i = 0; i < size; ++i) {
        const int k = first + i;
        const int n = neighbour(k);
        const int slot = heapIndex[n];
        const float newCost = costHere + steps[k];
        newCosts[static_cast<std::size_t>(i)] = newCost;
        // Listed, not taken, and new to this search or waiting and now reached more cheaply.
        const bool better = ((listed >> (k % kGroup)) & 1u) & (slot != SearchState::kTaken) &
                            ((slot == SearchState::kNotReached) | (newCost < gCost[n]));
        improve |= static_cast<std::uint32_t>(better) << i;
      }
      for (std::uint32_t bits = improve; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        estimates[static_cast<std::size_t>(i)] = estimate(neighbour(first + i));
      }
      for (std::uint32_t bits = improve; bits != 0; bits &= bits - 1) {
        const int i = std::countr_zero(bits);
        const int n = neighbour(first + i);
        const bool waiting = heapIndex[n] >= 0;
        gCost[n] = newCosts[static_cast<std::size_t>(i)];
        hCost[n] = estimates[static_cast<std::size_t>(i)];
        parent[n] = current;
        open.AddOrUpdate(n, waiting);
      }
    }
  }
  return result;
}

}  // namespace

ZekPathFinder& ZekPathFinder::Instance() {
  static ZekPathFinder instance;
  return instance;
}

std::vector<ZekNode*> ZekPathFinder::FindPath(std::vector<ZekNode>& nodes, int startNodeIndex, int targetNodeIndex,
                                              bool fullPath) const {
  SearchGraph graph(nodes);
  return FindPath(graph, nodes, startNodeIndex, targetNodeIndex, fullPath);
}

std::vector<ZekNode*> ZekPathFinder::FindPath(SearchGraph& graph, std::vector<ZekNode>& nodes, int startNodeIndex,
                                              int targetNodeIndex, bool fullPath) const {
  return FindPath(graph, graph.state, nodes, startNodeIndex, targetNodeIndex, fullPath);
}

std::vector<ZekNode*> ZekPathFinder::FindPath(const SearchGraph& graph, SearchState& state, std::vector<ZekNode>& nodes,
                                              int startNodeIndex, int targetNodeIndex, bool fullPath) const {
  const int count = graph.NodeCount();
  if (startNodeIndex < 0 || startNodeIndex >= count || targetNodeIndex < 0 || targetNodeIndex >= count) return {};
  if (graph.HasGridRows()) return Search<true>(graph, state, nodes, startNodeIndex, targetNodeIndex, fullPath);
  return Search<false>(graph, state, nodes, startNodeIndex, targetNodeIndex, fullPath);
}

std::vector<ZekNode*> ZekPathFinder::RetracePath(std::vector<ZekNode>& nodes, const SearchState& state, int start,
                                                 int end) {
  std::vector<ZekNode*> path;
  for (int n = end; n != start; n = state.parent[static_cast<std::size_t>(n)])
    path.push_back(&nodes[static_cast<std::size_t>(n)]);
  std::reverse(path.begin(), path.end());
  return path;
}
