#pragma once
#include <vector>

#include "navigation/SearchGraph.h"
#include "navigation/ZekNode.h"

// A* over nodes and their neighbour lists. Costs are straight-line distances in world units between
// node positions; the open set is a ZekHeap, so among equally cheap nodes the one nearer the target
// goes first, and remaining ties follow the heap's rules.
//
// The finder has no state; a search writes the graph's search fields, so searches on one graph must
// run one at a time, unless each brings fields of its own (SearchGraph::NewState) and only reads the
// graph and the nodes.
class ZekPathFinder {
 public:
  static ZekPathFinder& Instance();  // created on first use

  // With fullPath true: the nodes from the first step after the start up to and including the target,
  // in walking order; empty when the target cannot be reached (and when start is target).
  // With fullPath false, when the target cannot be reached: every node taken from the open set, in the
  // order taken, the start excepted (what the search explored).
  // Indexes outside `nodes` give an empty list.
  //
  // This form prepares the nodes' lists for this one search; a grid prepares them once and passes its
  // SearchGraph (made from these very nodes and lists) to the second form.
  std::vector<ZekNode*> FindPath(std::vector<ZekNode>& nodes, int startNodeIndex, int targetNodeIndex,
                                 bool fullPath) const;
  std::vector<ZekNode*> FindPath(SearchGraph& graph, std::vector<ZekNode>& nodes, int startNodeIndex,
                                 int targetNodeIndex, bool fullPath) const;
  // The same search with fields of its own: searches with different states may run at once.
  std::vector<ZekNode*> FindPath(const SearchGraph& graph, SearchState& state, std::vector<ZekNode>& nodes,
                                 int startNodeIndex, int targetNodeIndex, bool fullPath) const;

  // Follows the parents from `end` back to `start`: the nodes after `start` up to `end`, in walking order.
  static std::vector<ZekNode*> RetracePath(std::vector<ZekNode>& nodes, const SearchState& state, int start, int end);
};
