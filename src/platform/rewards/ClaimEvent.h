#pragma once
#include <algorithm>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

namespace rockhaul::rewards {

// An event raised by the rewards components. Handlers run in the order they subscribed.
// While it is being raised, the first handler that takes the payout gets it and every other
// one is told it is gone: however many handlers a scene subscribes, a claim pays once.
template <class Arg>
class ClaimEvent {
 public:
  using Handler = std::function<void(Arg)>;

  // Returns the id for Unsubscribe.
  int Subscribe(Handler handler) {
    handlers_.push_back({nextId_, std::move(handler)});
    return nextId_++;
  }
  // Unknown ids (already removed, or 0) do nothing.
  void Unsubscribe(int id) {
    std::erase_if(handlers_, [id](const Entry& e) { return e.id == id; });
  }
  size_t subscribers() const { return handlers_.size(); }

  void Raise(Arg arg) {
    // A handler may unsubscribe (a panel switched off by it), so run over a copy.
    std::vector<Entry> now = handlers_;
    // A claim made from inside a handler pays on its own and leaves this one's payout alone.
    std::pair<bool, bool> outer{raising_, payoutTaken_};
    raising_ = true;
    payoutTaken_ = false;
    for (const Entry& e : now) {
      bool stillSubscribed = std::any_of(handlers_.begin(), handlers_.end(),
                                         [&e](const Entry& h) { return h.id == e.id; });
      if (stillSubscribed) e.handler(arg);
    }
    std::tie(raising_, payoutTaken_) = outer;
  }

  // True once for each Raise, for the handler that credits the claim; false outside Raise.
  bool TakePayout() {
    if (!raising_ || payoutTaken_) return false;
    payoutTaken_ = true;
    return true;
  }

 private:
  struct Entry {
    int id;
    Handler handler;
  };
  std::vector<Entry> handlers_;
  int nextId_ = 1;
  bool raising_ = false;
  bool payoutTaken_ = false;
};

// A handler's place on an event, given up when it is reset or destroyed, so that a
// component freed without being disabled (an engine torn down) leaves no handler behind.
class Subscription {
 public:
  Subscription() = default;
  template <class Arg>
  Subscription(ClaimEvent<Arg>& event, typename ClaimEvent<Arg>::Handler handler)
      : leave_([&event, id = event.Subscribe(std::move(handler))] { event.Unsubscribe(id); }) {}
  Subscription(Subscription&& other) noexcept : leave_(std::exchange(other.leave_, nullptr)) {}
  Subscription& operator=(Subscription&& other) noexcept {
    if (this != &other) {
      reset();
      leave_ = std::exchange(other.leave_, nullptr);
    }
    return *this;
  }
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { reset(); }

  void reset() {
    if (leave_) std::exchange(leave_, nullptr)();
  }

 private:
  std::function<void()> leave_;
};

}  // namespace rockhaul::rewards
