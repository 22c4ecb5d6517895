#pragma once
// A listener of the game's event dispatchers. Copies share one identity, so
// the copy kept by the listener removes exactly what it registered; two
// callbacks made separately from the same lambda are different listeners.
#include <any>
#include <functional>
#include <memory>
#include <utility>

class EventCallback {
 public:
  using Function = std::function<void(const std::any&)>;

  EventCallback() = default;
  template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, EventCallback>>>
  EventCallback(F&& f) : fn_(std::make_shared<const Function>(std::forward<F>(f))) {}

  explicit operator bool() const { return fn_ && *fn_; }
  void operator()(const std::any& argument) const {
    if (fn_ && *fn_) (*fn_)(argument);
  }
  bool operator==(const EventCallback& o) const { return fn_ == o.fn_; }

 private:
  std::shared_ptr<const Function> fn_;
};
