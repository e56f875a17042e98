/*
 * Calls listeners in order of subscription while letting them change the list. During a raise a
 * removal only empties the function and sets dirty_, which keeps indexes valid; the outermost
 * Invoke then erases the empty entries.
 */
#include "platform/core/Event.h"

#include <algorithm>

namespace {
// A function-local static exists before the first Event registers, even when that Event is itself
// a static object.
std::vector<Event*>& AllEvents() {
  static std::vector<Event*> events;
  return events;
}
}  // namespace

Event::Event() { AllEvents().push_back(this); }

Event::~Event() {
  auto& all = AllEvents();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

Event::Token Event::Subscribe(std::function<void()> listener) {
  const Token token = next_++;
  listeners_.push_back({token, std::move(listener)});
  return token;
}

void Event::Unsubscribe(Token token) {
  for (auto& l : listeners_) {
    if (l.token == token) {
      l.fn = nullptr;
      dirty_ = true;
    }
  }
  if (raising_ == 0 && dirty_) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
    dirty_ = false;
  }
}

void Event::Invoke() {
  ++raising_;
  // Fixed before the loop: with two listeners, one added by the first sits at index 2 and is not
  // reached.
  const std::size_t count = listeners_.size();
  for (std::size_t i = 0; i < count && i < listeners_.size(); ++i) {
    // Copy: the listener may unsubscribe itself (or subscribe others) while it runs.
    auto fn = listeners_[i].fn;
    if (fn) fn();
  }
  --raising_;
  // A nested raise leaves the erasing to the outer one, whose loop is still running.
  if (raising_ == 0 && dirty_) {
    std::erase_if(listeners_, [](const Listener& l) { return !l.fn; });
    dirty_ = false;
  }
}

void Event::Clear() {
  if (raising_ > 0) {
    for (auto& l : listeners_) l.fn = nullptr;
    dirty_ = true;
  } else {
    listeners_.clear();
  }
}

void Event::ClearAll() {
  for (Event* e : AllEvents()) e->Clear();
}
