#pragma once
#include <cassert>
#include <memory>
#include <vector>

#include "navigation/IHeapItem.h"

// A binary max-heap of item references in a fixed-size array: the item that ranks highest (CompareTo
// positive against the others) sits at slot 0, the children of slot i at 2i + 1 and 2i + 2. Each item
// carries its own slot (HeapIndex), so Contains is one array read and UpdateItem needs no search.
//
// Ties: SortUp never passes an equal parent, SortDown prefers the left child when both children are
// equal and never passes an equal child. The path search's choice between equally good nodes, and so
// the exact path it returns, follows from these rules.
//
// Beside each slot's item the heap keeps that item's ordering key. An item's rank may only change
// between taking it out and Add, or right before UpdateItem; both copy the key afresh.
template <typename T>
class ZekHeap {
  static_assert(IHeapItem<T>, "heap items implement IHeapItem");
  using Key = typename T::Key;

 public:
  explicit ZekHeap(int maxHeapSize)
      : items(maxHeapSize > 0 ? maxHeapSize : 0, nullptr),
        keys(std::make_unique_for_overwrite<Key[]>(items.size())) {}

  // At most maxHeapSize items may be in the heap at once.
  void Add(T& item) {
    assert(currentItemCount < static_cast<int>(items.size()));
    const int index = currentItemCount++;
    items[index] = &item;
    keys[index] = item.HeapKey();
    item.SetHeapIndex(index);
    SortUp(item);
  }

  // Only when Count() > 0. The vacated last slot keeps its stale pointer: Contains compares identity
  // through the item's own slot, so a stale copy beyond the count is never mistaken for membership.
  T& RemoveFirst() {
    assert(currentItemCount > 0);
    T& first = *items[0];
    --currentItemCount;
    items[0] = items[currentItemCount];
    keys[0] = keys[currentItemCount];
    items[0]->SetHeapIndex(0);
    SortDown(*items[0]);
    return first;
  }

  // The item's rank has risen (a cheaper route was found): move it up.
  void UpdateItem(T& item) {
    keys[item.HeapIndex()] = item.HeapKey();
    SortUp(item);
  }

  int Count() const { return currentItemCount; }

  // The item's HeapIndex must be a slot of the array (grid nodes keep theirs within the node count).
  bool Contains(const T& item) const {
    const int index = item.HeapIndex();
    assert(index >= 0 && index < static_cast<int>(items.size()));
    return items[index] == &item;
  }

 private:
  // Both sorts carry the moving item along as a hole and write it once at its final slot: the same
  // slots as swapping at every step, with half the writes.
  void SortUp(T& item) {
    int index = item.HeapIndex();
    const Key key = keys[index];
    while (index > 0) {
      const int parent = (index - 1) / 2;
      if (!(key < keys[parent])) break;  // never passes an equal parent
      MoveSlot(parent, index);
      index = parent;
    }
    Place(item, key, index);
  }

  void SortDown(T& item) {
    int index = item.HeapIndex();
    const Key key = keys[index];
    while (true) {
      const int left = 2 * index + 1;
      if (left >= currentItemCount) break;
      // Where both levels below are complete, two steps at a time: the keys of the children and of all
      // four grandchildren are read together, so the second step does not wait for the first one's
      // loads. Same rules, same slots as going one level at a time; only the reads overlap.
      const int grandLeft = 2 * left + 1;
      if (grandLeft + 3 < currentItemCount) {
        const Key leftKey = keys[left];
        const Key rightKey = keys[left + 1];
        const Key g0 = keys[grandLeft];
        const Key g1 = keys[grandLeft + 1];
        const Key g2 = keys[grandLeft + 2];
        const Key g3 = keys[grandLeft + 3];
        const bool right = rightKey < leftKey;
        const int child = left + right;
        const Key childKey = right ? rightKey : leftKey;
        if (!(childKey < key)) break;  // never passes an equal child
        const Key a = right ? g2 : g0;  // the chosen child's own two children
        const Key b = right ? g3 : g1;
        const bool grandRight = b < a;
        const int grand = grandLeft + 2 * right + grandRight;
        const Key grandKey = grandRight ? b : a;
        MoveSlot(child, index);
        if (!(grandKey < key)) {
          index = child;
          break;
        }
        MoveSlot(grand, child);
        index = grand;
        continue;
      }
      int child = left;
      Key childKey = keys[left];
      // The right child only when it ranks strictly higher: equal children leave by the left.
      if (left + 1 < currentItemCount) {
        const Key rightKey = keys[left + 1];
        const bool right = rightKey < childKey;
        child += right;
        childKey = right ? rightKey : childKey;
      }
      if (!(childKey < key)) break;  // never passes an equal child
      MoveSlot(child, index);
      index = child;
    }
    Place(item, key, index);
  }

  void MoveSlot(int from, int to) {
    items[to] = items[from];
    keys[to] = keys[from];
    items[to]->SetHeapIndex(to);
  }

  void Place(T& item, Key key, int index) {
    items[index] = &item;
    keys[index] = key;
    item.SetHeapIndex(index);
  }

  std::vector<T*> items;
  std::unique_ptr<Key[]> keys;  // keys[i] belongs to items[i]; slots from the count on are not read
  int currentItemCount = 0;
};
