#pragma once
#include <cstdint>
#include <functional>
#include <vector>

// A multicast event without arguments. Listeners subscribe and keep the token to unsubscribe;
// raising an event nobody listens to does nothing. Every Event is emptied when a new World is made.
class Event {
 public:
  using Token = std::uint64_t;

  Event();
  ~Event();
  Event(const Event&) = delete;
  Event& operator=(const Event&) = delete;

  Token Subscribe(std::function<void()> listener);
  void Unsubscribe(Token token);
  // Listeners added while the event is being raised hear it from the next raise on;
  // listeners removed meanwhile are skipped.
  void Invoke();
  void Clear();

  static void ClearAll();

 private:
  struct Listener {
    Token token;
    std::function<void()> fn;
  };
  std::vector<Listener> listeners_;
  Token next_ = 1;
  int raising_ = 0;
  bool dirty_ = false;
};
