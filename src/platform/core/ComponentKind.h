#pragma once
#include <array>
#include <atomic>
#include <cstdint>
#include <typeinfo>

class Component;

// What GetComponent<T>() needs to know about a component's class, worked out once per class instead of
// by a dynamic_cast on every look-up: a kind per concrete class (found when a component is attached)
// and, per asked-for type T, whether that class is a T. The first look-up of a T on a class answers it
// with a dynamic_cast and remembers the answer, so base classes (Collider2D, Graphic, Component) match
// exactly as before. Answers are atomics: a look-up from another thread reads a settled answer or
// works one out itself, never a torn one.
class ComponentKind {
 public:
  // The kind of `type`'s class, created on its first attach; lives for the whole program.
  static const ComponentKind& Of(const std::type_info& type);

  // A small number for each type ever asked for, in order of first use.
  template <class T>
  static int Query() {
    static const int query = NewQuery();
    return query;
  }

  // Whether `component` (a component of this kind) is a T.
  template <class T>
  bool Is(const Component* component) const {
    const int query = Query<T>();
    if (query >= kMaxQueries) return dynamic_cast<const T*>(component) != nullptr;
    std::atomic<std::uint8_t>& answer = answers_[static_cast<std::size_t>(query)];
    const std::uint8_t known = answer.load(std::memory_order_relaxed);
    if (known != kUnknown) return known == kYes;
    const bool is = dynamic_cast<const T*>(component) != nullptr;
    answer.store(is ? kYes : kNo, std::memory_order_relaxed);
    return is;
  }

 private:
  static int NewQuery();
  // More asked-for types than this fall back to a dynamic_cast each time (the game asks for about 60).
  static constexpr int kMaxQueries = 512;
  static constexpr std::uint8_t kUnknown = 0, kYes = 1, kNo = 2;
  mutable std::array<std::atomic<std::uint8_t>, kMaxQueries> answers_{};
};
