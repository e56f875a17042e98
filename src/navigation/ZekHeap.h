#pragma once
#include <cassert>
#include <type_traits>
#include <vector>

#include "navigation/IHeapItem.h"

// A binary max-heap of item references in a fixed-size array: the item that ranks highest (CompareTo
// positive against the others) sits at slot 0, the children of slot i at 2i + 1 and 2i + 2. Each item
// carries its own slot (HeapIndex), so Contains is one array read and UpdateItem needs no search.
//
// Ties: SortUp never passes an equal parent, SortDown prefers the left child when both children are
// equal and never passes an equal child. The path search's choice between equally good nodes, and so
// the exact path it returns, follows from these rules.
template <typename T>
class ZekHeap {
  static_assert(std::is_base_of_v<IHeapItem<T>, T>, "heap items implement IHeapItem<T>");

 public:
  explicit ZekHeap(int maxHeapSize) : items(maxHeapSize > 0 ? maxHeapSize : 0, nullptr) {}

  // At most maxHeapSize items may be in the heap at once.
  void Add(T& item) {
    assert(currentItemCount < static_cast<int>(items.size()));
    item.SetHeapIndex(currentItemCount);
    items[currentItemCount] = &item;
    SortUp(item);
    ++currentItemCount;
  }

  // Only when Count() > 0. The vacated last slot keeps its stale pointer: Contains compares identity
  // through the item's own slot, so a stale copy beyond the count is never mistaken for membership.
  T& RemoveFirst() {
    assert(currentItemCount > 0);
    T& first = *items[0];
    --currentItemCount;
    items[0] = items[currentItemCount];
    items[0]->SetHeapIndex(0);
    SortDown(*items[0]);
    return first;
  }

  // The item's rank has risen (a cheaper route was found): move it up.
  void UpdateItem(T& item) { SortUp(item); }

  int Count() const { return currentItemCount; }

  // The item's HeapIndex must be a slot of the array (grid nodes keep theirs within the node count).
  bool Contains(const T& item) const {
    const int index = item.HeapIndex();
    assert(index >= 0 && index < static_cast<int>(items.size()));
    return items[index] == &item;
  }

 private:
  void SortUp(T& item) {
    while (true) {
      // (0 - 1) / 2 truncates to 0: slot 0 is its own parent and compares equal, which ends the loop.
      T& parent = *items[(item.HeapIndex() - 1) / 2];
      if (item.CompareTo(parent) > 0) {
        Swap(item, parent);
      } else {
        return;
      }
    }
  }

  void SortDown(T& item) {
    while (true) {
      const int i = item.HeapIndex();
      const int left = 2 * i + 1;
      const int right = 2 * i + 2;
      if (left >= currentItemCount) return;
      int child = left;
      if (right < currentItemCount && items[left]->CompareTo(*items[right]) < 0) child = right;
      if (item.CompareTo(*items[child]) < 0) {
        Swap(item, *items[child]);
      } else {
        return;
      }
    }
  }

  void Swap(T& a, T& b) {
    items[a.HeapIndex()] = &b;
    items[b.HeapIndex()] = &a;
    const int aIndex = a.HeapIndex();
    a.SetHeapIndex(b.HeapIndex());
    b.SetHeapIndex(aIndex);
  }

  std::vector<T*> items;
  int currentItemCount = 0;
};
