#pragma once
#include <concepts>

// What an item needs to live in a ZekHeap<T>: an ordering against other items of its kind and a slot
// number the heap keeps up to date, so that membership and re-ordering never search the array.
//  - CompareTo(other): positive when this item should leave the heap before `other`, negative when
//    after, 0 when they rank equal;
//  - HeapIndex() / SetHeapIndex(i): the item's slot in the heap's array.
// The heap also keeps a copy of each item's ordering key in its own array, so that sorting compares
// neighbouring slots instead of following a pointer per comparison. An item therefore names the key its
// CompareTo orders by: the lower key leaves first, so a.CompareTo(b) > 0 exactly when
// a.HeapKey() < b.HeapKey(), and 0 when the keys are equal.
//
// A concept rather than a base class with virtual functions: the heap is the search's inner loop, and
// a grid node stays small without a table pointer.
template <typename T>
concept IHeapItem = requires(T& item, const T& other, int index, typename T::Key key) {
  { other.CompareTo(other) } -> std::same_as<int>;
  { other.HeapIndex() } -> std::same_as<int>;
  item.SetHeapIndex(index);
  { other.HeapKey() } -> std::same_as<typename T::Key>;
  { key < key } -> std::convertible_to<bool>;
};
