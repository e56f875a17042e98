#pragma once
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/Compat.h"

class RoutineRunner;
class Component;

// What a suspended routine is waiting for. Every wait resumes on a later frame than the one it began in.
enum class WaitKind : std::uint8_t { None, NextFrame, GameSeconds, RealSeconds, Until, While, EndOfFrame, Child };

struct WaitState {
  WaitKind kind = WaitKind::None;
  int startFrame = 0;
  double until = 0.0;
  std::function<bool()> condition;
  std::uint64_t child = 0;
};

// A cooperative task written as a C++20 coroutine: `Routine Blink() { co_await WaitForSeconds(1); }`.
// Nothing runs until a component starts it; StartRoutine runs it at once up to its first wait.
class [[nodiscard]] Routine {
 public:
  struct promise_type {
    WaitState wait;
    RoutineRunner* runner = nullptr;
    Component* owner = nullptr;
    std::uint64_t id = 0;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(coro::coroutine_handle<promise_type>::from_promise(*this)); }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

  // `co_await Child();` runs the child at once and resumes the caller after the child has ended.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  explicit Routine(Handle h) : handle_(h) {}
  Handle handle_;
};

struct Routine::ChildAwaiter {
  Routine child;
  bool await_ready() const noexcept { return false; }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}
};

inline Routine::ChildAwaiter Routine::operator co_await() && { return ChildAwaiter{std::move(*this)}; }

// Identifies a started routine, for StopRoutine. Empty when the routine could not start.
struct RoutineHandle {
  std::uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
  bool operator==(const RoutineHandle&) const = default;
};

namespace routine_detail {
void SetWait(Routine::Handle h, WaitState wait);
}

// Waits of game seconds: they stand still while the time scale is 0.
struct WaitForSeconds {
  float seconds;
  explicit WaitForSeconds(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Waits of real (unscaled) seconds: they run on while the game time scale is 0.
struct WaitForSecondsRealtime {
  float seconds;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

struct WaitUntil {
  std::function<bool()> condition;
  explicit WaitUntil(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct WaitWhile {
  std::function<bool()> condition;
  explicit WaitWhile(std::function<bool()> c) : condition(std::move(c)) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

// Resumes after this frame has been drawn.
struct WaitForEndOfFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};
