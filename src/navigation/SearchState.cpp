/*
 * Allocates the per-node arrays and aims the public pointers at node 0 inside them, again after
 * each move because the storage changes owner.
 */
#include "navigation/SearchState.h"

#include <algorithm>
#include <utility>

SearchState::SearchState(int nodeCount, int margin) : nodeCount_(nodeCount), margin_(margin) {
  // 10 nodes with margin 3 take 17 places: 3 before, 10 nodes, the sentinel, 3 after.
  const std::size_t size = static_cast<std::size_t>(nodeCount) + 1 + 2 * static_cast<std::size_t>(margin);
  gCosts_.assign(size, 0.0f);
  hCosts_.assign(size, 0.0f);
  parents_.assign(size, 0);
  heapIndexes_.assign(size, kTaken);
  PointIntoStorage();
}

SearchState::SearchState(SearchState&& other) noexcept { *this = std::move(other); }

SearchState& SearchState::operator=(SearchState&& other) noexcept {
  nodeCount_ = other.nodeCount_;
  margin_ = other.margin_;
  gCosts_ = std::move(other.gCosts_);
  hCosts_ = std::move(other.hCosts_);
  parents_ = std::move(other.parents_);
  heapIndexes_ = std::move(other.heapIndexes_);
  PointIntoStorage();
  // Otherwise the source's pointers would still aim at arrays now owned here.
  other.PointIntoStorage();
  return *this;
}

void SearchState::PointIntoStorage() {
  const auto at = [this](auto& storage) { return storage.empty() ? nullptr : storage.data() + margin_; };
  gCost = at(gCosts_);
  hCost = at(hCosts_);
  parent = at(parents_);
  heapIndex = at(heapIndexes_);
}

void SearchState::Reset() {
  // Leaves out the sentinel and margins, which keep kTaken from construction.
  if (heapIndex) std::fill(heapIndex, heapIndex + nodeCount_, kNotReached);
}
