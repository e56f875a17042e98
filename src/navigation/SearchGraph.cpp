#include "navigation/SearchGraph.h"

#include <algorithm>

#include "navigation/PlanarDistance.h"

SearchGraph::SearchGraph(const std::vector<ZekNode>& nodes, int gridWidth)
    : state(static_cast<int>(nodes.size())), nodeCount_(static_cast<int>(nodes.size())) {
  for (const ZekNode& node : nodes) rowLength_ = std::max(rowLength_, static_cast<int>(node.neighbours.size()));
  neighbours_.assign(RowStart(nodeCount_), state.Sentinel());
  stepCosts_.assign(RowStart(nodeCount_), 0.0f);
  x_.reserve(nodes.size());
  y_.reserve(nodes.size());
  const ZekNode* const base = nodes.data();
  for (int i = 0; i < nodeCount_; ++i) {
    const ZekNode& node = nodes[static_cast<std::size_t>(i)];
    x_.push_back(node.Position().x);
    y_.push_back(node.Position().y);
    std::size_t slot = RowStart(i);
    for (const ZekNode* n : node.neighbours) {
      neighbours_[slot] = static_cast<std::int32_t>(n - base);
      stepCosts_[slot] = PlanarDistance(n->Position(), node.Position());
      ++slot;
    }
  }
  if (gridWidth > 0 && nodeCount_ % gridWidth == 0 && rowLength_ <= kGridRowLength) MakeGridRows(gridWidth);
}

void SearchGraph::MakeGridRows(int gridWidth) {
  // The grid's candidates around a cell, in the order its lists are made: left, lower left, upper
  // left, right, lower right, upper right, below, above.
  const int dx[kGridRowLength] = {-1, -1, -1, 1, 1, 1, 0, 0};
  const int dy[kGridRowLength] = {0, -1, 1, 0, -1, 1, -1, 1};
  for (int k = 0; k < kGridRowLength; ++k) gridOffsets_[static_cast<std::size_t>(k)] = dx[k] + dy[k] * gridWidth;
  const int gridHeight = nodeCount_ / gridWidth;
  // Both tables are laid out again with slot k for candidate k (the sentinel where it is not listed),
  // so that either form of a row names the same neighbour and step cost in each slot.
  const std::size_t slots = static_cast<std::size_t>(nodeCount_) * kGridRowLength;
  std::vector<std::int32_t> neighbours(slots, state.Sentinel());
  std::vector<float> stepCosts(slots, 0.0f);
  std::vector<std::uint8_t> rows(static_cast<std::size_t>(nodeCount_), 0);
  for (int i = 0; i < nodeCount_; ++i) {
    const int x = i % gridWidth;
    const int y = i / gridWidth;
    std::size_t from = RowStart(i);
    const std::size_t end = from + static_cast<std::size_t>(rowLength_);
    std::uint8_t bits = 0;
    for (int k = 0; k < kGridRowLength && from != end && neighbours_[from] != state.Sentinel(); ++k) {
      const int nx = x + dx[k];
      const int ny = y + dy[k];
      if (nx < 0 || nx >= gridWidth || ny < 0 || ny >= gridHeight || neighbours_[from] != nx + ny * gridWidth) continue;
      const std::size_t to = static_cast<std::size_t>(i) * kGridRowLength + static_cast<std::size_t>(k);
      neighbours[to] = neighbours_[from];
      stepCosts[to] = stepCosts_[from];
      bits = static_cast<std::uint8_t>(bits | (1u << k));
      ++from;
    }
    if (from != end && neighbours_[from] != state.Sentinel()) return;  // not a grid's list: keep the table form
    rows[static_cast<std::size_t>(i)] = bits;
  }
  rowLength_ = kGridRowLength;
  // The search reads every candidate's place, up to a row and a column past the grid's ends.
  state = SearchState(nodeCount_, gridWidth + 1);
  neighbours_ = std::move(neighbours);
  stepCosts_ = std::move(stepCosts);
  gridRows_ = std::move(rows);
}
