/*
 * Keeps one kind per class for the whole process and numbers the queries that index its answers.
 */
#include "platform/core/ComponentKind.h"

#include <map>
#include <memory>
#include <mutex>
#include <typeindex>

const ComponentKind& ComponentKind::Of(const std::type_info& type) {
  static std::mutex guard;
  static std::map<std::type_index, std::unique_ptr<ComponentKind>> kinds;
  // Two threads attaching a new class get the same kind.
  const std::lock_guard lock(guard);
  auto& kind = kinds[std::type_index(type)];
  if (!kind) kind = std::make_unique<ComponentKind>();
  return *kind;
}

int ComponentKind::NewQuery() {
  static std::atomic<int> next{0};
  return next.fetch_add(1, std::memory_order_relaxed);
}
