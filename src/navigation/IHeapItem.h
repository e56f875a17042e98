#pragma once

// What an item needs to live in a ZekHeap<T>: an ordering against other items of its kind and a slot
// number the heap keeps up to date, so that membership and re-ordering never search the array.
template <typename T>
class IHeapItem {
 public:
  // Positive when this item should leave the heap before `other`, negative when after, 0 when equal.
  virtual int CompareTo(const T& other) const = 0;
  virtual int HeapIndex() const = 0;
  virtual void SetHeapIndex(int index) = 0;

 protected:
  IHeapItem() = default;
  IHeapItem(const IHeapItem&) = default;
  IHeapItem& operator=(const IHeapItem&) = default;
  ~IHeapItem() = default;
};
