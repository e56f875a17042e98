#pragma once
#include <concepts>

// What a ZekHeap needs from the items it orders. The items are numbered 0, 1, 2, ... and live in one
// store (for the path search: the search fields of a graph's nodes, node by node); the heap holds item
// numbers and asks the store, for any item:
//  - HeapKey(item): the item's rank as one number; the lower key leaves the heap first. An item that
//    ranks higher than another (CompareTo(a, b) > 0) has the lower key, equal ranks have equal keys;
//  - HeapIndex(item) / SetHeapIndex(item, slot): the item's slot in the heap's array, kept up to date
//    by the heap, so that membership and re-ordering never search the array.
// The heap keeps a copy of each item's key beside its slot, so that sorting compares neighbouring
// slots instead of asking the store at every comparison.
//
// A concept rather than a base class with virtual functions: the heap is the search's inner loop.
template <typename Store>
concept IHeapItem = requires(Store& store, const Store& items, int item, int slot) {
  { items.HeapKey(item) } -> std::same_as<typename Store::Key>;
  { items.CompareTo(item, item) } -> std::same_as<int>;
  { items.HeapIndex(item) } -> std::same_as<int>;
  store.SetHeapIndex(item, slot);
};
