#pragma once
#include <exception>
#include <utility>

#include "engine/core/Compat.h"

namespace rh {

class Engine;

// A waiting routine: a function that can pause for scaled seconds, written as a coroutine:
//
//   rh::Routine ParkingCheck::SetParkingTriggersOn() {
//     co_await rh::WaitSeconds(1.0);
//     trigger->SetActive(true);
//   }
//
// Started with Component::StartRoutine; it ends with its component.
class Routine {
 public:
  struct promise_type {
    Engine* engine = nullptr;
    long long id = 0;
    Routine get_return_object() {
      return Routine(coro::coroutine_handle<promise_type>::from_promise(*this));
    }
    coro::suspend_always initial_suspend() noexcept { return {}; }
    coro::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { std::terminate(); }
  };
  using Handle = coro::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }
  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

// Awaitable: resumes the routine after `seconds` of scaled time (at the earliest next frame).
struct WaitSeconds {
  double seconds;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

}  // namespace rh
