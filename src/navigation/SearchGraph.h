#pragma once
#include <array>
#include <cstdint>
#include <vector>

#include "navigation/SearchState.h"
#include "navigation/ZekNode.h"

// The nodes' neighbour lists prepared for the path search, and the search's fields for every node.
//
// Each node gets one row of RowLength() neighbour slots (the length of the longest list: 8 on a grid)
// holding its neighbours' indexes in list order and the step cost to each: the straight-line distance,
// worked out once here instead of at every step of every search. Rows shorter than the longest are
// filled up with the sentinel, a node that every search treats as already taken, so a search reads
// whole rows without checking lengths.
//
// A grid's rows also have a short form: when every list is a subset of the eight cells around its
// node, in the grid's candidate order, a node's row is a bit per candidate (set when listed) and the
// candidates are fixed index offsets. The search then finds a neighbour's index without reading it,
// and the graph keeps no neighbour table, only the step costs, slot k for candidate k.
class SearchGraph {
 public:
  static constexpr int kGridRowLength = 8;

  SearchGraph() = default;
  // Reads the nodes' positions and neighbour lists; every neighbour must be a node of `nodes`. With
  // `gridWidth` > 0 the nodes are a grid of that many columns, row by row, and the short form is made
  // when the lists allow it.
  explicit SearchGraph(const std::vector<ZekNode>& nodes, int gridWidth = 0);

  int NodeCount() const { return nodeCount_; }
  int RowLength() const { return rowLength_; }
  // Node i's row starts at i * RowLength() in both tables; the neighbour table is empty in the short form.
  const std::int32_t* Neighbours() const { return neighbours_.data(); }
  const float* StepCosts() const { return stepCosts_.data(); }
  // The short form, when made: per node its listed candidates as bits (bit k for candidate k), and the
  // index offset of each candidate.
  bool HasGridRows() const { return !gridRows_.empty(); }
  const std::uint8_t* GridRows() const { return gridRows_.data(); }
  const std::array<std::int32_t, kGridRowLength>& GridOffsets() const { return gridOffsets_; }
  const float* Xs() const { return x_.data(); }  // the nodes' positions, by index
  const float* Ys() const { return y_.data(); }

  // Shared by the searches on this graph, one at a time.
  SearchState state;
  // Fields of the same shape, for a search that runs beside others (one per thread).
  SearchState NewState() const { return SearchState(nodeCount_, stateMargin_); }

 private:
  void MakeTable(const std::vector<ZekNode>& nodes);
  bool MakeGridRows(const std::vector<ZekNode>& nodes, int gridWidth);  // false when the lists do not fit
  std::size_t RowStart(int node) const {
    return static_cast<std::size_t>(node) * static_cast<std::size_t>(rowLength_);
  }

  int nodeCount_ = 0;
  int rowLength_ = 0;
  int stateMargin_ = 0;  // how far a search may look past either end
  std::vector<std::int32_t> neighbours_;
  std::vector<float> stepCosts_;
  std::vector<std::uint8_t> gridRows_;
  std::array<std::int32_t, kGridRowLength> gridOffsets_{};
  std::vector<float> x_;
  std::vector<float> y_;
};
