#pragma once
#include <cassert>
#include <cstddef>
#include <memory>

#include "navigation/IHeapItem.h"
#include "platform/core/Compat.h"

// A binary max-heap of items in a fixed-size array: the item that ranks highest sits at slot 0, the
// children of slot i at 2i + 1 and 2i + 2. Items are numbers into a store (see IHeapItem) that keeps
// each item's slot, so Contains is one array read and UpdateItem needs no search.
//
// Ties: SortUp never passes an equal parent, SortDown prefers the left child when both children are
// equal and never passes an equal child. The path search's choice between equally good nodes, and so
// the exact path it returns, follows from these rules.
//
// Beside each slot's item the heap keeps that item's key. An item's rank may only change between
// taking it out and Add, or right before UpdateItem; both read the key afresh. The key array runs on
// past the count, where every slot holds a key above all real ones: an item sinking to the bottom then
// meets children that never rank above it, so the sort needs no bounds checks in its loop.
//
// RemoveFirst leaves the sinking of the last item into the vacated top slot for the next operation on
// the heap, which does it before anything else. Every operation sees the heap as if the sinking had
// been done at once; a caller that does other work between taking an item and the next heap
// operation (the path search weighs the taken node's neighbours) lets the processor overlap the two.
template <typename Store>
class ZekHeap {
  static_assert(IHeapItem<Store>, "the store gives every item a key and a slot");
  using Key = typename Store::Key;
  static constexpr Key kEmpty = ~Key{0};  // above every real key: costs are finite

 public:
  // At most maxHeapSize items may be in the heap at once.
  ZekHeap(Store& store, int maxHeapSize)
      : store_(store),
        capacity_(maxHeapSize > 0 ? maxHeapSize : 0),
        items(compat::MakeUniqueForOverwrite<int[]>(Slot(capacity_))),
        end_(items.get()),
        // Down to the grandchildren of the last possible slot, for the sort's look-ahead; filled as
        // the heap grows.
        keys(compat::MakeUniqueForOverwrite<Key[]>(4 * Slot(capacity_) + kPadding)),
        keysEnd_(keys.get()) {
    CoverSlotsBelow(0);
  }
  ZekHeap(const ZekHeap&) = delete;  // end_ and keysEnd_ point into the heap's own arrays
  ZekHeap& operator=(const ZekHeap&) = delete;

  void Add(int item) { AddOrUpdate(item, false); }

  // The item's rank has risen (a cheaper route was found): move it up.
  void UpdateItem(int item) { AddOrUpdate(item, true); }

  // UpdateItem when `contained`, Add otherwise: the same slots either way, chosen without a branch,
  // because in a path search the two cases come in no predictable order.
  [[gnu::always_inline]] void AddOrUpdate(int item, bool contained) {
    SettleTop();
    assert(contained == Contains(item));
    const int count = Count();
    const int index = contained ? store_.HeapIndex(item) : count;
    assert(contained || count < capacity_);
    end_ += !contained;
    CoverSlotsBelow(count + !contained);
    SortUp(item, store_.HeapKey(item), index);
  }

  // Only when Count() > 0.
  int RemoveFirst() {
    SettleTop();
    assert(Count() > 0);
    const int first = items[0];
    --end_;
    const std::size_t lastSlot = Slot(Count());
    sinking_ = items[lastSlot];
    sinkingKey_ = keys[lastSlot];
    keys[lastSlot] = kEmpty;
    topUnsettled = lastSlot > 0;
    return first;
  }

  int Count() const { return static_cast<int>(end_ - items.get()); }

  // True when the item's slot is one of the heap's and holds that very item.
  bool Contains(int item) {
    SettleTop();
    const int index = store_.HeapIndex(item);
    return index >= 0 && index < Count() && items[Slot(index)] == item;
  }

 private:
  static constexpr std::size_t kPadding = 8;
  static std::size_t Slot(int index) { return static_cast<std::size_t>(index); }

  // Sinks the item RemoveFirst moved to the top, if that is still to be done.
  void SettleTop() {
    if (!topUnsettled) return;
    topUnsettled = false;
    SortDown(keys.get(), items.get(), store_, sinking_, sinkingKey_);
  }

  // Keeps every key the sort may read, down to the grandchildren of the last slot in use, defined.
  void CoverSlotsBelow(int count) {
    const std::size_t needed = 4 * Slot(count) + kPadding;
    while (keysEnd_ < keys.get() + needed) *keysEnd_++ = kEmpty;
  }

  // Both sorts carry the moving item along as a hole and write it once at its final slot: the same
  // slots as swapping at every step, with half the writes.
  void SortUp(int item, Key key, int index) {
    Key* const keyAt = keys.get();
    int* const itemAt = items.get();
    while (index > 0) {
      const int parent = (index - 1) / 2;
      if (!(key < keyAt[parent])) break;  // never passes an equal parent
      MoveSlot(keyAt, itemAt, store_, parent, index);
      index = parent;
    }
    Place(keyAt, itemAt, store_, item, key, index);
  }

  // Two levels at a time: the keys of the children and of all four grandchildren are read together, so
  // the second step does not wait for the first one's loads. Same rules, same slots as going one level
  // at a time; slots past the count hold kEmpty, which never ranks above the item.
  //
  // Out of line, and given its arrays rather than the heap: the rest of the heap is inlined into the
  // search's loop, and as the heap's address never leaves that loop its fields can stay in registers.
  [[gnu::noinline]] static void SortDown(Key* keyAt, int* itemAt, Store& store, int item, Key key) {
    int index = 0;
    while (true) {
      const std::size_t left = 2 * Slot(index) + 1;
      const std::size_t grandLeft = 2 * left + 1;
      const Key leftKey = keyAt[left];
      const Key rightKey = keyAt[left + 1];
      const Key g0 = keyAt[grandLeft];
      const Key g1 = keyAt[grandLeft + 1];
      const Key g2 = keyAt[grandLeft + 2];
      const Key g3 = keyAt[grandLeft + 3];
      // The right child only when it ranks strictly higher: equal children leave by the left.
      const bool right = rightKey < leftKey;
      const int child = static_cast<int>(left) + right;
      const Key childKey = right ? rightKey : leftKey;
      if (!(childKey < key)) break;  // never passes an equal child
      const Key a = right ? g2 : g0;  // the chosen child's own two children
      const Key b = right ? g3 : g1;
      const bool grandRight = b < a;
      const int grand = static_cast<int>(grandLeft) + 2 * right + grandRight;
      const Key grandKey = grandRight ? b : a;
      MoveSlot(keyAt, itemAt, store, child, index);
      if (!(grandKey < key)) {
        index = child;
        break;
      }
      MoveSlot(keyAt, itemAt, store, grand, child);
      index = grand;
    }
    Place(keyAt, itemAt, store, item, key, index);
  }

  static void MoveSlot(Key* keyAt, int* itemAt, Store& store, int from, int to) {
    itemAt[to] = itemAt[from];
    keyAt[to] = keyAt[from];
    store.SetHeapIndex(itemAt[to], to);
  }

  static void Place(Key* keyAt, int* itemAt, Store& store, int item, Key key, int index) {
    itemAt[index] = item;
    keyAt[index] = key;
    store.SetHeapIndex(item, index);
  }

  // The count and the filled part of the key array are kept as pointers (end_ - items is the count):
  // the compiler then knows that the search's many stores of numbers into arrays cannot change them.
  Store& store_;
  int capacity_;
  std::unique_ptr<int[]> items;  // item numbers, slot by slot; defined up to the count
  int* end_;                     // one past the last slot in use
  std::unique_ptr<Key[]> keys;   // keys[i] belongs to items[i]; from the count on, kEmpty
  Key* keysEnd_;                 // keys before this are defined
  // RemoveFirst's last item, to be sunk from the vacated top slot.
  bool topUnsettled = false;
  int sinking_ = 0;
  Key sinkingKey_ = 0;
};
