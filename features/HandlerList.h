#pragma once
// A list of subscribers called in the order they subscribed. Subscribing
// returns a token; unsubscribing by it removes exactly that subscriber, so
// a widget removes its own handler and nobody else's.
#include <functional>
#include <utility>
#include <vector>

template <class... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;

  int Add(Handler h) {
    handlers_.emplace_back(++last_, std::move(h));
    return last_;
  }
  void Remove(int token) {
    for (auto it = handlers_.begin(); it != handlers_.end(); ++it)
      if (it->first == token) {
        handlers_.erase(it);
        return;
      }
  }
  // A handler may unsubscribe (itself or others) while being called.
  void Invoke(Args... args) const {
    const auto copy = handlers_;
    for (auto& [token, h] : copy)
      if (h) h(args...);
  }
  bool Empty() const { return handlers_.empty(); }

 private:
  std::vector<std::pair<int, Handler>> handlers_;
  int last_ = 0;
};
