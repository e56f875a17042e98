#include "navigation/SearchGraph.h"

#include <algorithm>

#include "navigation/PlanarDistance.h"

SearchGraph::SearchGraph(const std::vector<ZekNode>& nodes, int gridWidth)
    : nodeCount_(static_cast<int>(nodes.size())) {
  x_.reserve(nodes.size());
  y_.reserve(nodes.size());
  for (const ZekNode& node : nodes) {
    x_.push_back(node.Position().x);
    y_.push_back(node.Position().y);
  }
  if (gridWidth > 0 && nodeCount_ % gridWidth == 0 && MakeGridRows(nodes, gridWidth)) return;
  MakeTable(nodes);
}

void SearchGraph::MakeTable(const std::vector<ZekNode>& nodes) {
  rowLength_ = 0;
  for (const ZekNode& node : nodes) rowLength_ = std::max(rowLength_, static_cast<int>(node.neighbours.size()));
  state = SearchState(nodeCount_);
  neighbours_.assign(RowStart(nodeCount_), state.Sentinel());
  stepCosts_.assign(RowStart(nodeCount_), 0.0f);
  const ZekNode* const base = nodes.data();
  for (int i = 0; i < nodeCount_; ++i) {
    const ZekNode& node = nodes[static_cast<std::size_t>(i)];
    std::size_t slot = RowStart(i);
    for (const ZekNode* n : node.neighbours) {
      neighbours_[slot] = static_cast<std::int32_t>(n - base);
      stepCosts_[slot] = PlanarDistance(n->Position(), node.Position());
      ++slot;
    }
  }
}

bool SearchGraph::MakeGridRows(const std::vector<ZekNode>& nodes, int gridWidth) {
  // The grid's candidates around a cell, in the order its lists are made: left, lower left, upper
  // left, right, lower right, upper right, below, above.
  const int dx[kGridRowLength] = {-1, -1, -1, 1, 1, 1, 0, 0};
  const int dy[kGridRowLength] = {0, -1, 1, 0, -1, 1, -1, 1};
  for (int k = 0; k < kGridRowLength; ++k) gridOffsets_[static_cast<std::size_t>(k)] = dx[k] + dy[k] * gridWidth;
  const int gridHeight = nodeCount_ / gridWidth;
  rowLength_ = kGridRowLength;
  // The search reads every candidate's place, up to a row and a column past the grid's ends.
  stateMargin_ = gridWidth + 1;
  state = NewState();
  // Slot k of a row is candidate k; the neighbour table is not needed, as the offsets name them.
  stepCosts_.assign(RowStart(nodeCount_), 0.0f);
  gridRows_.assign(static_cast<std::size_t>(nodeCount_), 0);
  const ZekNode* const base = nodes.data();
  for (int i = 0; i < nodeCount_; ++i) {
    const ZekNode& node = nodes[static_cast<std::size_t>(i)];
    const int x = i % gridWidth;
    const int y = i / gridWidth;
    std::size_t listed = 0;
    for (int k = 0; k < kGridRowLength && listed < node.neighbours.size(); ++k) {
      const int nx = x + dx[k];
      const int ny = y + dy[k];
      const ZekNode* const n = node.neighbours[listed];
      if (nx < 0 || nx >= gridWidth || ny < 0 || ny >= gridHeight || n - base != nx + ny * gridWidth) continue;
      const std::size_t slot = RowStart(i) + static_cast<std::size_t>(k);
      stepCosts_[slot] = PlanarDistance(n->Position(), node.Position());
      gridRows_[static_cast<std::size_t>(i)] = static_cast<std::uint8_t>(gridRows_[static_cast<std::size_t>(i)] | (1u << k));
      ++listed;
    }
    if (listed < node.neighbours.size()) {  // not a grid's list: the table it is
      gridRows_.clear();
      return false;
    }
  }
  return true;
}
